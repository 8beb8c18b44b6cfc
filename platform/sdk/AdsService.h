#pragma once
// The local stand-in of the ad mediation service. Whether an ad is ready and whether a rewarded ad
// pays out come from the outcomes (settings file or test); every call is recorded as one JSON line
// in "Data/sdk-log.jsonl". A shown full-screen ad is a placeholder screen in the window with a
// countdown and a close button; closing it reports whether the reward was earned.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gridlark::platform {

class GameObject;

enum class AdKind : int32_t { Interstitial = 1, Rewarded = 2 };

struct AdsOutcomes {
    bool initialised = true;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool rewardEarned = true;  // a rewarded ad shown to its end pays out
    bool showFails = false;    // a show request that the service refuses
    double interstitialRevenue = 0.01;
    double rewardedRevenue = 0.02;
    float countdownSeconds = 5;  // until the placeholder's close button appears
};

class AdsService {
  public:
    static AdsService& Shared();

    AdsOutcomes outcomes;
    // Reads the "ads" object of a settings file over the defaults; a missing or bad file keeps them.
    void LoadOutcomes(const std::filesystem::path& p_settingsFile);

    // Starts the service once a run, for the given player id (empty when there is none yet).
    void Start(std::string_view p_userId);
    bool IsStarted() const { return _started; }
    // The service of a new run: not started, default outcomes (tests).
    void Reset();
    // Whether the service reports itself ready once started.
    bool IsInitialised() const { return outcomes.initialised; }
    bool IsReady(AdKind p_kind) const;
    double ExpectedRevenue(AdKind p_kind) const;
    void Request(AdKind p_kind);
    // Shows the placeholder; false (and no callback) when the service refuses. The callback runs once,
    // when the placeholder closes, with whether the reward was earned.
    bool Show(AdKind p_kind, std::function<void(bool p_rewarded)> p_onClosed);
    bool IsShowing() const { return _showing != nullptr; }
    // The placeholder on screen, for tests; null when none.
    GameObject* ShowingObject() const { return _showing; }
    void ShowBanner(bool p_show);
    bool IsBannerShown() const { return _banner; }
    // The service's debugger: a panel over everything with the service's state and a close button.
    void ShowDebugger();
    // The debugger on screen, for tests; null when none.
    GameObject* DebuggerObject() const { return _debugger; }

    void Record(std::string_view p_call, std::string_view p_detail = {});

  private:
    friend class AdPlaceholder;
    void Closed(bool p_rewarded);

    GameObject* _showing = nullptr;
    GameObject* _debugger = nullptr;
    std::function<void(bool)> _onClosed;
    bool _banner = false;
    bool _started = false;
};

}  // namespace gridlark::platform

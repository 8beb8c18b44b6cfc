#pragma once
// The local stand-in of the ad mediation service. Whether an ad is ready and whether a rewarded ad
// pays out come from the outcomes (settings file or test); every call is recorded as one JSON line
// in "Data/sdk-log.jsonl". A shown full-screen ad is a placeholder screen in the window with a
// countdown and a close button; closing it reports whether the reward was earned.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace gridlark::platform {

class GameObject;

enum class AdKind : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

// What the service says of one loaded or shown advertisement.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;  // US dollars per impression; negative when the network gives none
};

// The service's reports, delivered on the main thread in the frame after they happen.
struct AdsListener {
    std::function<void(AdKind, const AdInfo&)> loaded;
    std::function<void(AdKind, const std::string& p_unit, int p_code, const std::string& p_message)>
        loadFailed;
    std::function<void(AdKind, const AdInfo&)> displayed;
    std::function<void(AdKind, const AdInfo&)> rewardReceived;
    std::function<void(AdKind, const AdInfo&)> hidden;
    std::function<void(AdKind, const std::string& p_unit, int p_code, const std::string& p_message)>
        displayFailed;
    std::function<void(AdKind, const AdInfo&)> revenuePaid;
};

struct AdsOutcomes {
    bool initialised = true;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool rewardEarned = true;  // a rewarded ad shown to its end pays out
    bool showFails = false;    // a show request that the service refuses
    double interstitialRevenue = 0.01;
    double rewardedRevenue = 0.02;
    float countdownSeconds = 5;        // until the placeholder's close button appears
    double bannerRevenue = 0.0005;     // one banner impression, paid when the banner is shown
    int interstitialLoadFailures = 0;  // the next loads of the format that fail, one each
    int rewardedLoadFailures = 0;
    bool bidFloorFills = true;  // a load with a price floor finds an ad (paying the floor)
    bool headerBiddingAnswers = true;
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
    // The settings file's outcomes for the shipped game, unless a test scripts them (after Reset).
    void LoadSettingsOutcomes(const std::filesystem::path& p_settingsFile);
    // The service of a new run: not started, default outcomes that the test scripts; the settings
    // file's are not read over them.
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

    // The unit-level service, as the advertising manager drives it. A unit without a price floor
    // holds an ad whenever the outcomes say the format is ready; a unit declared as floored holds one
    // only after a load of it found one, until that ad is shown.
    void SetListener(AdsListener p_listener) { _listener = std::move(p_listener); }
    void DeclareFloorUnit(const std::string& p_unit) { _floorUnits.insert(p_unit); }
    void SetExtraParameter(const std::string& p_unit, std::string_view p_key, std::string_view p_value);
    void SetUserConsent(std::string_view p_choice);
    // Loads a unit; p_floor is the price floor in dollars per thousand impressions (0: none).
    void Load(AdKind p_kind, const std::string& p_unit, double p_floor);
    bool IsUnitReady(AdKind p_kind, const std::string& p_unit) const;
    // Shows a unit's ad in the placeholder; the displayed, reward, revenue and hidden reports follow
    // (or a display failure).
    void ShowUnit(AdKind p_kind, const std::string& p_unit);
    // The banner unit: a request reports a paid impression each time the banner is shown.
    void RequestBanner(const std::string& p_unit);
    bool IsBannerLoaded() const { return _bannerLoaded; }
    // The header-bidding service: started once; a bid request answers in the next frame.
    void StartHeaderBidding(std::string_view p_appId);
    bool IsHeaderBiddingStarted() const { return _headerBidding; }
    void RequestBid(std::string_view p_slot,
                    std::function<void(bool p_ok, const std::string& p_text)> p_answer);
    // Bumped by Reset, so a manager can tell a new run of the service from the one it set up.
    int Generation() const { return _generation; }

  private:
    friend class AdPlaceholder;
    void Closed(bool p_rewarded);
    void Deliver(std::function<void()> p_report);
    AdInfo InfoFor(AdKind p_kind, const std::string& p_unit) const;

    GameObject* _showing = nullptr;
    GameObject* _debugger = nullptr;
    GameObject* _bannerObject = nullptr;
    std::function<void(bool)> _onClosed;
    bool _banner = false;
    bool _started = false;
    bool _bannerLoaded = false;
    bool _headerBidding = false;
    bool _scriptedByTest = false;
    int _generation = 0;
    std::string _bannerUnit;
    AdsListener _listener;
    std::set<std::string> _floorUnits;
    std::map<std::string, AdInfo> _floorAds;  // the ads the floored units hold
};

}  // namespace gridlark::platform

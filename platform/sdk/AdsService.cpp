#include "platform/sdk/AdsService.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/SdkLog.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark::platform {

// The full-screen placeholder: a dark card, a countdown in whole seconds, then a close button.
class AdPlaceholder final : public Component {
  public:
    AdKind kind = AdKind::Interstitial;
    Text* countdown = nullptr;
    GameObject* closeButton = nullptr;

    void StartCountdown(double p_seconds) { _countdown.Start(this, C_Countdown(p_seconds)); }
    void Close() {
        const bool rewarded =
            kind == AdKind::Rewarded && !_countdown.IsRunning() && AdsService::Shared().outcomes.rewardEarned;
        AdsService::Shared().Closed(rewarded);
    }

  private:
    // Wakes only when the shown second changes; a digit may change this much early, never late.
    static constexpr double kEarly = 0.001;

    Routine C_Countdown(double p_seconds) {
        const double endsAt = Time::unscaledTime() + p_seconds;
        for (double left = p_seconds; left > kEarly; left = endsAt - Time::unscaledTime()) {
            const double shown = std::ceil(left - kEarly);
            countdown->SetText(fmt::format("{}", static_cast<int>(shown)));
            co_await Wait::SecondsRealtime(left - (shown - 1));
        }
        countdown->SetText("");
        closeButton->SetActive(true);
    }

    RoutineHandle _countdown;
};

namespace {

GameObject* BuildPlaceholder(AdKind p_kind, float p_seconds) {
    Canvas* canvas = ui::CreateRootCanvas("AdPlaceholder", 30000);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    Image* dim = ui::CreateImage(root, "Backdrop", Color::Rgba8(12, 14, 20, 245));
    dim->rectTransform().Stretch();
    Text* title = ui::CreateText(
        root, "Title", p_kind == AdKind::Rewarded ? "Rewarded video" : "Advertisement", 64, Color::White());
    title->SetBold(true);
    ui::Place(title->gameObject(), {0.5f, 0.5f}, {0, 120}, {900, 100});
    Text* note =
        ui::CreateText(root, "Note", "A placeholder for the ad network", 40, Color::Rgba8(170, 178, 192));
    ui::Place(note->gameObject(), {0.5f, 0.5f}, {0, 20}, {900, 70});
    Text* countdown = ui::CreateText(root, "Countdown", "", 56, Color::White());
    ui::Place(countdown->gameObject(), {1, 1}, {-90, -90}, {120, 120});
    Button* close = ui::CreateButton(root, "Close", "Close", Color::White(), Color::Rgba8(20, 24, 32), 40);
    ui::Place(close->gameObject(), {0.5f, 0.5f}, {0, -180}, {420, 120});
    close->gameObject()->SetActive(false);
    auto* placeholder = root->AddComponent<AdPlaceholder>();
    placeholder->kind = p_kind;
    placeholder->countdown = countdown;
    placeholder->closeButton = close->gameObject();
    close->onClick.AddListener([placeholder] { placeholder->Close(); });
    placeholder->StartCountdown(p_seconds);
    return root;
}

// The stand-in's debugger: what the service would report of itself, one line each.
GameObject* BuildDebugger(const AdsService& p_ads, std::function<void()> p_onClose) {
    Canvas* canvas = ui::CreateRootCanvas("AdsDebugger", 30000);
    canvas->SetSortingLayerName("UI");  // over the developer tools it is opened from
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    Image* dim = ui::CreateImage(root, "Backdrop", Color::Rgba8(12, 14, 20, 255));
    dim->rectTransform().Stretch();
    Text* title = ui::CreateText(root, "Title", "Mediation debugger", 64, Color::White());
    title->SetBold(true);
    ui::Place(title->gameObject(), {0.5f, 0.5f}, {0, 300}, {900, 100});
    const auto yesNo = [](bool p_value) { return p_value ? "yes" : "no"; };
    const std::string state = fmt::format(
        "Started: {}\nInitialised: {}\nInterstitial ready: {}\nRewarded ready: {}\nBanner shown: {}\n"
        "An ad showing: {}",
        yesNo(p_ads.IsStarted()), yesNo(p_ads.IsInitialised()), yesNo(p_ads.IsReady(AdKind::Interstitial)),
        yesNo(p_ads.IsReady(AdKind::Rewarded)), yesNo(p_ads.IsBannerShown()), yesNo(p_ads.IsShowing()));
    Text* lines = ui::CreateText(root, "State", state, 42, Color::Rgba8(170, 178, 192));
    ui::Place(lines->gameObject(), {0.5f, 0.5f}, {0, 40}, {900, 380});
    Button* close = ui::CreateButton(root, "Close", "Close", Color::White(), Color::Rgba8(20, 24, 32), 40);
    ui::Place(close->gameObject(), {0.5f, 0.5f}, {0, -260}, {420, 120});
    close->onClick.AddListener(std::move(p_onClose));
    return root;
}

const char* KindName(AdKind p_kind) { return p_kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

AdsService& AdsService::Shared() {
    static AdsService service;
    return service;
}

void AdsService::LoadOutcomes(const std::filesystem::path& p_settingsFile) {
    const std::optional<std::string> text = AtomicFile::Read(p_settingsFile);
    if (!text) return;
    const std::optional<nlohmann::ordered_json> settings = ParseJson(*text);
    if (!settings) {
        Log::Warningf("[Ads] {} is not JSON; the ad outcomes stay", p_settingsFile.string());
        return;
    }
    if (!settings->is_object() || !settings->contains("ads") || !(*settings)["ads"].is_object()) return;
    const nlohmann::ordered_json& ads = (*settings)["ads"];
    const auto flag = [&](const char* p_key, bool& o_value) {
        if (ads.contains(p_key) && ads[p_key].is_boolean()) o_value = ads[p_key].get<bool>();
    };
    flag("initialised", outcomes.initialised);
    flag("interstitialReady", outcomes.interstitialReady);
    flag("rewardedReady", outcomes.rewardedReady);
    flag("rewardEarned", outcomes.rewardEarned);
    flag("showFails", outcomes.showFails);
    if (ads.contains("countdownSeconds") && ads["countdownSeconds"].is_number())
        outcomes.countdownSeconds = ads["countdownSeconds"].get<float>();
}

bool AdsService::IsReady(AdKind p_kind) const {
    if (!outcomes.initialised) return false;
    return p_kind == AdKind::Rewarded ? outcomes.rewardedReady : outcomes.interstitialReady;
}

double AdsService::ExpectedRevenue(AdKind p_kind) const {
    return p_kind == AdKind::Rewarded ? outcomes.rewardedRevenue : outcomes.interstitialRevenue;
}

void AdsService::Start(std::string_view p_userId) {
    _started = true;
    Record("initialise", p_userId);
}

void AdsService::Reset() {
    outcomes = {};
    _started = false;
    _debugger = nullptr;  // a test's debugger died with its engine
}

void AdsService::Request(AdKind p_kind) { Record("request", KindName(p_kind)); }

bool AdsService::Show(AdKind p_kind, std::function<void(bool)> p_onClosed) {
    Record("show", KindName(p_kind));
    if (_showing || outcomes.showFails || !IsReady(p_kind)) {
        Record("show_failed", KindName(p_kind));
        return false;
    }
    _onClosed = std::move(p_onClosed);
    _showing = BuildPlaceholder(p_kind, outcomes.countdownSeconds);
    return true;
}

void AdsService::Closed(bool p_rewarded) {
    Record(p_rewarded ? "closed_rewarded" : "closed");
    if (_showing) Destroy(_showing);
    _showing = nullptr;
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed(p_rewarded);
}

void AdsService::ShowBanner(bool p_show) {
    if (_banner == p_show) return;
    _banner = p_show;
    Record(p_show ? "banner_show" : "banner_hide");
}

void AdsService::ShowDebugger() {
    Record("show_debugger");
    if (_debugger) return;
    _debugger = BuildDebugger(*this, [this] {
        Record("debugger_closed");
        Destroy(_debugger);
        _debugger = nullptr;
    });
}

void AdsService::Record(std::string_view p_call, std::string_view p_detail) {
    RecordSdkCall("ads", p_call, p_detail);
}

}  // namespace gridlark::platform

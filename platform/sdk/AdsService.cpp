/*
 * Plays the part of an ad network inside the program: the `outcomes` decide what loads, shows and
 * pays, and simple panels stand for the ads. A unit goes through Load, then ShowUnit, which calls
 * Show to build the placeholder; its countdown reveals the close button, and the click comes back
 * through Closed to the callback that reports reward, revenue and hiding. Other reports go through
 * Deliver, which queues them for the main thread and drops those posted before a Reset. Units
 * declared as floored must be declared before their Load, since that is when their ad is kept.
 */
#include "platform/sdk/AdsService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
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
    // A reward needs a rewarded ad, a countdown that has run out and an outcome that pays. Closing
    // while the countdown still runs therefore reports no reward, whatever the outcomes say.
    void Close() {
        const bool rewarded =
            kind == AdKind::Rewarded && !_countdown.IsRunning() && AdsService::Shared().outcomes.rewardEarned;
        AdsService::Shared().Closed(rewarded);
    }

  private:
    // Wakes only when the shown second changes; a digit may change this much early, never late.
    static constexpr double kEarly = 0.001;

    Routine C_Countdown(double p_seconds) {
        // The end is fixed once and the time left is measured from it on each pass, so late
        // wake-ups do not add up. With 0 seconds the loop is skipped and the close button appears
        // at once.
        const double endsAt = Time::unscaledTime() + p_seconds;
        for (double left = p_seconds; left > kEarly; left = endsAt - Time::unscaledTime()) {
            // With 5 s left it shows ceil(4.999) = 5 and sleeps 5 - 4 = 1 s. Should it wake half a
            // millisecond early, with 4.0005 s left, it shows ceil(3.9995) = 4; without `kEarly`
            // it would show 5 again and need another tiny sleep.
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
    // Hidden until the countdown's routine turns it on as its last step.
    close->gameObject()->SetActive(false);
    auto* placeholder = root->AddComponent<AdPlaceholder>();
    // The fields are filled in before the countdown starts, because its routine writes to the text
    // and turns on the button through them.
    placeholder->kind = p_kind;
    placeholder->countdown = countdown;
    placeholder->closeButton = close->gameObject();
    close->onClick.AddListener([placeholder] { placeholder->Close(); });
    placeholder->StartCountdown(p_seconds);
    return root;
}

// The banner: a strip along the bottom of the screen, in the room the game keeps free for it. Like a
// network's banner it keeps its shape on a wide screen: never wider than an upright tablet, centred.
GameObject* BuildBanner() {
    constexpr float kWidestAspect = 0.75f;
    // Sorted below the placeholder and the debugger (29000 against 30000), so a full-screen ad
    // covers the banner.
    Canvas* canvas = ui::CreateRootCanvas("AdBanner", 29000);
    canvas->GetComponent<CanvasScaler>()->widestAspect = kWidestAspect;
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    Image* strip = ui::CreateImage(root, "Strip", Color::Rgba8(38, 42, 54));
    ui::SetRect(strip->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 150});
    Text* label = ui::CreateText(strip->gameObject(), "Label", "Banner ad (placeholder)", 40,
                                 Color::Rgba8(200, 206, 218));
    label->rectTransform().Stretch();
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
    // The text is put together once, when the panel is built; a change of state shows only after
    // the panel is closed and opened again.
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

const char* KindName(AdKind p_kind) {
    switch (p_kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Rewarded:
            return "rewarded";
        default:
            return "interstitial";
    }
}

constexpr const char* kNetwork = "Stand-in network";
constexpr int kNoFill = 204;

}  // namespace

AdsService& AdsService::Shared() {
    static AdsService service;
    return service;
}

// Each setting stands alone: one that is absent or of the wrong type keeps its present value, and
// the others are still read. A missing file or one without an "ads" object changes nothing and
// logs nothing.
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
    flag("bidFloorFills", outcomes.bidFloorFills);
    flag("headerBiddingAnswers", outcomes.headerBiddingAnswers);
    const auto number = [&](const char* p_key, auto& o_value) {
        if (!ads.contains(p_key)) return;
        if (!ads[p_key].is_number() || !std::isfinite(ads[p_key].get<double>())) {
            Log::Warningf("[Ads] The ad outcome \"{}\" is not a number; it stays", p_key);
            return;
        }
        // Converts to the field's own type, so 2.7 load failures become 2.
        o_value = ads[p_key].get<std::remove_reference_t<decltype(o_value)>>();
    };
    number("countdownSeconds", outcomes.countdownSeconds);
    number("interstitialRevenue", outcomes.interstitialRevenue);
    number("rewardedRevenue", outcomes.rewardedRevenue);
    number("bannerRevenue", outcomes.bannerRevenue);
    number("interstitialLoadFailures", outcomes.interstitialLoadFailures);
    number("rewardedLoadFailures", outcomes.rewardedLoadFailures);
    // Keeps the close button from staying away for more than a minute: 90 becomes 60, and -3
    // becomes 0. A countdown set directly in `outcomes` does not pass through here.
    outcomes.countdownSeconds = std::clamp(outcomes.countdownSeconds, 0.0f, 60.0f);
}

// Uninitialised outcomes make no format ready, whatever their own flags say. A kind other than
// Rewarded is answered with the interstitial's flag.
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

// Once Reset has run, the flag stays set for the rest of the process, so the settings file cannot
// overwrite what a test scripts.
void AdsService::LoadSettingsOutcomes(const std::filesystem::path& p_settingsFile) {
    if (!_scriptedByTest) LoadOutcomes(p_settingsFile);
}

void AdsService::Reset() {
    outcomes = {};
    _scriptedByTest = true;
    _started = false;
    _debugger = nullptr;  // a test's debugger died with its engine
    _showing = nullptr;
    _onClosed = nullptr;
    _banner = _bannerLoaded = _headerBidding = false;
    _bannerObject = nullptr;  // a test's banner died with its engine
    _listener = {};
    _floorUnits.clear();
    _floorAds.clear();
    // Makes the reports still queued from the run before stale, so that they never reach the new
    // run's listener.
    ++_generation;
}

// The generation is copied when the report is posted and compared when it runs: one posted in
// generation 3 is dropped if a Reset has made it 4. The reports look up `_listener` only when they
// run, so a listener set in between receives them.
void AdsService::Deliver(std::function<void()> p_report) {
    MainThreadQueue::Shared().Post([this, generation = _generation, report = std::move(p_report)] {
        if (generation == _generation) report();
    });
}

AdInfo AdsService::InfoFor(AdKind p_kind, const std::string& p_unit) const {
    // An ad held by a floored unit keeps the revenue fixed at its load; for other units the
    // revenue is taken from the outcomes at the time of the call.
    const auto held = _floorAds.find(p_unit);
    if (held != _floorAds.end()) return held->second;
    return {p_unit, kNetwork, p_kind == AdKind::Banner ? outcomes.bannerRevenue : ExpectedRevenue(p_kind)};
}

void AdsService::SetExtraParameter(const std::string& p_unit, std::string_view p_key,
                                   std::string_view p_value) {
    Record("extra_parameter", fmt::format("{} {}={}", p_unit, p_key, p_value));
}

void AdsService::SetUserConsent(std::string_view p_choice) { Record("consent", p_choice); }

void AdsService::Load(AdKind p_kind, const std::string& p_unit, double p_floor) {
    // Being declared makes a unit floored, not the price passed in: an undeclared unit loads as a
    // plain one even with a floor above 0.
    const bool floored = _floorUnits.contains(p_unit);
    Record("load", floored ? fmt::format("{} {} floor {:.10f}", KindName(p_kind), p_unit, p_floor)
                           : fmt::format("{} {}", KindName(p_kind), p_unit));
    int& failures =
        p_kind == AdKind::Rewarded ? outcomes.rewardedLoadFailures : outcomes.interstitialLoadFailures;
    // The count is tested before it is lowered, so a count of 2 fails two loads and lets the third
    // through. It goes down with each load of the format, even one that would have failed for
    // another reason.
    const bool fails = failures > 0 || !IsReady(p_kind) || (floored && !outcomes.bidFloorFills);
    if (failures > 0) --failures;
    if (fails) {
        // A failed load also takes away the ad the unit held from an earlier one.
        if (floored) _floorAds.erase(p_unit);
        Deliver([this, p_kind, p_unit] {
            if (_listener.loadFailed) _listener.loadFailed(p_kind, p_unit, kNoFill, "No fill");
        });
        return;
    }
    AdInfo info{p_unit, kNetwork, ExpectedRevenue(p_kind)};
    if (floored) {
        // The floor is per thousand impressions and the revenue per impression, hence the
        // division. With an expected 0.01, a floor of 25 raises the revenue to 0.025, while a
        // floor of 5 (0.005) leaves it at 0.01.
        info.revenue = std::max(info.revenue, p_floor / 1000);
        // Held from this moment, so IsUnitReady can say yes before the loaded report arrives.
        _floorAds[p_unit] = info;
    }
    Deliver([this, p_kind, info] {
        if (_listener.loaded) _listener.loaded(p_kind, info);
    });
}

// The format's readiness comes first, so a floored unit that holds an ad is still not ready when
// the outcomes turn its format off.
bool AdsService::IsUnitReady(AdKind p_kind, const std::string& p_unit) const {
    if (!IsReady(p_kind)) return false;
    return !_floorUnits.contains(p_unit) || _floorAds.contains(p_unit);
}

void AdsService::ShowUnit(AdKind p_kind, const std::string& p_unit) {
    // Both the info and the readiness are read before the erase below. Afterwards a floored unit
    // would look empty, and its revenue would fall back to the outcomes' figure.
    const AdInfo info = InfoFor(p_kind, p_unit);
    const bool ready = IsUnitReady(p_kind, p_unit);
    // The held ad is used up even if the show then fails, so a floored unit needs a new load
    // either way. A unit that is not ready never gets as far as Show, so no show call is recorded
    // for it.
    _floorAds.erase(p_unit);
    // The placeholder closes on the main thread, so its reports need no hand-over.
    if (!ready || !Show(p_kind, [this, p_kind, info](bool p_rewarded) {
            // The reward, the revenue and the hiding are reported in this order within the one
            // close, each with the info taken when the ad was shown.
            if (p_rewarded && _listener.rewardReceived) _listener.rewardReceived(p_kind, info);
            if (_listener.revenuePaid) _listener.revenuePaid(p_kind, info);
            if (_listener.hidden) _listener.hidden(p_kind, info);
        })) {
        Deliver([this, p_kind, p_unit] {
            if (_listener.displayFailed)
                _listener.displayFailed(p_kind, p_unit, -1, "The ad could not be shown");
        });
        return;
    }
    Deliver([this, p_kind, info] {
        if (_listener.displayed) _listener.displayed(p_kind, info);
    });
}

void AdsService::RequestBanner(const std::string& p_unit) {
    _bannerUnit = p_unit;
    Record("banner_request", p_unit);
    // Settled at the time of the request: a later change of the outcome counts only at the next
    // one. Nothing is paid here; ShowBanner reports the impression when the banner goes from
    // hidden to shown.
    _bannerLoaded = outcomes.initialised;
}

void AdsService::StartHeaderBidding(std::string_view p_appId) {
    _headerBidding = true;
    Record("header_bidding_start", p_appId);
}

void AdsService::RequestBid(std::string_view p_slot,
                            std::function<void(bool p_ok, const std::string& p_text)> p_answer) {
    Record("header_bidding_request", p_slot);
    // The answer is decided now and delivered later, so changing the outcome in between does not
    // alter it.
    const bool ok = outcomes.headerBiddingAnswers;
    Deliver([ok, answer = std::move(p_answer)] { answer(ok, ok ? "stand-in bid" : "No bid"); });
}

void AdsService::Request(AdKind p_kind) { Record("request", KindName(p_kind)); }

bool AdsService::Show(AdKind p_kind, std::function<void(bool)> p_onClosed) {
    Record("show", KindName(p_kind));
    // One full-screen ad at a time. The refusal comes before `_onClosed` is assigned, so a second
    // call cannot replace the callback of the ad on screen.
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
    // The state is cleared and the callback moved out before it is called, so that it may call
    // Show again: IsShowing is already false, and the new callback is not wiped afterwards. The
    // explicit null is needed because a moved-from function need not be empty.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed(p_rewarded);
}

void AdsService::ShowBanner(bool p_show) {
    // Asking for the state it already has does nothing, so repeated calls neither rebuild the
    // strip nor pay a second impression.
    if (_banner == p_show) return;
    _banner = p_show;
    Record(p_show ? "banner_show" : "banner_hide");
    if (_bannerObject) Destroy(_bannerObject);
    _bannerObject = p_show ? BuildBanner() : nullptr;
    // Without a loaded unit the strip still appears, but no revenue is reported.
    if (!p_show || !_bannerLoaded) return;
    const AdInfo info = InfoFor(AdKind::Banner, _bannerUnit);
    Deliver([this, info] {
        if (_listener.revenuePaid) _listener.revenuePaid(AdKind::Banner, info);
    });
}

void AdsService::ShowDebugger() {
    Record("show_debugger");
    // A second request while the panel is open is recorded but builds nothing; closing the panel
    // clears the pointer, which lets it open again.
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

/*
 * Loads, prices and shows the game's ads and passes the service's reports back to the caller that
 * asked for an ad. InitAdsManager registers the handlers and makes the first requests; from then
 * on each load report decides the next request through LoadStep or StartRetry. A show call stores
 * the caller's actions in the format and goes through ShowFullScreen, and HiddenHandler or
 * DisplayFailedHandler later runs those actions and requests the next ad. The handlers share one
 * RunState, reached through State() so that it always belongs to the current run of the service.
 * Paid impressions are handed to the ad data on the side.
 */
#include "services/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/AudioManager.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/AdsService.h"
#include "platform/sdk/SdkLog.h"
#include "platform/storage/Prefs.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::AdInfo;
using platform::AdKind;
using platform::AdsService;
using platform::Log;

// Null while the data registry does not exist; LoadStep then counts a bonus of zero and the
// handlers leave the bonus alone.
AdBidFloorRequestBonusSO* BonusOf(AdKind p_kind) {
    if (!DataManager::Instance) return nullptr;
    return p_kind == AdKind::Rewarded ? DataManager::BidFloorRequestBonus_RV()
                                      : DataManager::BidFloorRequestBonus_IS();
}

// Without a registry ads count as not removed, so callers need their own check: the interstitial
// gate still fails then, because its game count and tutorial step stay at zero.
bool AdsRemoved() { return DataManager::Instance && DataManager::ShopData()->_areAdsRemoved; }

// The key goes through the hook in ScreensManager when one is set; otherwise the call is recorded
// directly, so the marker is kept either way.
void SetShowAdKey(std::string_view p_value) {
    if (ScreensManager::SetCustomKey)
        ScreensManager::SetCustomKey("ShowAd", p_value);
    else
        platform::RecordSdkCall("crash_reporter", "set_key", fmt::format("ShowAd={}", p_value));
}

void BlockInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

void MuteAudio(bool p_state) {
    if (AudioManager::Instance) AudioManager::Instance->MuteMasterAudio(p_state);
}

// A plain number cast: both enums must give the same kind the same value, or revenue is registered
// under the wrong ad type.
E_AdType AdTypeOf(AdKind p_kind) { return static_cast<E_AdType>(static_cast<int32_t>(p_kind)); }

}  // namespace

// Readiness is asked of the service, not read from adInfo, so an ad whose revenue is unknown can
// still be shown although IsNullOrEmpty is true for it.
bool AdsManager::BidFloorAd::IsReady() const { return AdsService::Shared().IsUnitReady(adType, adUnitId); }

// Null for a unit of neither slot; the handlers use this to ignore reports that do not belong to
// the format. The pointer leads into the format itself, so callers can compare it with &first or
// &second.
AdsManager::BidFloorAd* AdsManager::Format::Slot(const std::string& p_unit) {
    if (p_unit == first.adUnitId) return &first;
    if (p_unit == second.adUnitId) return &second;
    return nullptr;
}

// Follows the same preference as Current(), so the revenue belongs to the unit that would be
// shown. With neither unit ready it is 0, which loses against any paying ad in ShowRewardedAd.
double AdsManager::Format::CurrentRevenue() const {
    if (second.IsReady()) return second.Revenue();
    return first.IsReady() ? first.Revenue() : 0;
}

AdsManager::Format AdsManager::NewFormat(AdKind p_kind, const char* p_unfloored, const char* p_floored) {
    Format format;
    format.first.adUnitId = p_unfloored;
    format.first.adType = p_kind;
    format.second.adUnitId = p_floored;
    format.second.adType = p_kind;
    return format;
}

// Every access first compares generations. When the service has begun a new run, the whole state
// is replaced: slots, actions, retry counts and flags. Code that runs later must therefore compare
// the generation it captured before it touches the state.
AdsManager::RunState& AdsManager::State() {
    const int generation = AdsService::Shared().Generation();
    if (_run.generation != generation) {
        _run = RunState{};
        _run.generation = generation;
    }
    return _run;
}

template <class... Args>
std::function<void(Args...)> AdsManager::Guarded(void (AdsManager::*p_handler)(Args...)) {
    // The lifetime is checked first, since State() already needs a living manager. State() moves
    // to the current generation before the comparison, so a report bound to an earlier run no
    // longer matches.
    return [this, life = Lifetime(), generation = State().generation, p_handler](Args... p_args) {
        if (platform::IsAlive(life) && State().generation == generation) (this->*p_handler)(p_args...);
    };
}

// Handles a failed load in one of two ways. While the first unit holds a priced ad, the floored
// unit is tried again without waiting: attempts 1, 2 and 3 run, and the third failure raises
// retryAmount to 4 and ends the series. Otherwise a delayed retry is scheduled, and its growing
// retryAmount sets the next wait.
void AdsManager::StartRetry(AdKind p_kind) {
    Format& format = FormatOf(p_kind);
    // One waiting retry per format is enough; a second failure meanwhile must not start another
    // timer.
    if (format.retryRunning) return;
    if (!format.first.IsNullOrEmpty()) {
        // The floored unit failed while the other holds an ad: the next lower floor, at once.
        if (++format.retryAmount <= MAX_BID_FLOOR_ATTEMPTS) LoadStep(p_kind);
        return;
    }
    format.retryRunning = true;
    // The callback carries this token, and StopRetry makes it outdated by raising the counter, so
    // the timer itself need not be cancelled.
    const int token = ++format.retryToken;
    const int generation = State().generation;
    platform::Scheduler::Current().CallDelayed(this, RetryDelay(format.retryAmount),
                                               [this, p_kind, token, generation] {
                                                   // The generation comes before the token: a new run
                                                   // counts tokens from zero again, so an old token
                                                   // could match by chance.
                                                   if (State().generation != generation) return;
                                                   Format& waiting = FormatOf(p_kind);
                                                   if (waiting.retryToken != token) return;
                                                   // Cleared before LoadStep, so that a failure of this
                                                   // new load can schedule the next wait. The count
                                                   // rises after the delay was taken: the first wait
                                                   // uses 1, the next uses 2.
                                                   waiting.retryRunning = false;
                                                   ++waiting.retryAmount;
                                                   LoadStep(p_kind);
                                               });
}

// Raising the token disarms the waiting callback; clearing the flag lets a later failure schedule
// a fresh one.
void AdsManager::StopRetry(Format& p_format) {
    ++p_format.retryToken;
    p_format.retryRunning = false;
}

// Requests one unit: the unfloored one while its slot is empty, else the floored one. The order
// matters because the floor is computed from the revenue of the first unit's ad.
void AdsManager::LoadStep(AdKind p_kind) {
    Format& format = FormatOf(p_kind);
    AdsService& ads = AdsService::Shared();
    if (format.first.IsNullOrEmpty()) {
        // The service's own retries are switched off for this unit, because StartRetry decides
        // when a failed load is repeated.
        ads.SetExtraParameter(format.first.adUnitId, "disable_auto_retries", "true");
        ads.Load(p_kind, format.first.adUnitId, 0);
        Log::Infof("[Ads]{} Request Ad", AdIdTag(format.first.adUnitId));
        return;
    }
    const std::string tag = AdIdTag(format.second.adUnitId);
    ads.SetExtraParameter(format.second.adUnitId, "disable_auto_retries", "true");
    const AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind);
    BidFloorLogData log;
    const double floor =
        BidFloor(format.first.Revenue(), format.retryAmount, bonus ? bonus->GetRequestBonusValue() : 0, log);
    // The floor is sent as text with ten decimals, so small values keep their digits and never
    // turn into exponent notation; 24.6 is written as 24.6000000000.
    ads.SetExtraParameter(format.second.adUnitId, "jC7Fp", fmt::format("{:.10f}", floor));
    ads.Load(p_kind, format.second.adUnitId, floor);
    Log::Infof("[Ads]{} Request Ad", tag);
    Log::Infof("[Ads]{}[Request] Retry #: {}", tag, log.retryCount);
    Log::Infof("[Ads]{}[Request] Revenue_Base: {}", tag, log.revenueBase);
    Log::Infof("[Ads]{}[Request] Revenue_Extra: {}%", tag, log.revenueExtra);
    Log::Infof("[Ads]{}[Request] Request_Bonus: {}%", tag, log.requestBonus);
    Log::Infof("[Ads]{}[Request] Reveue_Target: {}", tag, log.revenueTarget);
}

void AdsManager::LoadedHandler(AdKind p_kind, const AdInfo& p_info) {
    Format& format = FormatOf(p_kind);
    BidFloorAd* slot = format.Slot(p_info.adUnitId);
    if (!slot) return;
    const std::string tag = AdIdTag(p_info.adUnitId);
    // The bonus grows only when the floored unit fills at its first attempt. This has to be tested
    // before retryAmount is set back to 1 below, or a fill at attempt 2 or 3 would count as well.
    if (format.retryAmount == 1 && slot == &format.second) {
        if (AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind)) bonus->IncreaseBonus(tag);
    }
    // A fill of either unit ends the waiting retry and starts the count afresh, so the floored
    // load that may follow begins with the highest markup.
    StopRetry(format);
    format.retryAmount = 1;
    Log::Infof("[Ads]{} Loaded > Revenue : {}", tag, p_info.revenue);
    slot->adInfo = p_info;
    // An unfloored ad without a known revenue gives no floor to build on: no floored load follows it.
    if (slot == &format.first && !slot->IsNullOrEmpty()) {
        if (p_kind == AdKind::Rewarded)
            RequestRewardedAd();
        else
            RequestInterstitialAd();
    }
    if (p_kind == AdKind::Rewarded) OnRewardedAdLoaded.Raise();
}

void AdsManager::LoadFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code,
                                   const std::string& p_message) {
    Format& format = FormatOf(p_kind);
    BidFloorAd* slot = format.Slot(p_unit);
    if (!slot) return;
    const std::string tag = AdIdTag(p_unit);
    // The counterpart of the increase in LoadedHandler: failures at attempts 2 and 3 leave the
    // bonus as it is, so one series lowers it at most once.
    if (format.retryAmount == 1 && slot == &format.second) {
        if (AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind)) bonus->DecreaseBonus(tag);
    }
    // Emptied before StartRetry, which looks at the first slot: when that unit is the one that
    // failed, the delayed path must be taken.
    slot->adInfo.reset();
    Log::Infof("[Ads]{} Failed > Code: {} - Error: {}", tag, p_code, p_message);
    StartRetry(p_kind);
}

void AdsManager::DisplayedHandler(AdKind p_kind, const AdInfo& p_info) {
    // A displayed ad is used up. Emptying its slot now makes the request after closing load the
    // right unit: the unfloored one if it was shown, or the floored one if the first still holds
    // its ad.
    if (BidFloorAd* slot = FormatOf(p_kind).Slot(p_info.adUnitId)) slot->adInfo.reset();
    Log::Infof("[Ads]{} Show > Revenue : {}", AdIdTag(p_info.adUnitId), p_info.revenue);
    MuteAudio(true);
}

// Only notes the reward; HiddenHandler pays it once the ad has closed.
void AdsManager::RewardReceivedHandler(AdKind, const AdInfo& p_info) {
    State().hasUserEarnedReward = true;
    Log::Infof("[Ads]{} Has Earned Reward", AdIdTag(p_info.adUnitId));
}

// The end of a full-screen ad: the format's close action, then its reward where one is due.
void AdsManager::HiddenHandler(AdKind p_kind, const AdInfo&) {
    RunState& state = State();
    Format& format = FormatOf(p_kind);
    state.adBeingShown = false;
    MuteAudio(false);
    // Both actions are taken into locals before either runs, because an action may start another
    // show that overwrites the ones stored in the format.
    const Action close = format.closeAction;
    Action reward;
    // An interstitial needs no earned flag: it carries a reward action only when it was shown in
    // place of a rewarded ad, and closing it then counts as earning the reward.
    if (p_kind == AdKind::Interstitial || state.hasUserEarnedReward) reward = std::move(format.rewardAction);
    format.rewardAction = nullptr;
    state.hasUserEarnedReward = false;
    if (close) close();
    if (reward) reward();
    BlockInput(false);
    if (p_kind == AdKind::Interstitial) {
        // The next ad is requested after the actions have run, and the slot emptied at display
        // decides which unit is loaded.
        RequestInterstitialAd();
        OnInterstitialShown.Raise();
    } else {
        RequestRewardedAd();
    }
}

// Ends a show that never appeared: the reward action is dropped, but the close action still runs
// so that the caller can go on. The marks set by ShowFullScreen are undone here, since this path
// does not rely on HiddenHandler.
void AdsManager::DisplayFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code,
                                      const std::string& p_message) {
    RunState& state = State();
    Format& format = FormatOf(p_kind);
    if (BidFloorAd* slot = format.Slot(p_unit)) slot->adInfo.reset();
    state.adBeingShown = false;
    state.hasUserEarnedReward = false;
    MuteAudio(false);
    format.rewardAction = nullptr;
    const Action close = format.closeAction;
    if (close) close();
    BlockInput(false);
    Log::Infof("[Ads]{} Failed > Code: {} - Error: {}", AdIdTag(p_unit), p_code, p_message);
    if (p_kind == AdKind::Interstitial)
        RequestInterstitialAd();
    else
        RequestRewardedAd();
}

void AdsManager::RevenuePaidHandler(AdKind p_kind, const AdInfo& p_info) {
    if (!DataManager::Instance) return;
    DataManager::AdsData()->RegisterPaidEvent(AdTypeOf(p_kind), p_info.adUnitId, p_info.networkName,
                                              p_info.revenue);
}

// The banner is requested at once without a bid. If header bidding runs, the answer is attached,
// as a response or as an error, and the banner is requested a second time.
void AdsManager::RequestBannerAd() {
    AdsService& ads = AdsService::Shared();
    ads.SetExtraParameter(BANNER_ID, "adaptive_banner", "true");
    ads.RequestBanner(BANNER_ID);
    if (!ads.IsHeaderBiddingStarted()) return;
    ads.RequestBid(HEADER_BIDDING_PHONE_BANNER_ID, [](bool p_ok, const std::string& p_text) {
        if (!p_ok) Log::Warningf("[Ads][Banner] Header bidding failed: {}", p_text);
        AdsService::Shared().SetExtraParameter(
            BANNER_ID, p_ok ? "header_bidding_response" : "header_bidding_error", p_text);
        AdsService::Shared().RequestBanner(BANNER_ID);
    });
}

void AdsManager::ListenToService() {
    AdsService::Shared().SetListener({.loaded = Guarded(&AdsManager::LoadedHandler),
                                      .loadFailed = Guarded(&AdsManager::LoadFailedHandler),
                                      .displayed = Guarded(&AdsManager::DisplayedHandler),
                                      .rewardReceived = Guarded(&AdsManager::RewardReceivedHandler),
                                      .hidden = Guarded(&AdsManager::HiddenHandler),
                                      .displayFailed = Guarded(&AdsManager::DisplayFailedHandler),
                                      .revenuePaid = Guarded(&AdsManager::RevenuePaidHandler)});
}

// Marks a full-screen ad as up and asks the service to show it.
void AdsManager::ShowFullScreen(AdKind p_kind, std::string_view p_key) {
    // Set before the service is called, so that a failure reported from inside ShowUnit can clear
    // the mark without it being set again afterwards.
    State().adBeingShown = true;
    SetShowAdKey(p_key);
    BlockInput(true);
    AdsService::Shared().ShowUnit(p_kind, FormatOf(p_kind).Current().adUnitId);
}

// A draw of exactly 80 still shows the ad, while 80.1 does not.
bool AdsManager::InterstitialGateOpen(const InterstitialGateInputs& p_inputs) {
    return p_inputs.managerInitialized && !p_inputs.adsRemoved && p_inputs.completedGames >= 1 &&
           p_inputs.tutorialStep >= 2 && !p_inputs.adBeingShown && p_inputs.interstitialReady &&
           p_inputs.draw <= INTERSTITIAL_SHOW_CHANCE;
}

// With a base of 0.02 dollars, attempt 1 and a bonus of 0.05, the total factor is 1.18 + 0.05 =
// 1.23. The logged target is about 0.0246 dollars per impression, and the returned floor is that
// times 1000, about 24.6.
double AdsManager::BidFloor(double p_baseRevenue, int32_t p_retryCount, float p_bonus,
                            BidFloorLogData& o_log) {
    const float factor = p_retryCount <= 1 ? 1.18f : p_retryCount == 2 ? 1.12f : 1.06f;
    const float total = factor + p_bonus;
    o_log.retryCount = p_retryCount;
    o_log.revenueBase = p_baseRevenue;
    o_log.revenueExtra = p_retryCount <= 1 ? 18 : p_retryCount == 2 ? 12 : 6;
    o_log.requestBonus = p_bonus * 100;
    o_log.revenueTarget = p_baseRevenue * static_cast<double>(total);
    return p_baseRevenue * 1000 * static_cast<double>(total);
}

// Two to the power of the count, with the exponent capped at 5: count 1 gives 2 seconds, 3 gives
// 8, and 7 still gives 32.
double AdsManager::RetryDelay(int32_t p_retryCount) {
    return std::pow(RETRY_INTERVAL_DELAY, std::min(RETRY_MAX_POW, p_retryCount));
}

std::string AdsManager::AdIdTag(const std::string& p_adUnitId) {
    if (p_adUnitId == INTERSTITIAL_ID) return "[No-Floor][IS](#1)";
    if (p_adUnitId == INTERSTITIAL_SECOND_ID) return "[Bid-Floor][IS](#2)";
    if (p_adUnitId == REWARDED_AD_ID) return "[No-Floor][RV](#1)";
    if (p_adUnitId == REWARDED_AD_SECOND_ID) return "[Bid-Floor][RV](#2)";
    return "";
}

// Merely stores the choice; InitAdsManager hands it over, so it has to be set before that call.
void AdsManager::SetUserConsent(std::string p_choice) { _consent = std::move(p_choice); }

void AdsManager::InitAdsManager() {
    AdsService& ads = AdsService::Shared();
    RunState& state = State();
    if (ads.IsStarted()) {
        // A service that an earlier manager of this process started is taken over as it runs.
        if (state.initialized || !ads.IsInitialised()) return;
        // The handlers must be bound to this manager before it requests anything, or the reports
        // of those loads would not reach it.
        ListenToService();
        state.initialized = true;
        RequestInterstitialAd();
        RequestRewardedAd();
        return;
    }
    // Floor units, listener and consent are all in place before Start, so the service begins with
    // them.
    ads.DeclareFloorUnit(INTERSTITIAL_SECOND_ID);
    ads.DeclareFloorUnit(REWARDED_AD_SECOND_ID);
    ListenToService();
    ads.StartHeaderBidding(HEADER_BIDDING_APP_ID);
    // The service is told what the player chose, never a consent the player did not give.
    ads.SetUserConsent(_consent);
    const UserDataSO* user = DataManager::Instance ? DataManager::UserData() : nullptr;
    ads.Start(user && user->IsPlayerRegistered() ? std::to_string(user->userId) : "");
    if (!ads.IsInitialised()) {
        Log::Warning("[Ads] The ad service did not start; no ads this run");
        return;
    }
    Log::Info("[Ads] Initialization succeeded");
    state.initialized = true;
    ads.Record("global_extra_parameter",
               fmt::format("disable_b2b_ad_unit_ids={},{},{},{}", INTERSTITIAL_ID, INTERSTITIAL_SECOND_ID,
                           REWARDED_AD_ID, REWARDED_AD_SECOND_ID));
    RequestBannerAd();
    RequestInterstitialAd();
    RequestRewardedAd();
}

// State() resets the flag when the service runs anew, so a start in an earlier run does not count.
bool AdsManager::IsAdsManagerInitialized() {
    const AdsService& ads = AdsService::Shared();
    return State().initialized && ads.IsStarted() && ads.IsInitialised();
}

void AdsManager::ShowMediationDebugger() {
    if (!IsAdsManagerInitialized()) {
        Log::Warning("[AdsManager] Cannot show mediation debugger. Manager is not initialized.");
        return;
    }
    AdsService::Shared().ShowDebugger();
}

// The first interstitial load waits for a header bid and attaches its outcome; later ones go
// straight to LoadStep.
void AdsManager::RequestInterstitialAd() {
    RunState& state = State();
    if (!state.headerBiddingInterstitialFirstLoad || !AdsService::Shared().IsHeaderBiddingStarted()) {
        LoadStep(AdKind::Interstitial);
        return;
    }
    // Cleared before the bid is asked for, so a request made while the answer is pending loads
    // directly and starts no second bid.
    state.headerBiddingInterstitialFirstLoad = false;
    const int generation = state.generation;
    AdsService::Shared().RequestBid(
        HEADER_BIDDING_INTERSTITIAL_ID,
        [this, life = Lifetime(), generation](bool p_ok, const std::string& p_text) {
            if (!platform::IsAlive(life) || State().generation != generation) return;
            if (!p_ok) Log::Warningf("[Ads][IS] Header bidding failed: {}", p_text);
            AdsService::Shared().SetExtraParameter(
                INTERSTITIAL_ID, p_ok ? "header_bidding_response" : "header_bidding_error", p_text);
            // The load follows a failed bid too; only the attached parameter differs.
            LoadStep(AdKind::Interstitial);
        });
}

void AdsManager::RequestRewardedAd() { LoadStep(AdKind::Rewarded); }

bool AdsManager::IsInterstitialAvailable() {
    InterstitialGateInputs in;
    in.managerInitialized = IsAdsManagerInitialized();
    in.adsRemoved = AdsRemoved();
    if (DataManager::Instance) {
        in.completedGames = DataManager::UserProgress()->TotalCompletedGames();
        in.tutorialStep = DataManager::Tutorial()->currentTutorialStep;
    }
    in.adBeingShown = IsAdShowing();
    in.interstitialReady = IsInterstitialAdReady();
    // The same conditions as the gate without readiness and draw, so a missing ad is requested
    // only when it could otherwise be shown.
    const bool beforeReady = in.managerInitialized && !in.adsRemoved && in.completedGames >= 1 &&
                             in.tutorialStep >= 2 && !in.adBeingShown;
    if (!beforeReady) return false;
    if (!in.interstitialReady) {
        RequestInterstitialAd();
        return false;
    }
    // Drawn last and anew on each call, so one true answer does not bind the next: asking here and
    // then calling ShowInterstitialAd passes two draws, about 64 percent instead of 80.
    in.draw = platform::Random::Range(0.0f, 100.0f);
    return InterstitialGateOpen(in);
}

void AdsManager::ShowInterstitialAd(Action p_closeAction) {
    if (!IsInterstitialAvailable()) {
        if (p_closeAction) p_closeAction();
        return;
    }
    // The actions belong to the ad actually shown: a request while another ad is up never gets here.
    Format& format = State().interstitial;
    format.closeAction = std::move(p_closeAction);
    // HiddenHandler runs an interstitial's reward action without asking whether it was earned, so
    // one left from an earlier show must not remain.
    format.rewardAction = nullptr;
    platform::Prefs::SetString("InterstitialAdDateTime",
                               DateTimeUtils::DateToString(platform::Time::UtcNow()));
    ShowFullScreen(AdKind::Interstitial, "Interstitial");
}

void AdsManager::ShowRewardedAd(Action p_closeAction, Action p_rewardAction) {
    RunState& state = State();
    if (!IsAdsManagerInitialized() || IsAdShowing()) {
        if (p_closeAction) p_closeAction();
        return;
    }
    const double interstitialRevenue = InterstitialCurrentRevenue();
    const double rewardedRevenue = RewardedAdCurrentRevenue();
    // The better paying format wins, and a tie goes to the rewarded ad: 0.03 against 0.02 dollars
    // shows the interstitial. The interstitial gate, with its draw and removed-ads check, is not
    // asked on this path.
    if (IsInterstitialAdReady() && interstitialRevenue > rewardedRevenue) {
        Log::Info("[Ads] Showing IS instead of RV");
        Log::Infof("[Ads][IS] {}", interstitialRevenue);
        Log::Infof("[Ads][RV] {}", rewardedRevenue);
        Log::Infof("[Ads]{} Has higher revenue", AdIdTag(CurrentInterstitialAdId()));
        state.interstitial.closeAction = std::move(p_closeAction);
        state.interstitial.rewardAction = std::move(p_rewardAction);
        ShowFullScreen(AdKind::Interstitial, "Rewarded Interstitial");
        return;
    }
    if (!IsRewardedAdReady()) {
        if (p_closeAction) p_closeAction();
        return;
    }
    state.rewarded.closeAction = std::move(p_closeAction);
    state.rewarded.rewardAction = std::move(p_rewardAction);
    // Cleared before the show, so that only a reward reported for this ad can release the reward
    // action.
    state.hasUserEarnedReward = false;
    ShowFullScreen(AdKind::Rewarded, "Rewarded");
}

bool AdsManager::IsRewardedAdAvailable() {
    return IsAdsManagerInitialized() && (IsRewardedAdReady() || IsInterstitialAdReady());
}

bool AdsManager::IsInterstitialAdReady() { return State().interstitial.IsReady(); }
bool AdsManager::IsRewardedAdReady() { return State().rewarded.IsReady(); }
std::string AdsManager::CurrentInterstitialAdId() { return State().interstitial.Current().adUnitId; }
std::string AdsManager::CurrentRewardedAdId() { return State().rewarded.Current().adUnitId; }
double AdsManager::InterstitialCurrentRevenue() { return State().interstitial.CurrentRevenue(); }
double AdsManager::RewardedAdCurrentRevenue() { return State().rewarded.CurrentRevenue(); }

bool AdsManager::IsBannerAvailable() {
    if (!IsAdsManagerInitialized() || AdsRemoved() || !DataManager::Instance ||
        DataManager::Tutorial()->currentTutorialStep <= 1)
        return false;
    if (AdsService::Shared().IsBannerLoaded()) return true;
    // A banner that is not loaded is requested and the answer is still false; the caller has to
    // ask again later.
    RequestBannerAd();
    return false;
}

void AdsManager::ShowBanner(bool p_show) {
    // Hiding always hides: a banner shown before the ads were switched off goes too.
    if (!p_show) {
        AdsService::Shared().ShowBanner(false);
        return;
    }
    if (IsBannerAvailable()) AdsService::Shared().ShowBanner(true);
}

// The own flag covers the time from the show request to the closing report; the service is asked
// as well, for an ad it has up while the flag is not set.
bool AdsManager::IsAdShowing() { return State().adBeingShown || AdsService::Shared().IsShowing(); }

}  // namespace gridlark

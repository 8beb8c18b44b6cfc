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

// One unit at the mediation service and the ad it holds.
struct BidFloorAd {
    std::string adUnitId;
    AdKind adType = AdKind::Interstitial;
    std::optional<AdInfo> adInfo;

    double Revenue() const { return adInfo ? adInfo->revenue : 0; }
    bool IsNullOrEmpty() const { return !adInfo || adInfo->revenue < 0; }
    bool IsReady() const { return AdsService::Shared().IsUnitReady(adType, adUnitId); }
};

// The two units of a full-screen format, its load attempts and the actions of its last show.
struct Format {
    BidFloorAd first, second;
    int32_t retryAmount = 1;
    int retryToken = 0;  // a new token drops the retry that waits
    bool retryRunning = false;
    AdsManager::Action closeAction, rewardAction;

    BidFloorAd* Slot(const std::string& p_unit) {
        if (p_unit == first.adUnitId) return &first;
        if (p_unit == second.adUnitId) return &second;
        return nullptr;
    }
    const BidFloorAd& Current() const { return second.IsReady() ? second : first; }
    bool IsReady() const { return first.IsReady() || second.IsReady(); }
    double CurrentRevenue() const {
        if (second.IsReady()) return second.Revenue();
        return first.IsReady() ? first.Revenue() : 0;
    }
};

// The manager's state for one run of the ad service; a new run of the service (tests) starts afresh.
struct ManagerState {
    int generation = -1;
    bool initialized = false;
    bool adBeingShown = false;
    bool hasUserEarnedReward = false;
    bool headerBiddingInterstitialFirstLoad = true;
    std::string consent = "not asked";
    Format interstitial{{AdsManager::INTERSTITIAL_ID, AdKind::Interstitial},
                        {AdsManager::INTERSTITIAL_SECOND_ID, AdKind::Interstitial}};
    Format rewarded{{AdsManager::REWARDED_AD_ID, AdKind::Rewarded},
                    {AdsManager::REWARDED_AD_SECOND_ID, AdKind::Rewarded}};
};

ManagerState& State() {
    static ManagerState state;
    const int generation = AdsService::Shared().Generation();
    if (state.generation != generation) {
        const std::string consent = state.consent;
        state = ManagerState{};
        state.generation = generation;
        state.consent = consent;
    }
    return state;
}

Format& FormatOf(AdKind p_kind) {
    return p_kind == AdKind::Rewarded ? State().rewarded : State().interstitial;
}

AdBidFloorRequestBonusSO* BonusOf(AdKind p_kind) {
    if (!DataManager::Instance) return nullptr;
    return p_kind == AdKind::Rewarded ? DataManager::BidFloorRequestBonus_RV()
                                      : DataManager::BidFloorRequestBonus_IS();
}

bool AdsRemoved() { return DataManager::Instance && DataManager::ShopData()->_areAdsRemoved; }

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

E_AdType AdTypeOf(AdKind p_kind) { return static_cast<E_AdType>(static_cast<int32_t>(p_kind)); }

void LoadStep(AdKind p_kind);

void StartRetry(AdKind p_kind) {
    Format& format = FormatOf(p_kind);
    if (format.retryRunning) return;
    if (!format.first.IsNullOrEmpty()) {
        // The floored unit failed while the other holds an ad: the next lower floor, at once.
        if (++format.retryAmount <= AdsManager::MAX_BID_FLOOR_ATTEMPTS) LoadStep(p_kind);
        return;
    }
    AdBidFloorRequestBonusSO* owner = BonusOf(p_kind);
    if (!owner) return;  // without the stores there is no frame loop to wait in
    format.retryRunning = true;
    const int token = ++format.retryToken;
    const int generation = State().generation;
    platform::Scheduler::Current().CallDelayed(owner, AdsManager::RetryDelay(format.retryAmount),
                                               [p_kind, token, generation] {
                                                   if (State().generation != generation) return;
                                                   Format& waiting = FormatOf(p_kind);
                                                   if (waiting.retryToken != token) return;
                                                   waiting.retryRunning = false;
                                                   ++waiting.retryAmount;
                                                   LoadStep(p_kind);
                                               });
}

void StopRetry(Format& p_format) {
    ++p_format.retryToken;
    p_format.retryRunning = false;
}

void LoadStep(AdKind p_kind) {
    Format& format = FormatOf(p_kind);
    AdsService& ads = AdsService::Shared();
    if (format.first.IsNullOrEmpty()) {
        ads.SetExtraParameter(format.first.adUnitId, "disable_auto_retries", "true");
        ads.Load(p_kind, format.first.adUnitId, 0);
        Log::Infof("[Ads]{} Request Ad", AdsManager::AdIdTag(format.first.adUnitId));
        return;
    }
    const std::string tag = AdsManager::AdIdTag(format.second.adUnitId);
    ads.SetExtraParameter(format.second.adUnitId, "disable_auto_retries", "true");
    const AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind);
    BidFloorLogData log;
    const double floor = AdsManager::BidFloor(format.first.Revenue(), format.retryAmount,
                                              bonus ? bonus->GetRequestBonusValue() : 0, log);
    ads.SetExtraParameter(format.second.adUnitId, "jC7Fp", fmt::format("{:.10f}", floor));
    ads.Load(p_kind, format.second.adUnitId, floor);
    Log::Infof("[Ads]{} Request Ad", tag);
    Log::Infof("[Ads]{}[Request] Retry #: {}", tag, log.retryCount);
    Log::Infof("[Ads]{}[Request] Revenue_Base: {}", tag, log.revenueBase);
    Log::Infof("[Ads]{}[Request] Revenue_Extra: {}%", tag, log.revenueExtra);
    Log::Infof("[Ads]{}[Request] Request_Bonus: {}%", tag, log.requestBonus);
    Log::Infof("[Ads]{}[Request] Reveue_Target: {}", tag, log.revenueTarget);
}

void LoadedHandler(AdKind p_kind, const AdInfo& p_info) {
    Format& format = FormatOf(p_kind);
    BidFloorAd* slot = format.Slot(p_info.adUnitId);
    if (!slot) return;
    const std::string tag = AdsManager::AdIdTag(p_info.adUnitId);
    if (format.retryAmount == 1 && slot == &format.second) {
        if (AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind)) bonus->IncreaseBonus(tag);
    }
    StopRetry(format);
    format.retryAmount = 1;
    Log::Infof("[Ads]{} Loaded > Revenue : {}", tag, p_info.revenue);
    slot->adInfo = p_info;
    // An unfloored ad without a known revenue gives no floor to build on: no floored load follows it.
    if (slot == &format.first && !slot->IsNullOrEmpty()) {
        if (p_kind == AdKind::Rewarded)
            AdsManager::RequestRewardedAd();
        else
            AdsManager::RequestInterstitialAd();
    }
    if (p_kind == AdKind::Rewarded) AdsManager::OnRewardedAdLoaded.Raise();
}

void LoadFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code, const std::string& p_message) {
    Format& format = FormatOf(p_kind);
    BidFloorAd* slot = format.Slot(p_unit);
    if (!slot) return;
    const std::string tag = AdsManager::AdIdTag(p_unit);
    if (format.retryAmount == 1 && slot == &format.second) {
        if (AdBidFloorRequestBonusSO* bonus = BonusOf(p_kind)) bonus->DecreaseBonus(tag);
    }
    slot->adInfo.reset();
    Log::Infof("[Ads]{} Failed > Code: {} - Error: {}", tag, p_code, p_message);
    StartRetry(p_kind);
}

void DisplayedHandler(AdKind p_kind, const AdInfo& p_info) {
    if (BidFloorAd* slot = FormatOf(p_kind).Slot(p_info.adUnitId)) slot->adInfo.reset();
    Log::Infof("[Ads]{} Show > Revenue : {}", AdsManager::AdIdTag(p_info.adUnitId), p_info.revenue);
    MuteAudio(true);
}

void RewardReceivedHandler(AdKind, const AdInfo& p_info) {
    State().hasUserEarnedReward = true;
    Log::Infof("[Ads]{} Has Earned Reward", AdsManager::AdIdTag(p_info.adUnitId));
}

// The end of a full-screen ad: the format's close action, then its reward where one is due.
void HiddenHandler(AdKind p_kind, const AdInfo&) {
    ManagerState& state = State();
    Format& format = FormatOf(p_kind);
    state.adBeingShown = false;
    MuteAudio(false);
    const AdsManager::Action close = format.closeAction;
    AdsManager::Action reward;
    if (p_kind == AdKind::Interstitial || state.hasUserEarnedReward) reward = std::move(format.rewardAction);
    format.rewardAction = nullptr;
    state.hasUserEarnedReward = false;
    if (close) close();
    if (reward) reward();
    BlockInput(false);
    if (p_kind == AdKind::Interstitial) {
        AdsManager::RequestInterstitialAd();
        AdsManager::OnInterstitialShown.Raise();
    } else {
        AdsManager::RequestRewardedAd();
    }
}

void DisplayFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code,
                          const std::string& p_message) {
    ManagerState& state = State();
    Format& format = FormatOf(p_kind);
    if (BidFloorAd* slot = format.Slot(p_unit)) slot->adInfo.reset();
    state.adBeingShown = false;
    state.hasUserEarnedReward = false;
    MuteAudio(false);
    format.rewardAction = nullptr;
    const AdsManager::Action close = format.closeAction;
    if (close) close();
    BlockInput(false);
    Log::Infof("[Ads]{} Failed > Code: {} - Error: {}", AdsManager::AdIdTag(p_unit), p_code, p_message);
    if (p_kind == AdKind::Interstitial)
        AdsManager::RequestInterstitialAd();
    else
        AdsManager::RequestRewardedAd();
}

void RevenuePaidHandler(AdKind p_kind, const AdInfo& p_info) {
    if (!DataManager::Instance) return;
    DataManager::AdsData()->RegisterPaidEvent(AdTypeOf(p_kind), p_info.adUnitId, p_info.networkName,
                                              p_info.revenue);
}

void RequestBannerAd() {
    AdsService& ads = AdsService::Shared();
    ads.SetExtraParameter(AdsManager::BANNER_ID, "adaptive_banner", "true");
    ads.RequestBanner(AdsManager::BANNER_ID);
    if (!ads.IsHeaderBiddingStarted()) return;
    ads.RequestBid(AdsManager::HEADER_BIDDING_PHONE_BANNER_ID, [](bool p_ok, const std::string& p_text) {
        if (!p_ok) Log::Warningf("[Ads][Banner] Header bidding failed: {}", p_text);
        AdsService::Shared().SetExtraParameter(
            AdsManager::BANNER_ID, p_ok ? "header_bidding_response" : "header_bidding_error", p_text);
        AdsService::Shared().RequestBanner(AdsManager::BANNER_ID);
    });
}

void ListenToService() {
    AdsService::Shared().SetListener({.loaded = LoadedHandler,
                                      .loadFailed = LoadFailedHandler,
                                      .displayed = DisplayedHandler,
                                      .rewardReceived = RewardReceivedHandler,
                                      .hidden = HiddenHandler,
                                      .displayFailed = DisplayFailedHandler,
                                      .revenuePaid = RevenuePaidHandler});
}

// Marks a full-screen ad as up and asks the service to show it.
void ShowFullScreen(AdKind p_kind, std::string_view p_key) {
    State().adBeingShown = true;
    SetShowAdKey(p_key);
    BlockInput(true);
    AdsService::Shared().ShowUnit(p_kind, FormatOf(p_kind).Current().adUnitId);
}

}  // namespace

bool AdsManager::InterstitialGateOpen(const InterstitialGateInputs& p_inputs) {
    return p_inputs.managerInitialized && !p_inputs.adsRemoved && p_inputs.completedGames >= 1 &&
           p_inputs.tutorialStep >= 2 && !p_inputs.adBeingShown && p_inputs.interstitialReady &&
           p_inputs.draw <= INTERSTITIAL_SHOW_CHANCE;
}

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

void AdsManager::SetUserConsent(std::string p_choice) { State().consent = std::move(p_choice); }

void AdsManager::InitAdsManager() {
    AdsService& ads = AdsService::Shared();
    if (ads.IsStarted()) return;
    ManagerState& state = State();
    ads.DeclareFloorUnit(INTERSTITIAL_SECOND_ID);
    ads.DeclareFloorUnit(REWARDED_AD_SECOND_ID);
    ListenToService();
    ads.StartHeaderBidding(HEADER_BIDDING_APP_ID);
    // The service is told what the player chose, never a consent the player did not give.
    ads.SetUserConsent(state.consent);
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

void AdsManager::RequestInterstitialAd() {
    ManagerState& state = State();
    if (!state.headerBiddingInterstitialFirstLoad || !AdsService::Shared().IsHeaderBiddingStarted()) {
        LoadStep(AdKind::Interstitial);
        return;
    }
    state.headerBiddingInterstitialFirstLoad = false;
    const int generation = state.generation;
    AdsService::Shared().RequestBid(
        HEADER_BIDDING_INTERSTITIAL_ID, [generation](bool p_ok, const std::string& p_text) {
            if (State().generation != generation) return;
            if (!p_ok) Log::Warningf("[Ads][IS] Header bidding failed: {}", p_text);
            AdsService::Shared().SetExtraParameter(
                INTERSTITIAL_ID, p_ok ? "header_bidding_response" : "header_bidding_error", p_text);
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
    const bool beforeReady = in.managerInitialized && !in.adsRemoved && in.completedGames >= 1 &&
                             in.tutorialStep >= 2 && !in.adBeingShown;
    if (!beforeReady) return false;
    if (!in.interstitialReady) {
        RequestInterstitialAd();
        return false;
    }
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
    format.rewardAction = nullptr;
    platform::Prefs::SetString("InterstitialAdDateTime",
                               DateTimeUtils::DateToString(platform::Time::UtcNow()));
    ShowFullScreen(AdKind::Interstitial, "Interstitial");
}

void AdsManager::ShowRewardedAd(Action p_closeAction, Action p_rewardAction) {
    ManagerState& state = State();
    if (!IsAdsManagerInitialized() || IsAdShowing()) {
        if (p_closeAction) p_closeAction();
        return;
    }
    const double interstitialRevenue = InterstitialCurrentRevenue();
    const double rewardedRevenue = RewardedAdCurrentRevenue();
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

bool AdsManager::IsAdShowing() { return State().adBeingShown || AdsService::Shared().IsShowing(); }

}  // namespace gridlark

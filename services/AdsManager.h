#pragma once
// The game's door to advertisements: interstitials with a close action, rewarded ads with close and
// reward actions, the availability that ad buttons poll, and the banner. When nothing can be shown the
// close action runs at once, inside the call; the reward action runs after the close action and only
// when the reward was earned. While a full-screen ad is up, input is blocked and the game is silent.
//
// Each full-screen format keeps two units at the mediation service: one loaded without a price floor
// and one loaded with a floor a little above what the first one's ad pays. Failed loads are retried
// after 2, 4, 8, 16 and then every 32 seconds; a floored unit gets at most three attempts per ad of
// the first unit.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/AdsService.h"
#include "services/E_AdType.h"

namespace gridlark {

// One decision of the interstitial gate, with everything it looks at.
struct InterstitialGateInputs {
    bool managerInitialized = false;
    bool adsRemoved = false;
    int32_t completedGames = 0;
    int32_t tutorialStep = 0;
    bool adBeingShown = false;
    bool interstitialReady = false;
    float draw = 0;  // uniform in [0, 100]
};

// The log data of one bid-floor request.
struct BidFloorLogData {
    int32_t retryCount = 0;
    double revenueBase = 0;
    int32_t revenueExtra = 0;
    float requestBonus = 0;
    double revenueTarget = 0;
};

// One manager for the run: it lives on the data registry's object, and callers reach it through the
// registry (DataManager::Ads()).
class AdsManager final : public platform::Component {
  public:
    using Action = std::function<void()>;

    // Starts the ad services once a run, with the player's id when registered; when they are ready the
    // banner and the first interstitial and rewarded ads are requested. Later calls do nothing. A manager
    // built after an earlier one started the service (the game built again in one process) takes the
    // running service over.
    void InitAdsManager();
    // Started and ready.
    bool IsAdsManagerInitialized();

    void ShowInterstitialAd(Action p_closeAction);
    void ShowRewardedAd(Action p_closeAction, Action p_rewardAction);
    bool IsRewardedAdAvailable();
    void RequestRewardedAd();
    void RequestInterstitialAd();
    void ShowBanner(bool p_show);
    bool IsBannerAvailable();
    // The interstitial gate; asking may start a load and draws a random number.
    bool IsInterstitialAvailable();
    bool IsAdShowing();
    bool IsAdBeingShown() { return IsAdShowing(); }
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    // The unit that would be shown: the floored one when it is ready, else the other.
    std::string CurrentInterstitialAdId();
    std::string CurrentRewardedAdId();
    double InterstitialCurrentRevenue();
    double RewardedAdCurrentRevenue();
    // The mediation service's debugger, once the service is started.
    void ShowMediationDebugger();
    // The player's recorded consent choice, passed to the ad service when it starts ("not asked" until
    // the consent step records one).
    void SetUserConsent(std::string p_choice);

    // The gate's rule: each condition in turn, then the draw.
    static bool InterstitialGateOpen(const InterstitialGateInputs& p_inputs);
    // The floor of a bid-floor request in dollars per thousand impressions: the unfloored ad's revenue
    // raised by 18, 12 or 6 percent by attempt, plus the bonus (a fraction), summed in single precision.
    static double BidFloor(double p_baseRevenue, int32_t p_retryCount, float p_bonus, BidFloorLogData& o_log);
    // The wait before the next retry of a failed unfloored load.
    static double RetryDelay(int32_t p_retryCount);
    static std::string AdIdTag(const std::string& p_adUnitId);

    // Raised after every interstitial has closed, also one shown in place of a rewarded ad.
    platform::Event<> OnInterstitialShown;
    // Raised whenever a rewarded unit has loaded an ad.
    platform::Event<> OnRewardedAdLoaded;

    // The share of interstitial draws that show (a uniform draw in [0, 100] at most this).
    static constexpr float INTERSTITIAL_SHOW_CHANCE = 80;
    static constexpr double RETRY_INTERVAL_DELAY = 2.0;
    static constexpr int32_t RETRY_MAX_POW = 5;
    static constexpr int32_t MAX_BID_FLOOR_ATTEMPTS = 3;
    static constexpr const char* BANNER_ID = "b3f1c0d2a4e59687";
    static constexpr const char* INTERSTITIAL_ID = "1a2b3c4d5e6f7081";
    static constexpr const char* INTERSTITIAL_SECOND_ID = "9f8e7d6c5b4a3921";
    static constexpr const char* REWARDED_AD_ID = "0f1e2d3c4b5a6978";
    static constexpr const char* REWARDED_AD_SECOND_ID = "7a6b5c4d3e2f1009";
    static constexpr const char* HEADER_BIDDING_APP_ID = "6f1d2c3b-4a59-4e87-9d6c-5b4a39281706";
    static constexpr const char* HEADER_BIDDING_PHONE_BANNER_ID = "2c9e8d7f-1b6a-4c5d-8e3f-a2b1c0d9e8f7";
    static constexpr const char* HEADER_BIDDING_TABLET_BANNER_ID = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
    static constexpr const char* HEADER_BIDDING_INTERSTITIAL_ID = "8d7c6b5a-4f3e-4d2c-9b1a-0f9e8d7c6b5a";

  private:
    using AdKind = platform::AdKind;
    using AdInfo = platform::AdInfo;

    // One unit at the mediation service and the ad it holds.
    struct BidFloorAd {
        std::string adUnitId;
        AdKind adType = AdKind::Interstitial;
        std::optional<AdInfo> adInfo;

        double Revenue() const { return adInfo ? adInfo->revenue : 0; }
        bool IsNullOrEmpty() const { return !adInfo || adInfo->revenue < 0; }
        bool IsReady() const;
    };

    // The two units of a full-screen format, its load attempts and the actions of its last show.
    struct Format {
        BidFloorAd first, second;
        int32_t retryAmount = 1;
        int retryToken = 0;  // a new token drops the retry that waits
        bool retryRunning = false;
        Action closeAction, rewardAction;

        BidFloorAd* Slot(const std::string& p_unit);
        const BidFloorAd& Current() const { return second.IsReady() ? second : first; }
        bool IsReady() const { return first.IsReady() || second.IsReady(); }
        double CurrentRevenue() const;
    };

    // The manager's state for one run of the ad service; a new run of the service (tests) starts afresh.
    struct RunState {
        int generation = -1;
        bool initialized = false;
        bool adBeingShown = false;
        bool hasUserEarnedReward = false;
        bool headerBiddingInterstitialFirstLoad = true;
        Format interstitial = NewFormat(AdKind::Interstitial, INTERSTITIAL_ID, INTERSTITIAL_SECOND_ID);
        Format rewarded = NewFormat(AdKind::Rewarded, REWARDED_AD_ID, REWARDED_AD_SECOND_ID);
    };

    static Format NewFormat(AdKind p_kind, const char* p_unfloored, const char* p_floored);
    RunState& State();
    Format& FormatOf(AdKind p_kind) {
        return p_kind == AdKind::Rewarded ? State().rewarded : State().interstitial;
    }
    // A service report for this manager, dropped once the manager is gone or the service runs anew.
    template <class... Args>
    std::function<void(Args...)> Guarded(void (AdsManager::*p_handler)(Args...));
    void ListenToService();
    void RequestBannerAd();
    void LoadStep(AdKind p_kind);
    void StartRetry(AdKind p_kind);
    void StopRetry(Format& p_format);
    void ShowFullScreen(AdKind p_kind, std::string_view p_key);
    void LoadedHandler(AdKind p_kind, const AdInfo& p_info);
    void LoadFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code,
                           const std::string& p_message);
    void DisplayedHandler(AdKind p_kind, const AdInfo& p_info);
    void RewardReceivedHandler(AdKind p_kind, const AdInfo& p_info);
    void HiddenHandler(AdKind p_kind, const AdInfo& p_info);
    void DisplayFailedHandler(AdKind p_kind, const std::string& p_unit, int p_code,
                              const std::string& p_message);
    void RevenuePaidHandler(AdKind p_kind, const AdInfo& p_info);

    RunState _run;
    std::string _consent = "not asked";
};

}  // namespace gridlark

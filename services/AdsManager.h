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
#include <string>

#include "platform/core/Event.h"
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

class AdsManager {
  public:
    using Action = std::function<void()>;

    // Starts the ad services once a run, with the player's id when registered; when they are ready the
    // banner and the first interstitial and rewarded ads are requested. Later calls do nothing.
    static void InitAdsManager();
    // Started and ready.
    static bool IsAdsManagerInitialized();

    static void ShowInterstitialAd(Action p_closeAction);
    static void ShowRewardedAd(Action p_closeAction, Action p_rewardAction);
    static bool IsRewardedAdAvailable();
    static void RequestRewardedAd();
    static void RequestInterstitialAd();
    static void ShowBanner(bool p_show);
    static bool IsBannerAvailable();
    // The interstitial gate; asking may start a load and draws a random number.
    static bool IsInterstitialAvailable();
    static bool IsAdShowing();
    static bool IsAdBeingShown() { return IsAdShowing(); }
    static bool IsInterstitialAdReady();
    static bool IsRewardedAdReady();
    // The unit that would be shown: the floored one when it is ready, else the other.
    static std::string CurrentInterstitialAdId();
    static std::string CurrentRewardedAdId();
    static double InterstitialCurrentRevenue();
    static double RewardedAdCurrentRevenue();
    // The mediation service's debugger, once the service is started.
    static void ShowMediationDebugger();
    // The player's recorded consent choice, passed to the ad service when it starts ("not asked" until
    // the consent step records one).
    static void SetUserConsent(std::string p_choice);

    // The gate's rule: each condition in turn, then the draw.
    static bool InterstitialGateOpen(const InterstitialGateInputs& p_inputs);
    // The floor of a bid-floor request in dollars per thousand impressions: the unfloored ad's revenue
    // raised by 18, 12 or 6 percent by attempt, plus the bonus (a fraction), summed in single precision.
    static double BidFloor(double p_baseRevenue, int32_t p_retryCount, float p_bonus, BidFloorLogData& o_log);
    // The wait before the next retry of a failed unfloored load.
    static double RetryDelay(int32_t p_retryCount);
    static std::string AdIdTag(const std::string& p_adUnitId);

    // Raised after every interstitial has closed, also one shown in place of a rewarded ad.
    static inline platform::Event<> OnInterstitialShown;
    // Raised whenever a rewarded unit has loaded an ad.
    static inline platform::Event<> OnRewardedAdLoaded;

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
};

}  // namespace gridlark

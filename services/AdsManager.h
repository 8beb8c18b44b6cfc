#pragma once
// The game's door to advertisements, as far as the board screens use it: interstitials with a close
// action, rewarded ads with close and reward actions, the availability that ad buttons poll, and the
// banner. When nothing can be shown the close action runs at once, inside the call; the reward action
// runs after the close action and only when the reward was earned.
#include <functional>

namespace gridlark {

class AdsManager {
  public:
    using Action = std::function<void()>;

    // Starts the ad services once a run, with the player's id when registered; when they are ready the
    // first interstitial and rewarded ads are requested. Later calls do nothing.
    static void InitAdsManager();
    // Started and ready.
    static bool IsAdsManagerInitialized();

    static void ShowInterstitialAd(Action p_closeAction);
    static void ShowRewardedAd(Action p_closeAction, Action p_rewardAction);
    static bool IsRewardedAdAvailable();
    static void RequestRewardedAd();
    static void ShowBanner(bool p_show);
    static bool IsAdShowing();
    // The mediation service's debugger, once the service is started.
    static void ShowMediationDebugger();

    // The share of interstitial draws that show (a uniform draw in [0, 100] at most this).
    static constexpr float INTERSTITIAL_SHOW_CHANCE = 80;
};

}  // namespace gridlark

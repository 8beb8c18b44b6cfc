#include "services/AdsManager.h"

#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdsService.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::AdKind;
using platform::AdsService;

bool AdsRemoved() { return DataManager::Instance && DataManager::ShopData()->_areAdsRemoved; }

bool InterstitialAllowed() {
    const AdsService& ads = AdsService::Shared();
    if (!ads.IsInitialised() || AdsRemoved() || ads.IsShowing() || !ads.IsReady(AdKind::Interstitial))
        return false;
    if (!DataManager::Instance || DataManager::UserProgress()->TotalCompletedGames() < 1) return false;
    if (DataManager::Tutorial()->currentTutorialStep < 2) return false;
    return platform::Random::Range(0.0f, 100.0f) <= AdsManager::INTERSTITIAL_SHOW_CHANCE;
}

}  // namespace

void AdsManager::InitAdsManager() {
    AdsService& ads = AdsService::Shared();
    if (ads.IsStarted()) return;
    const UserDataSO* user = DataManager::Instance ? DataManager::UserData() : nullptr;
    ads.Start(user && user->IsPlayerRegistered() ? std::to_string(user->userId) : "");
    if (!ads.IsInitialised()) {
        platform::Log::Warning("[Ads] The ad service did not start; no ads this run");
        return;
    }
    platform::Log::Info("[Ads] Initialization succeeded");
    ads.Request(AdKind::Interstitial);
    ads.Request(AdKind::Rewarded);
}

bool AdsManager::IsAdsManagerInitialized() {
    const AdsService& ads = AdsService::Shared();
    return ads.IsStarted() && ads.IsInitialised();
}

void AdsManager::ShowMediationDebugger() {
    if (!IsAdsManagerInitialized()) {
        platform::Log::Warning("[AdsManager] Cannot show mediation debugger. Manager is not initialized.");
        return;
    }
    AdsService::Shared().ShowDebugger();
}

void AdsManager::ShowInterstitialAd(Action p_closeAction) {
    if (!InterstitialAllowed() || !AdsService::Shared().Show(AdKind::Interstitial, [p_closeAction](bool) {
            if (p_closeAction) p_closeAction();
        })) {
        if (p_closeAction) p_closeAction();
    }
}

void AdsManager::ShowRewardedAd(Action p_closeAction, Action p_rewardAction) {
    AdsService& ads = AdsService::Shared();
    // A better-paying loaded interstitial takes the rewarded ad's place, with the same actions.
    const bool interstitialInstead =
        ads.IsReady(AdKind::Interstitial) &&
        ads.ExpectedRevenue(AdKind::Interstitial) > ads.ExpectedRevenue(AdKind::Rewarded);
    const AdKind kind =
        interstitialInstead || !ads.IsReady(AdKind::Rewarded) ? AdKind::Interstitial : AdKind::Rewarded;
    const bool shown = !ads.IsShowing() && ads.IsReady(kind) &&
                       ads.Show(kind, [p_closeAction, p_rewardAction, kind](bool p_rewarded) {
                           if (p_closeAction) p_closeAction();
                           if ((p_rewarded || kind == AdKind::Interstitial) && p_rewardAction)
                               p_rewardAction();
                       });
    // An ad that cannot be shown still closes once, without a reward.
    if (!shown && p_closeAction) p_closeAction();
}

bool AdsManager::IsRewardedAdAvailable() {
    const AdsService& ads = AdsService::Shared();
    return ads.IsInitialised() && (ads.IsReady(AdKind::Rewarded) || ads.IsReady(AdKind::Interstitial));
}

void AdsManager::RequestRewardedAd() { AdsService::Shared().Request(AdKind::Rewarded); }

void AdsManager::ShowBanner(bool p_show) {
    AdsService::Shared().ShowBanner(p_show && !AdsRemoved() && DataManager::Instance &&
                                    DataManager::Tutorial()->currentTutorialStep >= 2);
}

bool AdsManager::IsAdShowing() { return AdsService::Shared().IsShowing(); }

}  // namespace gridlark

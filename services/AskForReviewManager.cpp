/*
 * Decides when the player may be asked for a store review and drives the store's two-step flow of
 * preparing and then launching it. The dismissal count, cool-down start and rated mark are written
 * by the closing actions and read back by the check. Preparing must succeed first, since it sets
 * the flag that a launch needs and uses up. Both routines hand the store a callback and wait, a
 * frame at a time, for the shared _storeAnswer to be filled.
 */
#include "services/AskForReviewManager.h"

#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "services/UserProgressSO.h"

namespace gridlark {

using platform::Prefs;

void AskForReviewManager::OnDestroy() {
    // A newer component may have taken over Instance in its Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

bool AskForReviewManager::CanShowAskForReview() {
    if (DataManager::UserProgress()->TotalCompletedGames() < 3) return false;
    if (Prefs::HasKey(kHasBeenViewedKey)) return false;
    // With no stored time the minimum date stands in, so the elapsed days are huge and neither
    // cool-down holds the prompt back.
    _cachedDateTime =
        Prefs::HasKey(kCooldownTimeKey)
            ? DateTimeUtils::StringToDateOrMin(Prefs::GetString(kCooldownTimeKey), kCooldownTimeKey)
            : platform::DateTime::MinValue();
    _cachedDaysValue = (platform::Time::UtcNow() - _cachedDateTime).TotalDays();
    const int32_t closed = Prefs::GetInt(kClosedCounterKey);
    if (closed == 0) return true;
    // Days are fractional: after one dismissal 6.9 days is still too early and 7.0 passes, while
    // after two dismissals 10 days fails and 30 passes.
    if (closed == 1) return _cachedDaysValue >= 7;
    return closed > 1 && _cachedDaysValue >= 30;
}

void AskForReviewManager::StartAskForReview() {
    _prepareReviewHandle.Start(this, C_PrepareReview(), platform::StartMode::Ignore);
}

platform::Routine AskForReviewManager::C_PrepareReview() {
    // An answer left from an earlier call would end the wait below at once.
    _storeAnswer.reset();
    _review.PrepareReview([this, life = Lifetime()](const std::string& p_error) {
        // The answer may come after this component is gone, so the life token is checked before a
        // member is touched.
        if (platform::IsAlive(life)) _storeAnswer = p_error;
    });
    co_await platform::Wait::Until([this] { return _storeAnswer.has_value(); });
    if (!_storeAnswer->empty()) {
        platform::Log::Warningf("[AndroidReviewManager] Error: {}", *_storeAnswer);
        co_return;
    }
    platform::Log::Info("[AndroidReviewManager] Request Successful");
    _playReviewInfo = true;
}

void AskForReviewManager::ShowAndroidReview() {
    _showAndroidReviewHandle.Start(this, C_ShowAndroidReview(), platform::StartMode::Ignore);
}

platform::Routine AskForReviewManager::C_ShowAndroidReview() {
    if (ScreensManager::SetCustomKey) ScreensManager::SetCustomKey("AskForReview", "Android");
    if (!_playReviewInfo) {
        // Nothing prepared (the preparation failed or its review was used): no flow to launch.
        platform::Log::Warning("[AndroidReviewManager] No prepared review: the review flow is not launched");
        co_return;
    }
    _storeAnswer.reset();
    _review.LaunchReview(true, [this, life = Lifetime()](const std::string& p_error) {
        if (platform::IsAlive(life)) _storeAnswer = p_error;
    });
    co_await platform::Wait::Until([this] { return _storeAnswer.has_value(); });
    // Cleared before the error check, so a failed launch uses up the prepared review too, and
    // another launch needs a new preparation.
    _playReviewInfo = false;
    if (!_storeAnswer->empty())
        platform::Log::Warningf("[AndroidReviewManager] REVIEW DIALOG ERRROR launchFlowOperation.Error: {}",
                                *_storeAnswer);
}

void AskForReviewManager::CloseAskForReviewAction() {
    Prefs::SetInt(kClosedCounterKey, Prefs::GetInt(kClosedCounterKey) + 1);
    Prefs::SetString(kCooldownTimeKey, DateTimeUtils::DateToString(platform::Time::UtcNow()));
}

void AskForReviewManager::SetAskForReviewViewed() { Prefs::SetInt(kHasBeenViewedKey, 1); }

}  // namespace gridlark

#include "services/AskForReviewManager.h"

#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "services/UserProgressSO.h"

namespace gridlark {

using platform::Prefs;

void AskForReviewManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AskForReviewManager::CanShowAskForReview() {
    if (DataManager::UserProgress()->TotalCompletedGames() < 3) return false;
    if (Prefs::HasKey(kHasBeenViewedKey)) return false;
    _cachedDateTime =
        Prefs::HasKey(kCooldownTimeKey)
            ? DateTimeUtils::StringToDateOrMin(Prefs::GetString(kCooldownTimeKey), kCooldownTimeKey)
            : platform::DateTime::MinValue();
    _cachedDaysValue = (platform::Time::UtcNow() - _cachedDateTime).TotalDays();
    const int32_t closed = Prefs::GetInt(kClosedCounterKey);
    if (closed == 0) return true;
    if (closed == 1) return _cachedDaysValue >= 7;
    return closed > 1 && _cachedDaysValue >= 30;
}

void AskForReviewManager::StartAskForReview() {
    _prepareReviewHandle.Start(this, C_PrepareReview(), platform::StartMode::Ignore);
}

platform::Routine AskForReviewManager::C_PrepareReview() {
    co_await platform::Wait::Frames(1);
    platform::Log::Warningf("[AndroidReviewManager] Error: {}", kReviewUnavailableError);
}

}  // namespace gridlark

#pragma once
// Whether the game may ask the player for a store review after a won game: from the third completed
// game on, never once the player rated, and after a cool-down of 7 days after the first dismissal and
// 30 days after each later one. The state lives in the preference store. At start-up it asks the store
// to prepare a review flow; this machine has no store review service, so the answer is an error.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class AskForReviewManager final : public platform::Component {
  public:
    static constexpr const char* kHasBeenViewedKey = "AskForReviewHasBeenViewed";
    static constexpr const char* kClosedCounterKey = "AskForReviewClosedCounter";
    static constexpr const char* kCooldownTimeKey = "AskForReviewCooldownTime";

    // The error code of a preparation asked of a device without a store review service.
    static constexpr std::string_view kReviewUnavailableError = "ReviewServiceUnavailable";

    static inline AskForReviewManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override;

    bool CanShowAskForReview();
    // Asks the store to prepare a review flow; its answer arrives in a later frame and is logged. A call
    // while one preparation waits is ignored.
    void StartAskForReview();

  private:
    platform::Routine C_PrepareReview();

    platform::RoutineHandle _prepareReviewHandle;
    platform::DateTime _cachedDateTime;
    double _cachedDaysValue = 0;
};

}  // namespace gridlark

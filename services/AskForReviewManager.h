#pragma once
// Whether the game may ask the player for a store review after a won game: from the third completed
// game on, never once the player rated, and after a cool-down of 7 days after the first dismissal and
// 30 days after each later one. The state lives in the preference store. At start-up it asks the store
// to prepare a review flow; a prepared review serves one launch, and a launch without one is skipped.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/ReviewService.h"

namespace gridlark {

class AskForReviewManager final : public platform::Component {
  public:
    static constexpr const char* kHasBeenViewedKey = "AskForReviewHasBeenViewed";
    static constexpr const char* kClosedCounterKey = "AskForReviewClosedCounter";
    static constexpr const char* kCooldownTimeKey = "AskForReviewCooldownTime";

    static inline AskForReviewManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override;

    bool CanShowAskForReview();
    // The store's review flow (its outcomes are scripted from the settings file).
    platform::ReviewService& Review() { return _review; }
    // Asks the store to prepare a review flow; its answer arrives in a later frame and is logged. A call
    // while one preparation waits is ignored.
    void StartAskForReview();
    // Launches the prepared review flow, unless a launch is under way.
    void ShowAndroidReview();
    // The prompt was dismissed: one more dismissal, and the cool-down starts now.
    void CloseAskForReviewAction();
    // The player rated: the prompt never shows again.
    void SetAskForReviewViewed();
    bool HasPreparedReview() const { return _playReviewInfo; }

  private:
    platform::Routine C_PrepareReview();
    platform::Routine C_ShowAndroidReview();

    platform::ReviewService _review;
    platform::RoutineHandle _prepareReviewHandle;
    platform::RoutineHandle _showAndroidReviewHandle;
    bool _playReviewInfo = false;
    std::optional<std::string> _storeAnswer;  // the store's last answer: empty text for success
    platform::DateTime _cachedDateTime;
    double _cachedDaysValue = 0;
};

}  // namespace gridlark

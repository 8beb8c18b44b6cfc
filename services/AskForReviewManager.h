#pragma once
// Whether the game may ask the player for a store review after a won game: from the third completed
// game on, never once the player rated, and after a cool-down of 7 days after the first dismissal and
// 30 days after each later one. The state lives in the preference store.
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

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

  private:
    platform::DateTime _cachedDateTime;
    double _cachedDaysValue = 0;
};

}  // namespace gridlark

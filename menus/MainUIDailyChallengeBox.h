#pragma once
// The dashboard's box of today's daily challenge: its date and one of three faces (not started, continue,
// solved). A tap starts or continues the day's game behind an interstitial (at once after two days
// away), or opens the calendar on a solved day. The box keeps the day it was filled for until the
// dashboard starts again or the app resumes.
#include <cstdint>
#include <vector>

#include "events/E_DailyChallengeStatus.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class MainUIDailyChallengeBox final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _dailyChallengeGroup = nullptr;
    std::vector<platform::Text*> _dailyDateLabelsList;
    platform::GameObject* _notCompletedChallengeGroup = nullptr;
    platform::GameObject* _continueChallengeGroup = nullptr;
    platform::GameObject* _completedChallengeGroup = nullptr;

    void Awake() override;
    // Shown from the first introduction on (the tutorial's step counter above 0), then filled.
    void UpdateVisibility();
    void UpdateDailyChallengeBox();
    static bool CanShowDailyChallenges();
    void DailyChallengeBoxButton();
    void DailyChallengeBoxAction();

    platform::DateTime DailyChallengeDate() const { return _dailyChallengeDate; }
    E_DailyChallengeStatus ChallengeStatus() const { return _challengeStatus; }

  private:
    bool _isDayChallengeCompleted = false;
    platform::DateTime _dailyChallengeDate;
    E_DailyChallengeStatus _challengeStatus = E_DailyChallengeStatus::NotCreated;
    int32_t _challengePlayTime = 0;
};

MainUIDailyChallengeBox* BuildDailyChallengeBox(platform::GameObject* p_parent);

}  // namespace gridlark

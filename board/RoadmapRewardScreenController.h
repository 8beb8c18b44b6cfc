#pragma once
// The roadmap chest: it flies out of its cell, opens and shows what it holds over the player's amount
// of that item. The chest leaves the path as the screen opens, so declining (or leaving the app) loses
// it; the claim credits it (three times over after a rewarded video), flies the items into the amount,
// rolls it and closes.
#include <string>

#include "board/RoadmapPrizeViews.h"
#include "events/RoadmapCachedRewardSO.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class RoadmapRewardScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    RoadmapPrizeViews _prize;
    platform::CanvasGroup* _rewardInfoCG = nullptr;
    platform::Text* _rewardInfoValueText = nullptr;
    platform::GameObject* _hintIcon = nullptr;
    platform::GameObject* _bombIcon = nullptr;
    platform::GameObject* _coinIcon = nullptr;
    platform::RectTransform* _infoIconRT = nullptr;  // where the flying items land
    platform::RectTransform* _lidRT = nullptr;
    platform::CanvasGroup* _rewardItemCG = nullptr;
    platform::RectTransform* _rewardItemRT = nullptr;
    platform::Image* _rewardItemIcon = nullptr;
    platform::Text* _rewardItemAmountText = nullptr;
    platform::Text* _tripleAmountText = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Status) override;
    void SetRewardInitialPosition(platform::Vector2 p_RoadmapRewardPosition);
    void ButtonSingleRewardFreeClaim();
    // A rewarded video, then the chest paid three times; a video that pays nothing leaves the buttons as
    // they were.
    void ButtonTripleRewardClaim();
    void ButtonNoThanks();

    const RoadmapCachedRewardSO& CachedReward() const { return _roadmapReward; }
    bool IsAnimating() const { return _screenAnimHandle.IsRunning(); }

  private:
    platform::Routine C_Opening();
    platform::Routine C_Claim();
    void SetButtonsTakeTaps(bool p_state);

    RoadmapCachedRewardSO _roadmapReward;
    platform::Vector2 _startPoint;
    platform::RoutineHandle _screenAnimHandle;
    bool _isClaimed = false;  // one claim per chest, whichever button comes first
    const std::string _screenAnimId = "RoadmapRewardScreenAnim";
};

RoadmapRewardScreenController* BuildRoadmapRewardScreen(platform::GameObject* p_parent);

}  // namespace gridlark

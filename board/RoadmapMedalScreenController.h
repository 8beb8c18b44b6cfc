#pragma once
// The roadmap medal: it grows out of its cell on the path, names the medal and the event, and a tap
// claims it: it leaves the path, joins the player's medals and is reported to the server. Closing
// moves the path on and flies the medal into the awards button.
#include <string>

#include "board/RoadmapPrizeViews.h"
#include "foundation/E_RoadmapLevelType.h"
#include "foundation/RoadmapEventData.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

class MultiTargetButton;

class RoadmapMedalScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    RoadmapPrizeViews _prize;
    platform::Text* _medalObtainedText = nullptr;
    platform::Text* _eventNameText = nullptr;
    platform::Image* _medalImage = nullptr;
    platform::Image* _medalFrame = nullptr;
    platform::CanvasGroup* _medalInfoCG = nullptr;
    MultiTargetButton* _underlayButton = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Status) override;
    void SetMedalInitialPosition(platform::Vector2 p_RoadmapRewardPosition);
    void SetScreenData(const RoadmapEventData& p_Event, E_RoadmapLevelType p_MedalType);
    void ButtonClaim();

    E_RoadmapLevelType MedalType() const { return _medalType; }
    bool IsAnimating() const { return _screenAnimHandle.IsRunning(); }

  private:
    platform::Routine C_Opening();

    platform::Vector2 _startPoint;
    RoadmapEventData _eventData;
    E_RoadmapLevelType _medalType = E_RoadmapLevelType::bronze_medal;
    bool _claimed = false;
    platform::RoutineHandle _screenAnimHandle;
    const std::string _screenAnimId = "RoadmapMedalScreenAnim";
};

RoadmapMedalScreenController* BuildRoadmapMedalScreen(platform::GameObject* p_parent);

}  // namespace gridlark

#pragma once
// The win-streak event's card: it introduces the event before the first climb, offers a new climb once
// the top gift is claimed, and tells that the event is over. Its start button fetches the tower when the
// game has none yet and leads to the tower screen.
#include <cstdint>
#include <string>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

enum class E_WinStreakInfoScreenType : int32_t { Start = 0, StartAgain = 1, Closed = 2 };

class WinStreakInfoScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _messageText = nullptr;
    platform::RectTransform* _pencilRT = nullptr;
    platform::GameObject* _startButtonObject = nullptr;
    platform::GameObject* _okButtonObject = nullptr;

    void ShowScreen(bool p_Open) override;
    void SetScreenType(E_WinStreakInfoScreenType p_ScreenType);
    E_WinStreakInfoScreenType ScreenType() const { return _screenType; }
    void ButtonStart();
    void ButtonOkEventOver();

  private:
    platform::Routine C_PencilEntrance();
    static void OpenTower();
    // Leaves for the tower once the fetched tower is in (the answer) or the wait for it has run out.
    void ContinueToTower();

    E_WinStreakInfoScreenType _screenType = E_WinStreakInfoScreenType::Start;
    platform::RoutineHandle _screenAnimHandle;
    const std::string _animId = "PencilStreakInfoAnim";
    platform::Subscription _towerFetched;
};

WinStreakInfoScreenController* BuildWinStreakInfoScreen(platform::GameObject* p_parent);

}  // namespace gridlark

/*
 * InitGroup has to be called from outside for the first display, as Awake only subscribes to later
 * changes.
 */
#pragma once
// The puzzle streak beside the info bar.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SudokuStreakCounterSO;

class BoardInfoSudokuStreak final : public platform::Component {
  public:
    platform::GameObject* _groupObject = nullptr;
    platform::Text* _streakValueText = nullptr;
    // May stay null: the group is then hidden and no streak event is followed.
    SudokuStreakCounterSO* _sudokuStreak = nullptr;

    void Awake() override;
    void InitGroup();

  private:
    void ShowAmount(int32_t p_amount);
};

}  // namespace gridlark

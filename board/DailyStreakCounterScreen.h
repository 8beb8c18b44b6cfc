#pragma once
// The daily streak's screen: the streak number, the week's seven flames joined by a bar, and a button
// to play (a new game, or the saved one). A clock turned back below the last counted day shows "X".
#include <array>
#include <cstdint>

#include "board/DailyStreakCounterDayElement.h"
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class DailyStreakCounterSO;
class NewGameButtonsManager;

class DailyStreakCounterScreen final : public ScreenBase {
  public:
    static constexpr float PROGRESS_BAR_SEGMENT_SIZE = DailyStreakWeekViews::kSegment;
    static constexpr float DESIGN_HEIGHT = 1500;
    // Room kept at the top for the back button.
    static constexpr float TOP_ROW_HEIGHT = 150;

    // Set by the builder.
    platform::RectTransform* _columnRectTransform = nullptr;
    platform::Text* _streakValueText = nullptr;
    platform::GameObject* _flameGray = nullptr;
    platform::GameObject* _flameColor = nullptr;
    platform::GameObject* _progressGroup = nullptr;
    platform::GameObject* _emptyStreakGroup = nullptr;
    platform::GameObject* _completedWeekGroup = nullptr;
    platform::RectTransform* _progressBarRectTransform = nullptr;
    std::array<DailyStreakCounterDayElement*, 7> _daysList{};
    platform::GameObject* _newGameButtonObject = nullptr;
    platform::GameObject* _continueGameButtonObject = nullptr;
    platform::RectTransform* _newGameButtonRectTransform = nullptr;
    NewGameButtonsManager* _newGameButtonsManager = nullptr;
    DailyStreakCounterSO* _streakData = nullptr;

    void ShowScreen(bool p_Open) override;
    void Button_NewGame();
    void Button_ContinueGame();

  private:
    void UpdateProgress();
    // The column scaled into the room between the back button and the bottom menu.
    void FitToScreen();

    int32_t _completedDaysAmount = 0;
};

// Registers the streak screen.
void RegisterDailyStreakCounterScreen();

}  // namespace gridlark

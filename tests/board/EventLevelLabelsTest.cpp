// The continue caption and the info bar's label: the level an event game shows, the caption's icons.
#include <gtest/gtest.h>

#include "board/ContinueGameButtonElement.h"
#include "board/GameScreenFixture.h"
#include "board/SudokuBoardInfoManager.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

class EventLevelLabelsTest : public testing::GameScreenFixture {};

TEST_F(EventLevelLabelsTest, AnEventGameShowsTheLevelOfItsOwnEvent) {
    StartApp();
    platform::GameObject* button = Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton");
    auto* element = button->GetComponent<ContinueGameButtonElement>();
    ASSERT_NE(element, nullptr);
    // SwitchUseTimer flips the setting, so it runs only when the timer is on; an unconditional
    // call would turn the timer on when it was off.
    if (DataManager::Settings()->UseTimer()) DataManager::Settings()->SwitchUseTimer();
    // Before the events arrive the tower stands at level 0; the roadmap path is laid out at the start, at
    // its first level.
    struct Case {
        E_SudokuType type;
        const char* caption;
    };
    const Case cases[] = {
        {E_SudokuType::win_streak_event, "Level 1"},
        {E_SudokuType::roadmap_event, "Level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SavedGameState game;
        game.sudokuType = c.type;
        game.sudokuDifficulty = E_SudokuDifficulty::medium;
        DataManager::SudokuSavedData()->SaveGameData(game);
        // Both cases expect the same caption, so without this refresh the second could pass on the
        // text left by the first.
        element->UpdateButtonData();
        EXPECT_EQ(element->_infoText->text(), c.caption);
    }
}

TEST_F(EventLevelLabelsTest, TheCaptionsClockStandsJustBeforeItsText) {
    StartApp();
    if (!DataManager::Settings()->UseTimer()) DataManager::Settings()->SwitchUseTimer();
    platform::GameObject* button = Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton");
    auto* element = button->GetComponent<ContinueGameButtonElement>();
    SavedGameState game;
    game.sudokuType = E_SudokuType::normal;
    game.sudokuDifficulty = E_SudokuDifficulty::easy;
    game.gameTime = 75;
    DataManager::SudokuSavedData()->SaveGameData(game);
    element->UpdateButtonData();
    const platform::RectTransform& caption = element->_infoText->rectTransform();
    // Half the rendered width is taken off the text's middle to get its left edge: with the
    // caption at x 0 and a text 200 wide that is 0 + 30 - 100 = -70. The clock's right edge must
    // then lie above -100 and no further right than -70. Comparing the two positions directly
    // relies on the caption and the clock sharing a parent and anchors.
    const float textLeft = caption.anchoredPosition().x + 30 - element->_infoText->renderedSize().x / 2;
    const platform::RectTransform& clock = element->_timerIconObject->rectTransform();
    const float clockRight = clock.anchoredPosition().x + clock.sizeDelta().x / 2;
    EXPECT_LE(clockRight, textLeft);
    EXPECT_GT(clockRight, textLeft - 30) << "the clock stands beside the text, not at the button's edge";
}

TEST_F(EventLevelLabelsTest, TheInfoBarOfAWinStreakGameShowsItsTowerLevel) {
    StartApp();
    // The 0 passed here reads "Level 1" in the label, which counts from one. WaitForBoard asserts
    // that the screen is open, so it has to follow ShowScreen.
    game()->CreateWinStreakSudokuBoard(0);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    WaitForBoard();
    EXPECT_EQ(screen()->boardInfoManager->_difficultyLabel->text(), "Level 1");
}

}  // namespace
}  // namespace gridlark

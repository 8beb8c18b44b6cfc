// The dashboard centre's main-button group is two buttons high while a saved game waits beside the
// new-game button, one button high otherwise; the new-game button keeps its place either way.
#include <gtest/gtest.h>

#include "engine/SudokuSavedDataSO.h"
#include "menus/MainUICenterGroupAligner.h"
#include "platform/core/RectTransform.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

class MainUICenterGroupAlignerTest : public GameScreenFixture {
  protected:
    float GroupHeight() {
        return Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons")->rectTransform().sizeDelta().y;
    }
    platform::Vector2 NewGameAt() { return app().ScreenCenterOf(Find(kNewGameButton)); }
};

TEST_F(MainUICenterGroupAlignerTest, TheGroupFitsTheButtonsItShows) {
    StartApp();
    EXPECT_EQ(GroupHeight(), MainUICenterGroupAligner::kOneButtonHeight)
        << "a fresh player has no saved game";
    const platform::Vector2 alone = NewGameAt();
    StartNewGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Back")));
    app().RunFrames(3);
    ASSERT_TRUE(DataManager::SudokuSavedData()->IsSavedGameInProgress());
    EXPECT_EQ(GroupHeight(), MainUICenterGroupAligner::kTwoButtonsHeight);
    EXPECT_TRUE(
        Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")->activeInHierarchy());
    EXPECT_NEAR(NewGameAt().y, alone.y, 1) << "the continue button comes above it";
}

}  // namespace
}  // namespace gridlark::testing

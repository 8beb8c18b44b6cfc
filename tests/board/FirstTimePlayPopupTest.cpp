/*
 * Checks when the first tap on the dashboard's new-game button brings up a question instead of the
 * new-game menu. The tests tap the real buttons, let the app run a moment, then ask ScreensManager
 * which screen the player is at. One path answers "played before", one takes the lesson, and
 * putting the question off leaves it due. A parameterized suite gives the player a history first
 * and expects the menu at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/FirstTimePlayPopupController.h"
#include "board/GameScreenFixture.h"
#include "board/HowToPlayScreenController.h"
#include "board/NewGameWithProgressScreenController.h"
#include "engine/NewGameSO.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/ui/Text.h"
#include "services/StatisticsData.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

class FirstTimePlayPopupTest : public testing::GameScreenFixture {
  protected:
    FirstTimePlayPopupController* Popup() {
        return ScreensManager::Instance->GetScreen<FirstTimePlayPopupController>(
            E_ScreenName::Popup_FirstTimePlay);
    }
    bool MenuOpen() { return ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::NewGameWithProgress); }
    bool PopupOpen() { return ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Popup_FirstTimePlay); }
    // Stands in for the base fixture's TapNewGame, which answers the question itself and would
    // hide what is tested here. The return type is void because ASSERT_TRUE needs it.
    void TapDashboardNewGame() {
        ASSERT_TRUE(app().Click(Find(kNewGameButton)));
        app().Advance(0.3);
    }
    void Answer(const std::string& p_button) {
        ASSERT_TRUE(app().Click(Find(kFirstTimePlayCard + p_button)));
        app().Advance(0.3);
    }
};

TEST_F(FirstTimePlayPopupTest, ANewPlayerIsAskedOnceAndPlayedBeforeGoesOnToTheMenu) {
    StartApp();
    TapDashboardNewGame();
    ASSERT_TRUE(PopupOpen()) << "the question comes before the menu";
    // The menu must not even wait in the queue behind the question, as putting the question off
    // would then bring it up unanswered.
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::NewGameWithProgress));
    EXPECT_EQ(Find(kFirstTimePlayCard + "Title")->GetComponent<platform::Text>()->text(), "New to Sudoku?");
    EXPECT_EQ(Find(kFirstTimePlayCard + "PlayedBefore/Label")->GetComponent<platform::Text>()->text(),
              "I have played before");

    // The back key puts the question off; it is not an answer.
    app().PressBack();
    app().Advance(0.3);
    EXPECT_FALSE(PopupOpen());
    TapDashboardNewGame();
    ASSERT_TRUE(PopupOpen()) << "asked again until answered";

    Answer("PlayedBefore");
    EXPECT_FALSE(PopupOpen());
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(DataManager::NewGameSO()->CurrentPositionType(), E_NewGamePositionType::dashboard)
        << "the menu grows out of the dashboard's button";
    app().PressBack();
    app().Advance(0.5);

    // The answer outlives the run, though no board was ever started.
    RestartApp();
    TapDashboardNewGame();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(MenuOpen());
}

TEST_F(FirstTimePlayPopupTest, LearnToPlayOpensTheLessonAndTheQuestionStaysAnswered) {
    StartApp();
    TapDashboardNewGame();
    Answer("LearnToPlay");
    auto* lesson = ScreensManager::Instance->GetScreen<HowToPlayScreenController>(E_ScreenName::HowToPlay);
    ASSERT_TRUE(lesson->IsScreenOpen());
    EXPECT_FALSE(Popup()->IsScreenOpen());
    EXPECT_EQ(lesson->CurrentStep(), 0);
    lesson->SkipButton();
    app().Advance(0.5);
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    TapDashboardNewGame();
    EXPECT_TRUE(MenuOpen()) << "no question after the lesson";
}

// What a player has done before the first tap on New Game.
struct History {
    // Becomes the last part of the test's name, so it must be unique and free of spaces.
    const char* name;
    // Kept as a function because the suite's values are made before an app exists; the test calls
    // it after StartApp.
    std::function<void()> done;
};

class FirstTimePlayHistoryTest : public FirstTimePlayPopupTest,
                                 public ::testing::WithParamInterface<History> {};

TEST_P(FirstTimePlayHistoryTest, NoQuestionForAPlayerWhoPlayedOrSawTheLesson) {
    StartApp();
    // Shows that the question was still due at the start, so its absence later comes from the
    // history.
    ASSERT_TRUE(FirstTimePlayPopupController::IsDue());
    GetParam().done();
    app().Advance(1);
    // Needed for the history that opens the lesson, which would otherwise still be open when New
    // Game is tapped.
    ScreensManager::Instance->CloseQueuedScreens(1);
    app().Advance(0.5);
    TapDashboardNewGame();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(MenuOpen());
}

// Takes a pointer to a member so that one helper can set either counter. It writes to the last
// entry of the statistics list, which must not be empty.
void CountOne(int32_t StatisticsData::*p_count) {
    DataManager::UserProgress()->StatisticsDataList().back().get()->*p_count = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Players, FirstTimePlayHistoryTest,
    ::testing::Values(History{"BoardStarted", [] { CountOne(&StatisticsData::gamesStarted); }},
                      History{"BoardWon", [] { CountOne(&StatisticsData::gamesWon); }},
                      History{"LessonOpenedElsewhere",
                              [] { ScreensManager::Instance->ShowScreen(E_ScreenName::HowToPlay); }}),
    [](const auto& p_info) { return std::string(p_info.param.name); });

}  // namespace
}  // namespace gridlark

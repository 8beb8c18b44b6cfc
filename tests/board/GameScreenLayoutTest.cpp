// The game screen's sections and the dashboard's at phone and tablet sizes: every one on screen, none
// over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameScreenFixture.h"
#include "board/NewGameWithProgressScreenController.h"
#include "engine/GameResultSO.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "menus/ResourcesSliderManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "support/ScreenBox.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

struct ScreenSize {
    int width, height;
};

using testing::ScreenBox;

class LayoutFixture : public testing::GameScreenFixture {
  protected:
    using GameScreenFixture::GameScreenFixture;

    ScreenBox BoxOf(const std::string& p_path) {
        return testing::ScreenBoxOf(Find("MasterCanvas/SafeArea/" + p_path));
    }
    // The play area's sections of the open game screen lie on a screen of the size, one under another.
    void ExpectThePlayAreaOnScreen(ScreenSize p_size) {
        const std::string area = "Screens/GameScreen/Content/SafeArea/";
        const std::vector<std::string> sections = {"InfoBar", "BoardGroup", "BoardGroup/BottomBar",
                                                   "ActionButtons", "Numbers"};
        std::vector<ScreenBox> boxes;
        for (const std::string& section : sections) {
            const ScreenBox box = BoxOf(area + section);
            EXPECT_GE(box.left, -1) << section;
            EXPECT_GE(box.top, -1) << section;
            EXPECT_LE(box.right, p_size.width + 1) << section;
            EXPECT_LE(box.bottom, p_size.height + 1) << section;
            boxes.push_back(box);
        }
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_LE(boxes[i - 1].bottom, boxes[i].top + 1)
                << sections[i - 1] << " runs into " << sections[i];
        // The score and streak lines under the info bar stay above the board.
        for (const char* line : {"InfoBar/Score", "InfoBar/Streak"})
            EXPECT_LE(BoxOf(area + line).bottom, boxes[1].top + 1) << line;
    }
    // A saved game makes a new-game menu its tallest, with its restart row.
    void ToTheDashboardWithASavedGame() {
        StartApp();
        StartNewGame();
        app().PressBack();
        app().Advance(0.5);
    }
    inline static const std::vector<std::string> kDifficultyRows = {
        "Column/Difficulties/easy", "Column/Difficulties/medium", "Column/Difficulties/hard",
        "Column/Difficulties/expert"};
    // A new-game menu's open column lies on a screen of the given height and holds its rows, top to
    // bottom, the menu's own new-game button last.
    void ExpectTheMenuColumnOnScreen(const std::string& p_menu, std::vector<std::string> p_rows,
                                     int p_height) {
        const ScreenBox column = BoxOf(p_menu + "Column");
        EXPECT_GE(column.top, 0);
        EXPECT_LE(column.bottom, p_height);
        float above = column.top;
        p_rows.insert(p_rows.end(), {"Column/Restart", "NewGameButton"});
        for (const std::string& row : p_rows) {
            const ScreenBox box = BoxOf(p_menu + row);
            EXPECT_LE(above, box.top + 1) << row;
            EXPECT_LE(box.bottom, column.bottom + 1) << row;
            EXPECT_GE(box.left, column.left - 1) << row;
            EXPECT_LE(box.right, column.right + 1) << row;
            above = box.bottom;
        }
    }
};

class GameScreenLayoutTest : public LayoutFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    GameScreenLayoutTest() : LayoutFixture(true, GetParam().width, GetParam().height) {}

    // A picture of the screen for a person to look at, named by the screen's size.
    void Shoot(const std::string& p_name) {
        app().engine().MarkDirty();
        app().Screenshot(testing::ScreenshotPath(p_name + "-" + std::to_string(GetParam().width) + "x" +
                                                 std::to_string(GetParam().height) + ".png")
                             .string());
    }
};

TEST_P(GameScreenLayoutTest, EverySectionIsOnScreenAndNoneCoversAnother) {
    StartApp();
    StartNewGame();
    app().Advance(1);
    ExpectThePlayAreaOnScreen(GetParam());
    Shoot("game");
}

// A desktop window resized during a game, from a phone's shape to a tablet's and back.
class GameScreenResizeTest : public LayoutFixture {
  protected:
    GameScreenResizeTest() : LayoutFixture(false, 540, 960) {}
};

TEST_F(GameScreenResizeTest, AResizedWindowFitsThePlayAreaAgain) {
    StartApp();
    StartNewGame();
    app().Advance(1);
    for (const ScreenSize size : {ScreenSize{768, 1024}, ScreenSize{540, 1170}, ScreenSize{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app().Resize(size.width, size.height);
        app().Advance(0.1);
        ExpectThePlayAreaOnScreen(size);
    }
}

TEST_P(GameScreenLayoutTest, TheDashboardsButtonsLeaveItsHeroFree) {
    StartApp();
    StartNewGame();
    const platform::Vector2Int cell = FirstEmptyCell();
    TapCell(cell.x, cell.y);
    TapNumber(Data(cell.x, cell.y)->correctNumber);
    app().PressBack();  // to the dashboard, with the game saved
    app().Advance(1);
    ASSERT_TRUE(
        Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")->activeInHierarchy());
    const ScreenBox hero = BoxOf("DashboardCenter/Experience");
    const ScreenBox continueButton = BoxOf("DashboardCenter/MainButtons/ContinueButton");
    const ScreenBox newGame = BoxOf("DashboardCenter/MainButtons/NewGameButton");
    EXPECT_LE(hero.bottom, continueButton.top);
    EXPECT_LE(continueButton.bottom, newGame.top);
    EXPECT_LE(newGame.bottom, GetParam().height);
}

TEST_P(GameScreenLayoutTest, ThePauseDialogsTitleStandsClearOfItsButtons) {
    StartApp();
    StartNewGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
    app().Advance(0.5);
    const std::string card = "Screens/BackPauseGameScreen/Content/Card/";
    const ScreenBox badge = BoxOf(card + "Badge");
    const ScreenBox title = BoxOf(card + "Title");
    const ScreenBox resume = BoxOf(card + "Continue");
    const ScreenBox home = BoxOf(card + "Home");
    const ScreenBox lesson = BoxOf(card + "HowToPlay");
    EXPECT_LE(badge.bottom, title.top);
    EXPECT_LT(title.bottom, resume.top);
    EXPECT_LE(resume.bottom, home.top);
    EXPECT_LE(home.bottom, lesson.top);
    EXPECT_LE(lesson.bottom, BoxOf(card.substr(0, card.size() - 1)).bottom);
}

TEST_P(GameScreenLayoutTest, TheNewGameMenuStaysOnScreenWithItsRowsApart) {
    ToTheDashboardWithASavedGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton")));
    app().Advance(0.5);
    const std::string menu = "Screens/NewGameMenu/Content/Menu/Anchor/";
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "with the simple difficulty" : "without the simple difficulty");
        if (simple) {
            ScreensManager::Instance
                ->GetScreen<NewGameWithProgressScreenController>(E_ScreenName::NewGameWithProgress)
                ->Unfold(true);
            app().Advance(0.2);
        }
        std::vector<std::string> rows = kDifficultyRows;
        if (simple) rows.insert(rows.begin(), "Column/simple");
        ExpectTheMenuColumnOnScreen(menu, rows, GetParam().height);
        Shoot(simple ? "new-game-menu-simple" : "new-game-menu");
    }
}

TEST_P(GameScreenLayoutTest, ThePlainNewGameMenuStaysOnScreenWithItsRowsApart) {
    ToTheDashboardWithASavedGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/DevToolsButton")));
    ASSERT_TRUE(app().Click(
        Find("MasterCanvas/SafeArea/DevTools/Panel/Card/Scroll/Content/Screens/PlainNewGameMenu")));
    app().Advance(0.5);
    ExpectTheMenuColumnOnScreen("Screens/PlainNewGameMenu/Content/Menu/Anchor/", kDifficultyRows,
                                GetParam().height);
    Shoot("plain-new-game-menu");
}

TEST_P(GameScreenLayoutTest, TheFirstTimeQuestionAndTheCoinCounterFitTheScreen) {
    StartApp();
    ASSERT_TRUE(app().Click(Find(kNewGameButton)));
    app().Advance(0.5);
    const std::string card = "Screens/FirstTimePlayPopup/Content/Card";
    const ScreenBox frame = BoxOf(card);
    EXPECT_GE(frame.left, 0);
    EXPECT_GE(frame.top, 0);
    EXPECT_LE(frame.right, GetParam().width);
    EXPECT_LE(frame.bottom, GetParam().height);
    float above = frame.top;
    for (const char* part : {"/Badge", "/Title", "/Message", "/LearnToPlay", "/PlayedBefore"}) {
        const ScreenBox box = BoxOf(card + part);
        EXPECT_LE(above, box.top + 1) << part;
        EXPECT_GE(box.left, frame.left) << part;
        EXPECT_LE(box.right, frame.right) << part;
        EXPECT_LE(box.bottom, frame.bottom) << part;
        above = box.bottom;
    }
    Shoot("first-time-play");

    ScreensManager::Instance->CloseCurrentScreen();
    DataManager::UserInventory()->SetCoinsValue(1234567);
    platform::RectTransform* icon = nullptr;
    ResourcesSliderManager::Instance->ShowCoinsSlider(5, icon);
    app().Advance(1.5);
    const ScreenBox counter = BoxOf("CoinsSlider/Frame/Pivot/Coins");
    EXPECT_GE(counter.left, 0);
    EXPECT_LE(counter.right, GetParam().width);
    EXPECT_GE(counter.top, BoxOf("TopBar").bottom - 1) << "under the top bar";
    const ScreenBox coin = BoxOf("CoinsSlider/Frame/Pivot/Coins/Coin");
    EXPECT_GE(coin.left, counter.left);
    EXPECT_LE(coin.right, counter.right);
    Shoot("coins-slider");
}

TEST_P(GameScreenLayoutTest, TheLessonsBoardAndPadFitUnderItsHeader) {
    StartApp();
    StartNewGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
    app().Advance(0.3);
    ASSERT_TRUE(
        app().Click(Find("MasterCanvas/SafeArea/Screens/BackPauseGameScreen/Content/Card/HowToPlay")));
    app().Advance(0.8);
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/HowToPlay/Content/Lesson/TapThisCell")));
    app().Advance(0.5);
    const std::string lesson = "Screens/HowToPlay/Content/";
    const ScreenBox rule = BoxOf(lesson + "Rule");
    EXPECT_LE(BoxOf(lesson + "Title").bottom, rule.top);
    const ScreenBox board = BoxOf(lesson + "Lesson/Board/Card");
    EXPECT_LE(rule.bottom, board.top);
    EXPECT_LE(board.bottom, BoxOf(lesson + "Lesson/Board/Number_1").top);
    for (const char* part : {"Skip", "Lesson/Board/Card", "Lesson/Board/Number_1", "Lesson/Board/Number_9",
                             "Lesson/TapFirstNumber/Bubble", "Lesson/InputNumbers/Bubble"}) {
        const ScreenBox box = BoxOf(lesson + part);
        EXPECT_GE(box.left, 0) << part;
        EXPECT_GE(box.top, 0) << part;
        EXPECT_LE(box.right, GetParam().width) << part;
        EXPECT_LE(box.bottom, GetParam().height) << part;
    }
    Shoot("how-to-play");
}

TEST_P(GameScreenLayoutTest, TheResultScreensSectionsStandInOrderOnScreen) {
    StartApp();
    OpenTheResultOfAChapterGame();
    const std::string result = "Screens/ResultScreen/Content/Design/Result/";
    // Top to bottom; each one below the one before it and inside the screen.
    const std::vector<std::string> column = {"GoodJob",        "ExperienceSun",       "Statistics",
                                             "GamesCompleted", "MotivationalMessage", "ButtonsSlot",
                                             "BottomSlot"};
    ScreenBox above{0, 0, 0, 0};
    for (const std::string& section : column) {
        const ScreenBox box = BoxOf(result + section);
        EXPECT_GE(box.left, -1) << section;
        EXPECT_LE(box.right, GetParam().width + 1) << section;
        EXPECT_GE(box.top, above.bottom - 1) << section << " runs into the section above";
        EXPECT_LE(box.bottom, GetParam().height + 1) << section;
        above = box;
    }
    EXPECT_LE(BoxOf(result + "Coins").bottom, BoxOf(result + "GoodJob").top) << "the coin counter";
    const ScreenBox stats = BoxOf(result + "Statistics");
    for (const char* row : {"Difficulty", "Experience", "Time"})
        EXPECT_LE(BoxOf(result + "Statistics/" + row).bottom, stats.bottom + 1) << row;
    Shoot("result");
}

// A first roadmap win with the shop at hand: the level heading, the coins with the shop button and the
// proceed button alone, each on screen and apart.
TEST_P(GameScreenLayoutTest, TheProceedButtonAndAnEventHeadingStandApartOnScreen) {
    ScreenCatalog::Register(E_ScreenName::Shop, [](platform::GameObject* p_parent) {
        return BuildPlainScreen(p_parent, E_ScreenName::Shop, E_ScreenType::Full);
    });
    StartApp();
    DataManager::Tutorial()->currentTutorialStep = 1;  // the daily challenge introduction is due
    ShowResult([](GameResultSO& p_result) {
        p_result.sudokuType = E_SudokuType::roadmap_event;
        p_result.sudokuDifficulty = E_SudokuDifficulty::hard;
        p_result.roadmapLevel = 128;
        p_result.currentCoins = 1234567;
        p_result.earnedExperience = 90;
        p_result.chapterProgressGamesTarget = 5;
        p_result.gamesCompleted = 2;
    });
    app().Advance(9);
    const std::string at = "Screens/ResultScreen/Content/Design/Result/";
    const std::vector<std::string> parts = {"GoodJob", "Coins", "Shop", "ButtonsSlot/Buttons/Proceed/Button"};
    std::vector<ScreenBox> boxes;
    for (const std::string& part : parts) {
        ASSERT_TRUE(Find("MasterCanvas/SafeArea/" + at + part)->activeInHierarchy()) << part;
        const ScreenBox box = BoxOf(at + part);
        EXPECT_GE(box.left, -1) << part;
        EXPECT_GE(box.top, -1) << part;
        EXPECT_LE(box.right, GetParam().width + 1) << part;
        EXPECT_LE(box.bottom, GetParam().height + 1) << part;
        boxes.push_back(box);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << parts[i] << " covers " << parts[j];
    Shoot("result-proceed");
    ScreenCatalog::Clear();
}

TEST_P(GameScreenLayoutTest, TheGameOverCardHoldsItsButtonsOnScreen) {
    StartApp();
    StartNewGame();
    MakeMistakes(3);
    app().Advance(0.5);
    const std::string card = "Screens/GameOverScreen/Content/Card";
    const ScreenBox frame = BoxOf(card);
    EXPECT_GE(frame.top, -1);
    EXPECT_LE(frame.bottom, GetParam().height + 1);
    ScreenBox above = BoxOf(card + "/Message");
    for (const char* button : {"CoinsChance", "AdChance", "NewGame"}) {
        const ScreenBox box = BoxOf(card + "/" + button);
        EXPECT_GE(box.top, above.bottom - 1) << button;
        EXPECT_GE(box.left, frame.left) << button;
        EXPECT_LE(box.right, frame.right) << button;
        above = box;
    }
    EXPECT_LE(above.bottom, frame.bottom) << "the last button inside the card";
    Shoot("gameover");
}

TEST_P(GameScreenLayoutTest, TheTopBarsButtonsStandApartEvenWithALongBalance) {
    StartApp();
    DataManager::UserInventory()->SetCoinsValue(1234567);
    StartNewGame();
    app().Advance(2);  // the balance has rolled to its value
    const std::vector<std::string> parts = {"Back", "Logo", "Coins", "Pause"};
    std::vector<ScreenBox> boxes;
    for (const std::string& part : parts) {
        ASSERT_TRUE(Find("MasterCanvas/SafeArea/TopBar/" + part)->activeInHierarchy()) << part;
        boxes.push_back(BoxOf("TopBar/" + part));
        EXPECT_GE(boxes.back().left, -1) << part;
        EXPECT_LE(boxes.back().right, GetParam().width + 1) << part;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << parts[i] << " covers " << parts[j];
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, GameScreenLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1170}, ScreenSize{768, 1024},
                                           ScreenSize{1536, 2048}),
                         [](const auto& p_info) {
                             return std::to_string(p_info.param.width) + "x" +
                                    std::to_string(p_info.param.height);
                         });

}  // namespace
}  // namespace gridlark

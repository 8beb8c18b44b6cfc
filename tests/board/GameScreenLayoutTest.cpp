// The game screen's sections and the dashboard's at phone and tablet sizes: every one on screen, none
// over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/GameScreenFixture.h"
#include "board/NewGameWithProgressScreenController.h"
#include "engine/GameResultSO.h"
#include "foundation/GameManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/SettingsSO.h"
#include "menus/ResourcesSliderManager.h"
#include "platform/core/RectTransform.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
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
    // The part of the window the game is drawn in: all of a portrait window, a centred column of the
    // shape of an upright tablet in a wider one.
    static ScreenBox Column(ScreenSize p_size) {
        const float width = std::min(float(p_size.width), float(p_size.height) * 0.75f);
        const float left = std::floor((float(p_size.width) - width) / 2);
        return {left, 0, left + width, float(p_size.height)};
    }
    // Every booster's button shown, side by side over the board's width.
    void ExpectEveryActionButtonOverTheBoard() {
        const std::string bar = "Screens/GameScreen/Content/SafeArea/ActionButtons/ActionBar/";
        const ScreenBox board = BoxOf("Screens/GameScreen/Content/SafeArea/BoardGroup");
        std::vector<ScreenBox> buttons;
        for (const char* button : {"Undo", "Erase", "Notes", "MagicNotes", "Hint", "Bomb", "MegaBomb"}) {
            ASSERT_TRUE(Find("MasterCanvas/SafeArea/" + bar + button)->activeInHierarchy()) << button;
            buttons.push_back(BoxOf(bar + button));
            ExpectInside(buttons.back(), {board.left, 0, board.right, 1e6f}, button);
            if (buttons.size() > 1) {
                EXPECT_LE((buttons.end() - 2)->right, buttons.back().left + 1) << button;
            }
        }
    }
    static void ExpectInside(const ScreenBox& p_box, const ScreenBox& p_bounds, const std::string& p_what) {
        EXPECT_GE(p_box.left, p_bounds.left - 1) << p_what;
        EXPECT_GE(p_box.top, p_bounds.top - 1) << p_what;
        EXPECT_LE(p_box.right, p_bounds.right + 1) << p_what;
        EXPECT_LE(p_box.bottom, p_bounds.bottom + 1) << p_what;
    }
    // The play area's sections of the open game screen lie on a screen of the size, one under another,
    // the board across most of the width, with no empty band between the top bar and the room kept for
    // the banner taller than the smallest section.
    void ExpectThePlayAreaOnScreen(ScreenSize p_size) {
        const std::string area = "Screens/GameScreen/Content/SafeArea";
        const std::vector<std::string> sections = {"InfoBar", "BoardGroup", "BoardGroup/BottomBar",
                                                   "ActionButtons", "Numbers"};
        const ScreenBox column = Column(p_size);
        std::vector<ScreenBox> boxes;
        for (const std::string& section : sections) {
            boxes.push_back(BoxOf(area + "/" + section));
            ExpectInside(boxes.back(), column, section);
        }
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_LE(boxes[i - 1].bottom, boxes[i].top + 1)
                << sections[i - 1] << " runs into " << sections[i];
        // The score and streak lines under the info bar stay above the board.
        float infoBottom = boxes[0].bottom;
        for (const char* line : {"InfoBar/Score", "InfoBar/Streak"}) {
            infoBottom = std::max(infoBottom, BoxOf(area + "/" + line).bottom);
            EXPECT_LE(BoxOf(area + "/" + line).bottom, boxes[1].top + 1) << line;
        }
        const ScreenBox& board = boxes[1];
        EXPECT_GE(board.right - board.left, 0.55f * (column.right - column.left)) << "the board's width";
        EXPECT_NEAR(board.left - column.left, column.right - board.right, 2) << "the board is centred";
        const float smallest = std::min(
            {infoBottom - boxes[0].top, boxes[3].bottom - boxes[3].top, boxes[4].bottom - boxes[4].top});
        const std::vector<std::pair<const char*, float>> bands = {
            {"under the top bar", boxes[0].top - BoxOf("TopBar").bottom},
            {"above the board", board.top - infoBottom},
            {"above the action bar", boxes[3].top - boxes[2].bottom},
            {"above the number pad", boxes[4].top - boxes[3].bottom},
            {"under the number pad", BoxOf(area).bottom - boxes[4].bottom}};
        for (const auto& [where, band] : bands) EXPECT_LE(band, smallest) << "the empty band " << where;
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
    for (const ScreenSize size : {ScreenSize{768, 1024}, ScreenSize{540, 1170}, ScreenSize{1024, 768},
                                  ScreenSize{800, 600}, ScreenSize{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app().Resize(size.width, size.height);
        app().Advance(0.1);
        ExpectThePlayAreaOnScreen(size);
    }
}

TEST_F(GameScreenResizeTest, AResizedWindowFitsTheDashboardAgain) {
    StartApp();
    StartNewGame();
    app().PressBack();  // to the dashboard, with the continue button
    app().Advance(1);
    for (const ScreenSize size : {ScreenSize{1024, 768}, ScreenSize{400, 900}, ScreenSize{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app().Resize(size.width, size.height);
        app().Advance(0.1);
        const ScreenBox hero = BoxOf("DashboardCenter/Experience");
        const ScreenBox continueButton = BoxOf("DashboardCenter/MainButtons/ContinueButton");
        const ScreenBox newGame = BoxOf("DashboardCenter/MainButtons/NewGameButton");
        EXPECT_LE(hero.bottom, continueButton.top);
        EXPECT_LE(continueButton.bottom, newGame.top);
        ExpectInside(continueButton, Column(size), "the continue button");
        ExpectInside(newGame, Column(size), "the new-game button");
        EXPECT_LE(newGame.bottom, BoxOf("BottomMenu").top + 1) << "above the bottom menu";
    }
}

// The frame drawn right after a resize already shows the dashboard laid out for the new size.
TEST_F(GameScreenResizeTest, TheDashboardIsLaidOutInTheFrameOfTheResize) {
    StartApp();
    const std::vector<std::string> parts = {"DashboardCenter/MainButtons/NewGameButton",
                                            "DashboardCenter/DailyChallengeBox",
                                            "DashboardCenter/Experience"};
    for (const ScreenSize size : {ScreenSize{1024, 768}, ScreenSize{540, 1170}, ScreenSize{768, 1024}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app().Resize(size.width, size.height);
        app().RunFrames(1);
        std::vector<ScreenBox> first;
        for (const std::string& part : parts) first.push_back(BoxOf(part));
        app().Advance(0.5);
        for (size_t i = 0; i < parts.size(); ++i) {
            const ScreenBox settled = BoxOf(parts[i]);
            EXPECT_NEAR(first[i].top, settled.top, 0.5f) << parts[i];
            EXPECT_NEAR(first[i].left, settled.left, 0.5f) << parts[i];
            EXPECT_NEAR(first[i].right, settled.right, 0.5f) << parts[i];
        }
    }
}

// The first dashboard is fitted to its column, even though it is built before the window's shape is
// known: the new-game button keeps its share of the column's width.
TEST_P(GameScreenLayoutTest, TheFirstDashboardFillsItsColumn) {
    StartApp();
    const ScreenBox column = Column(GetParam());
    const ScreenBox newGame = BoxOf("DashboardCenter/MainButtons/NewGameButton");
    ExpectInside(newGame, column, "the new-game button");
    EXPECT_GE(newGame.right - newGame.left, 0.5f * (column.right - column.left));
}

// The settings page's scroll view reaches down to the bottom menu while it shows, and to the bottom of
// the screen while it does not, on the dashboard and over a game; scrolled to its end it shows its last
// row whole.
TEST_P(GameScreenLayoutTest, TheSettingsPageReachesDownToWhatLiesUnderIt) {
    StartApp();
    const std::string page = "Screens/SettingsScreen/Content/Body/Scroll";
    for (const bool overGame : {false, true}) {
        SCOPED_TRACE(overGame ? "over a game" : "on the dashboard");
        if (overGame) StartNewGame();
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Settings")));
        app().Advance(0.5);
        platform::GameObject* menu = Find("MasterCanvas/SafeArea/BottomMenu");
        const float floor = menu->activeInHierarchy() ? BoxOf("BottomMenu").top : float(GetParam().height);
        EXPECT_NEAR(BoxOf(page).bottom, floor, 1.5f);
        Find("MasterCanvas/SafeArea/" + page)
            ->GetComponent<platform::ScrollRect>()
            ->SetVerticalNormalizedPosition(0);
        app().RunFrames(2);
        const ScreenBox footer = BoxOf(page + "/Content/Footer");
        EXPECT_LE(footer.bottom, BoxOf(page).bottom + 1) << "the last row shows whole";
        EXPECT_GE(footer.top, BoxOf(page).top - 1);
        if (overGame) Shoot("settings-over-a-game");
        app().PressBack();
        app().Advance(0.5);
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

// Everything the dashboard can show around its hero at once, each apart from the others: the event
// buttons, the streak counter and the roadmap box come up together only with their events running, so
// they are shown here by hand.
TEST_P(GameScreenLayoutTest, TheDashboardsSideButtonsAndBoxesStandApart) {
    StartApp();
    DataManager::Tutorial()->currentTutorialStep = 2;  // the daily challenge box shows
    app().Advance(1);
    const std::vector<std::string> shownByHand = {"EventsSidebar/WinStreakSidebar/Button",
                                                  "EventsSidebar/DailyGiftSidebar/Button",
                                                  "DailyStreakButton", "RoadmapBox/Box", "DailyChallengeBox"};
    for (const std::string& part : shownByHand)
        Find("MasterCanvas/SafeArea/DashboardCenter/" + part)->SetActive(true);
    app().RunFrames(2);
    std::vector<std::string> parts = shownByHand;
    parts.insert(parts.end(), {"Emblem", "Title", "Experience", "MainButtons/NewGameButton"});
    std::vector<ScreenBox> boxes;
    for (const std::string& part : parts) {
        boxes.push_back(BoxOf("DashboardCenter/" + part));
        ExpectInside(boxes.back(), Column(GetParam()), part);
    }
    // And clear of the top bar's buttons (tablets' bar is taller than its buttons).
    for (const char* button : {"TopBar/Coins", "TopBar/Settings", "TopBar/Profile/Avatar"})
        if (Find("MasterCanvas/SafeArea/" + std::string(button))->activeInHierarchy()) {
            parts.push_back(button);
            boxes.push_back(BoxOf(button));
        }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << parts[i] << " and " << parts[j];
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
    // The bunting hangs from its ropes inside the screen.
    struct Garland {
        const char* name;
        const char *first, *last;  // its end flags
    };
    for (const Garland g : {Garland{"Garland0", "/Flag0", "/Flag14"}, Garland{"Garland1", "/Flag0", "/Flag6"},
                            Garland{"Garland2", "/Flag7", "/Flag14"}}) {
        const std::string at = "Screens/ResultScreen/Content/Design/" + std::string(g.name);
        const ScreenBox rope = BoxOf(at + "/Rope");
        for (const char* flag : {g.first, g.last}) {
            const ScreenBox box = BoxOf(at + flag);
            ExpectInside(box, Column(GetParam()), g.name + std::string(flag));
            EXPECT_GE(box.top, rope.top) << g.name << flag << " hangs under its rope";
        }
    }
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
    // The chapter is not complete: its gift rests at the card's end, inside the card, clear of the bar.
    const std::string card = at + "GamesCompleted";
    const ScreenBox frame = BoxOf(card);
    for (const char* part : {"/GiftBox/Box", "/GiftBox/Lid", "/BarTrack"})
        ExpectInside(BoxOf(card + part), frame, part);
    EXPECT_FALSE(BoxOf(card + "/BarTrack").Overlaps(BoxOf(card + "/GiftBox/Box")))
        << "the bar runs into the gift";
    Shoot("result-proceed");
    ScreenCatalog::Clear();
}

// The introductions over a board point at the top bar's shop button and at the bomb button, near the
// screen's edges; their cards stay inside the screen. With every booster shown (bombs unlocked, magic
// notes on, a developer build's mega bomb) the action bar's buttons stay over the board, apart.
TEST_P(GameScreenLayoutTest, TheIntroductionCardsAndEveryActionButtonStayOnScreen) {
    ScreenCatalog::Register(E_ScreenName::Shop, [](platform::GameObject* p_parent) {
        return BuildPlainScreen(p_parent, E_ScreenName::Shop, E_ScreenType::Full);
    });
    StartApp();
    GameManager::Instance->gameEnvironmentType = E_GameEnvironment::Development;
    DataManager::Settings()->SwitchMagicNote();
    ASSERT_TRUE(DataManager::Settings()->MagicNote());
    const std::string elements = "Screens/TutorialScreen/Content/Elements/";
    struct Case {
        int32_t step;
        const char* view;
    };
    for (const Case c : {Case{2, "RemoveAds"}, Case{6, "BombIntroduction"}}) {
        SCOPED_TRACE(c.view);
        DataManager::Tutorial()->currentTutorialStep = c.step;
        DataManager::Tutorial()->tutorialsCompletedList = {0, 1, 3, 4, 5};  // only the two are due
        StartNewGame();
        app().Advance(0.5);
        ASSERT_TRUE(Find("MasterCanvas/SafeArea/" + elements + c.view)->activeInHierarchy());
        ExpectInside(BoxOf(elements + c.view + "/Card"), Column(GetParam()), "the card");
        if (c.step == 6) ExpectEveryActionButtonOverTheBoard();
        Shoot(std::string("introduction-") + c.view);
        // Read, and home with the game saved.
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/" + elements + c.view + "/Card/Button")));
        app().Advance(0.5);
        app().PressBack();
        app().Advance(1);
    }
    ScreenCatalog::Clear();
}

// The price badges of the boosters show their coin beside the price, not over its first digit.
TEST_P(GameScreenLayoutTest, ThePriceBadgesKeepTheirCoinBesideThePrice) {
    StartApp();
    DataManager::Settings()->SwitchMagicNote();
    DataManager::UserInventory()->SetHintsValue(0);
    DataManager::UserInventory()->SetMagicNotesValue(0);
    StartNewGame();
    const std::string bar = "Screens/GameScreen/Content/SafeArea/ActionButtons/ActionBar/";
    for (const char* button : {"Hint", "MagicNotes"}) {
        const std::string badge = bar + button + "/Circle/Coins";
        ASSERT_TRUE(Find("MasterCanvas/SafeArea/" + badge)->activeInHierarchy()) << button;
        const auto* price = Find("MasterCanvas/SafeArea/" + badge + "/Price")->GetComponent<platform::Text>();
        const ScreenBox priceBox = BoxOf(badge + "/Price");
        const float priceWidth =
            price->renderedSize().x * (priceBox.right - priceBox.left) / price->rectTransform().rect().width;
        const float firstDigit = (priceBox.left + priceBox.right - priceWidth) / 2;
        EXPECT_LE(BoxOf(badge + "/Coin").right, firstDigit) << button << " " << price->text();
        EXPECT_LE(firstDigit + priceWidth, BoxOf(badge).right) << button;
    }
    Shoot("price-badges");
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

// The banner of a player past the first introductions lies in the room kept for it, under the number
// pad and inside the game's column, also on a landscape screen.
TEST_P(GameScreenLayoutTest, TheBannerLiesUnderTheNumberPadInsideTheColumn) {
    StartApp();
    DataManager::Tutorial()->currentTutorialStep = 2;
    StartNewGame();
    app().Advance(1);
    platform::GameObject* strip = app().engine().scenes().Find("AdBanner/Strip");
    ASSERT_NE(strip, nullptr) << "the banner shows over the game";
    const ScreenBox banner = testing::ScreenBoxOf(strip);
    const ScreenBox numbers = BoxOf("Screens/GameScreen/Content/SafeArea/Numbers");
    EXPECT_GE(banner.top, numbers.bottom - 1) << "the banner covers the number pad";
    ExpectInside(banner, Column(GetParam()), "the banner");
    EXPECT_NEAR(banner.bottom, GetParam().height, 1);
}

// Without a video the notice comes up inside the card over the whole offer: no button peeks out half
// covered from under it.
TEST_P(GameScreenLayoutTest, TheNoVideoNoticeCoversTheWholeOfferInsideTheCard) {
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    StartNewGame();
    MakeMistakes(3);
    app().Advance(10.5);
    const std::string card = "Screens/GameOverScreen/Content/Card";
    ASSERT_TRUE(Find("MasterCanvas/SafeArea/" + card + "/NoVideo")->activeSelf());
    const ScreenBox notice = BoxOf(card + "/NoVideo");
    ExpectInside(notice, BoxOf(card), "the notice");
    EXPECT_GE(notice.top, BoxOf(card + "/Message").bottom - 1) << "the message stays readable";
    for (const char* button : {"CoinsChance", "AdChance", "NewGame"})
        ExpectInside(BoxOf(card + "/" + button), notice, button);
    for (const char* part : {"Icon", "Message", "Ok"})
        ExpectInside(BoxOf(card + "/NoVideo/" + part), notice, part);
    Shoot("gameover-novideo");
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
                                           ScreenSize{1536, 2048}, ScreenSize{800, 600},
                                           ScreenSize{1024, 768}),
                         [](const auto& p_info) {
                             return std::to_string(p_info.param.width) + "x" +
                                    std::to_string(p_info.param.height);
                         });

}  // namespace
}  // namespace gridlark

/*
 * Drives the new-game menus of a running sudoku app by tapping them and reading the laid-out
 * objects back. The fixture finds objects by their path in the screen hierarchy and lets app time
 * pass after each tap, so that the menu has unfolded or closed before it is checked. Tests about
 * levels write the games won into the statistics first and open the menu afterwards. A game that
 * was started and then left stays saved, and this changes later openings: the menu gains a restart
 * row and grows taller. The progress menu is reached from the dashboard or the result screen, the
 * plain one through the developer tools.
 */
#include <gtest/gtest.h>

#include "board/DifficultyProgressInfoManager.h"
#include "board/GameScreenFixture.h"
#include "board/NewGameScreenController.h"
#include "board/NewGameWithProgressScreenController.h"
#include "engine/DifficultyProgressionSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/ABTestSO.h"
#include "platform/core/RectTransform.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/StatisticsData.h"
#include "services/UserProgressSO.h"
#include "support/ScreenBox.h"

namespace gridlark {
namespace {

using platform::Vector2;
using platform::Vector2Int;
using testing::ScreenBox;
using testing::ScreenBoxOf;

// The app must be started before these helpers are used, since they reach into live screens. A
// failed ASSERT inside a void helper leaves that helper but not the test that called it, so the
// test's later checks still run.
class NewGameMenuTest : public testing::GameScreenFixture {
  protected:
    // Ends with a slash so that child names can be appended directly; kOpener names one object and
    // has none.
    inline static const std::string kMenu = "MasterCanvas/SafeArea/Screens/NewGameMenu/Content/Menu/Anchor/";
    inline static const std::string kOpener =
        "MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton";
    NewGameWithProgressScreenController* Menu() {
        return ScreensManager::Instance->GetScreen<NewGameWithProgressScreenController>(
            E_ScreenName::NewGameWithProgress);
    }
    // For tests that need the menu fully unfolded: 0.3 seconds is enough for IsOpening() to have
    // turned false. A test of the collapsed state has to call TapNewGame() itself.
    void OpenMenu() {
        TapNewGame();
        app().Advance(0.3);
        ASSERT_TRUE(Menu()->IsScreenOpen());
    }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. The result is in world
    // units, not screen pixels: compare it with another CentreOf(), not with a tap position.
    Vector2 CentreOf(const std::string& p_path) {
        const auto corners = Find(p_path)->rectTransform().GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The top-left corner of an object's rectangle in screen pixels (y down).
    Vector2 ScreenTopLeftOf(const std::string& p_path) {
        // The corner comes in world units, and the object's own root canvas turns it into the
        // pixels that TapAt() works in.
        platform::GameObject* object = Find(p_path);
        const auto corners = object->rectTransform().GetWorldCorners();
        return platform::Canvas::RootOf(object)->CanvasToScreen(corners[1]);
    }
    // Both tables given to OpenMenuWithWins() hold a hard row, so each of those tests sees one
    // coloured badge beside gray ones. Changing this value also moves the expected badge.
    static constexpr E_SudokuDifficulty kLastPlayed = E_SudokuDifficulty::hard;
    // Each row's games won (its `difficulty` and `won`), hard as the difficulty played last; then the menu.
    template <class Row, size_t N>
    void OpenMenuWithWins(const Row (&p_rows)[N]) {
        // Rows are matched to statistics by difficulty, and a difficulty without a row keeps its
        // count. The wins and the last difficulty are stored before the menu opens, so the menu
        // builds its badges from them.
        for (const Row& row : p_rows)
            for (const auto& statistics : DataManager::UserProgress()->StatisticsDataList())
                if (statistics->sudokuDifficulty == row.difficulty) statistics->gamesWon = row.won;
        DataManager::DifficultyProgression()->SetLastDifficultyPlayed(kLastPlayed);
        OpenMenu();
    }
    // The label of the badge that shows: the coloured one for the difficulty played last.
    static std::string ShownBadgeLabel(const std::string& p_button, bool p_last) {
        // Both badges exist under each button and one of them is switched off, so reading a fixed
        // path could return the label of the hidden one.
        return p_button + (p_last ? "Level/Badge/Label" : "Level/GrayBadge/Label");
    }
    // The expected heights follow the rows shown: 1000 for the four difficulties, 1200 with the
    // restart row, 1400 with the simple row as well.
    float ColumnHeight() { return Find(kMenu + "Column")->rectTransform().sizeDelta().y; }
    std::string TextOf(const std::string& p_path) {
        return Find(p_path)->GetComponent<platform::Text>()->text();
    }
    NewGameScreenController* PlainMenu() {
        return ScreensManager::Instance->GetScreen<NewGameScreenController>(E_ScreenName::NewGame);
    }
    // Through the developer tools, the plain menu's one way in.
    void OpenPlainMenu() {
        // Each click is asserted, because a missed first click would leave the tools closed and
        // make the later failure hard to place.
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/DevToolsButton")));
        ASSERT_TRUE(app().Click(
            Find("MasterCanvas/SafeArea/DevTools/Panel/Card/Scroll/Content/Screens/PlainNewGameMenu")));
        app().Advance(0.3);
        ASSERT_TRUE(PlainMenu()->IsScreenOpen());
    }
    // The result screen of a won easy game, its new-game button leading to the menu.
    void OpenTheResultScreen() {
        // The group is forced before the result is shown, so the test does not depend on the group
        // the app would otherwise pick.
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::RemoveDifficultyMenuAtResult), "A");
        ShowResult([](GameResultSO& p_result) {
            p_result.sudokuType = E_SudokuType::normal;
            p_result.sudokuDifficulty = E_SudokuDifficulty::easy;
            p_result.chapterProgressGamesTarget = 5;
            p_result.gamesCompleted = 2;
        });
        // Nine seconds let the result's reveal play out before a test clicks its new-game button.
        app().Advance(9);
    }
    // Taps halfway between the screen's top edge and the column, at the column's middle in x. With
    // the column's top at 400 the tap lands at y = 200. The assertion demands more than 40 pixels
    // of room, which keeps the tap over 20 pixels away from both edges.
    void TapTheUnderlayAboveTheColumn(const std::string& p_menu) {
        const float columnTop = ScreenTopLeftOf(p_menu + "Column").y;
        ASSERT_GT(columnTop, 40);
        app().TapAt(app().ScreenCenterOf(Find(p_menu + "Column")).x, columnTop / 2);
    }
    // Leaves the running game for the dashboard, keeping it saved.
    void LeaveGame() {
        // Goes through the back key as a player would. The half second lets the game screen close,
        // and the tests then rely on the restart row that the saved game brings.
        app().PressBack();
        app().Advance(0.5);
        ASSERT_FALSE(screen()->IsScreenOpen());
    }
};

// The four passes share one app. The first finds no saved game, and each later one finds the game
// that the pass before it left behind, so both forms of the menu are covered.
TEST_F(NewGameMenuTest, TheMenuGrowsOverItsButtonAndStartsEachDifficulty) {
    StartApp();
    struct Start {
        const char* button;
        E_SudokuDifficulty difficulty;
    };
    // Set at the end of the first pass and kept, so the expected column is 1000 high once and 1200
    // high three times.
    bool saved = false;
    for (const Start& start :
         {Start{"easy", E_SudokuDifficulty::easy}, Start{"medium", E_SudokuDifficulty::medium},
          Start{"hard", E_SudokuDifficulty::hard}, Start{"expert", E_SudokuDifficulty::expert}}) {
        // OpenMenu() is not used here, because it lets time pass and the collapsed first state
        // would be gone.
        TapNewGame();
        EXPECT_TRUE(Menu()->IsOpening());
        EXPECT_EQ(ColumnHeight(), NewGameWithProgressScreenController::_INITIAL_HEIGHT)
            << "collapsed at first";
        app().Advance(0.3);
        EXPECT_FALSE(Menu()->IsOpening());
        EXPECT_EQ(ColumnHeight(), saved ? 1200 : 1000) << start.button;
        EXPECT_EQ(Find(kMenu + "Column/Restart")->activeSelf(), saved) << "restart only with a saved game";
        // Measured after the unfolding, since the button must still cover its opener once the
        // column has grown, with or without the restart row.
        const Vector2 over = CentreOf(kMenu + "NewGameButton"), opener = CentreOf(kOpener);
        EXPECT_NEAR(over.x, opener.x, 1);
        EXPECT_NEAR(over.y, opener.y, 1) << "the menu's button sits over the one that opened it";

        ASSERT_TRUE(app().Click(Find(kDifficultyButtons + start.button)));
        WaitForBoard();
        EXPECT_EQ(game()->GameDifficulty(), start.difficulty);
        // The menu has to record the choice as well as start the board, because the coloured badge
        // depends on this value.
        EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), start.difficulty);
        EXPECT_FALSE(Menu()->IsScreenOpen());
        // Back to the dashboard for the next pass; without it the new-game button could not be
        // tapped again.
        LeaveGame();
        saved = true;
    }
}

// Closing the menu must have no side effect, so this starts from a saved game with one entry and
// checks that cancelling does not bring that game back.
TEST_F(NewGameMenuTest, TheUnderlayClosesTheMenu) {
    StartApp();
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    // The correct number is entered, so the saved game holds a real move without a mistake.
    TapNumber(Data(empty.x, empty.y)->correctNumber);
    LeaveGame();

    // The menu's own button, then the underlay above the menu's column (its centre lies under the rows).
    for (const bool underlay : {false, true}) {
        // The menu is opened anew for each way of closing it, which also shows that it can be
        // opened again after being cancelled.
        OpenMenu();
        if (underlay) {
            TapTheUnderlayAboveTheColumn(kMenu);
        } else {
            ASSERT_TRUE(app().Click(Find(kMenu + "NewGameButton")));
        }
        app().Advance(0.3);
        EXPECT_FALSE(Menu()->IsScreenOpen()) << underlay;
        EXPECT_FALSE(screen()->IsScreenOpen()) << underlay;
    }
}

// Checks how a bare count of wins becomes a level, a caption and a bar, and that just the row
// played last is coloured.
TEST_F(NewGameMenuTest, EachDifficultyShowsItsLevelAndProgressTheLastPlayedInColour) {
    StartApp();
    struct Progress {
        const char* button;
        E_SudokuDifficulty difficulty;
        int won;
        const char* badge;
        const char* caption;
        float bar;
    };
    // The authored table: 5 games for level 1, 10 for level 2 and so on, 495 in all.
    const Progress table[] = {{"easy", E_SudokuDifficulty::easy, 14, "Lv. 2", "9/10", 180},
                              {"medium", E_SudokuDifficulty::medium, 0, "Lv. 1", "0/5", 0},
                              {"hard", E_SudokuDifficulty::hard, 5, "Lv. 2", "0/10", 0},
                              {"expert", E_SudokuDifficulty::expert, 495, "MAX", "0/0", 200}};
    // 14 wins use up the 5 games of level 1 and leave 9 of the 10 for level 2, so the bar is 0.9 *
    // 200 = 180 wide. Exactly 5 wins already count as level 2 with 0/10, not as a full level 1. At
    // 495 the caption falls to 0/0 while the bar stays full.
    OpenMenuWithWins(table);
    for (const Progress& row : table) {
        const std::string button = kDifficultyButtons + row.button + "/";
        const bool last = row.difficulty == kLastPlayed;
        // Both badges are checked, so a row that shows two of them or none fails too.
        EXPECT_EQ(Find(button + "Level/Badge")->activeSelf(), last) << row.button;
        EXPECT_EQ(Find(button + "Level/GrayBadge")->activeSelf(), !last) << row.button;
        EXPECT_EQ(TextOf(ShownBadgeLabel(button, last)), row.badge) << row.button;
        EXPECT_EQ(TextOf(button + "Progress"), row.caption) << row.button;
        EXPECT_FLOAT_EQ(Find(button + "Track/Bar")->rectTransform().sizeDelta().x, row.bar) << row.button;
        // A right width alone would also pass for a bar centred in its track, so the left ends are
        // compared as well.
        EXPECT_NEAR(Find(button + "Track/Bar")->rectTransform().GetWorldCorners()[0].x,
                    Find(button + "Track")->rectTransform().GetWorldCorners()[0].x, 0.5f)
            << row.button << ": the bar fills from the track's left end";
        // Compares the skin group and not a colour, so the check holds whichever colours the
        // current skin gives it.
        EXPECT_EQ(Find(button + "Name")->GetComponent<SkinModifier>()->skinGroup,
                  last ? E_SkinGroup::text_primary : E_SkinGroup::text_primary_dark)
            << row.button;
    }
}

TEST_F(NewGameMenuTest, EachLevelBadgeFitsItsTextInALanguageWithALongLevelWord) {
    // A German device with a German table: the English texts but a long level word.
    platform::Json table = platform::Json::parse(
        testing::ReadText(platform::Paths::AssetsFolder() / "Languages" / "English.json"));
    // The placeholder stays in the text because the level number is put there: 14 wins turn it
    // into "Schwierigkeitsstufe 2".
    table["difficulty_level"] = "Schwierigkeitsstufe {value}";
    testing::WriteText(DataFolder() / "Languages" / "German.json", table.dump());
    // The table and the locale must both be in place before StartApp(), which is when the language
    // is chosen.
    platform::Device::SetLocaleOverride("de", "DE");
    StartApp();
    // The override outlives the app's start, so it is cleared at once to keep it from reaching
    // later tests. The German texts stay in use.
    platform::Device::SetLocaleOverride("", "");
    struct Badge {
        const char* button;
        E_SudokuDifficulty difficulty;
        int won;
        const char* text;
    };
    // Covers a gray badge and the coloured one with the long word, and "MAX", which does not
    // contain the word at all.
    const Badge badges[] = {{"easy", E_SudokuDifficulty::easy, 0, "Schwierigkeitsstufe 1"},
                            {"hard", E_SudokuDifficulty::hard, 14, "Schwierigkeitsstufe 2"},
                            {"expert", E_SudokuDifficulty::expert, 495, "MAX"}};
    OpenMenuWithWins(badges);
    for (const Badge& badge : badges) {
        const std::string button = kDifficultyButtons + badge.button + "/";
        const bool last = badge.difficulty == kLastPlayed;
        auto* label = Find(ShownBadgeLabel(button, last))->GetComponent<platform::Text>();
        // Asserted, since the widths below mean nothing when the label holds another text.
        ASSERT_EQ(label->text(), badge.text);
        const float width = Find(button + "Level")->rectTransform().sizeDelta().x;
        // The width follows the rendered text: a text 114 wide would need a badge of 170.
        EXPECT_NEAR(width, label->renderedSize().x + 56, 0.5f) << badge.text << ": the text and its margins";
        EXPECT_EQ(Find(button + "Level")->rectTransform().sizeDelta().y, 64) << "one line high";
        // The badge grows to the left and stays clear of the difficulty's name, fitted to its own text.
        auto* name = Find(button + "Name")->GetComponent<platform::Text>();
        // The name's rectangle must hug its letters; otherwise the gap checked below would be
        // measured from empty space.
        EXPECT_NEAR(name->rectTransform().sizeDelta().x, name->renderedSize().x, 0.5f);
        // Corner 0 gives an object's left edge and corner 2 its right edge. The badge's right edge
        // stays 40 from the button's, so a longer text can push the left edge alone towards the
        // name.
        const auto badgeCorners = Find(button + "Level")->rectTransform().GetWorldCorners();
        const auto nameCorners = name->rectTransform().GetWorldCorners();
        const auto buttonCorners = Find(button)->rectTransform().GetWorldCorners();
        EXPECT_GT(badgeCorners[0].x, nameCorners[2].x) << badge.text;
        EXPECT_NEAR(badgeCorners[2].x, buttonCorners[2].x - 40, 0.5f) << badge.text;
    }
    EXPECT_LT(Find(kDifficultyButtons + "expert/Level")->rectTransform().sizeDelta().x, 170)
        << "\"MAX\" is narrower than the badge as built";
    // With the check on "MAX" this shows that the width goes both ways, below 170 for a short text
    // and above 300 for a long one.
    EXPECT_GT(Find(kDifficultyButtons + "easy/Level")->rectTransform().sizeDelta().x, 300);
}

// The simple row is not shown by a normal opening here, so the test unfolds the menu itself with
// and without it and then starts a game from it.
TEST_F(NewGameMenuTest, TheSimpleDifficultyPushesTheRowsDownAndStartsASixBySixBoard) {
    StartApp();
    StartNewGame();
    LeaveGame();  // a saved game: the restart row shows too
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::SimpleSudoku), "B");
    OpenMenu();
    EXPECT_FALSE(Find(kMenu + "Column/simple")->activeSelf()) << "the store reads the control group";

    struct Layout {
        bool simple;
        float difficultiesY, restartY, height;
    };
    // The simple row takes 200 units: the difficulties move from -405 to -605, the restart row
    // from -892 to -1092, and the column grows from 1200 to 1400. The case with the row comes last
    // because the click after the loop needs it on screen.
    for (const Layout& layout : {Layout{false, -405, -892, 1200}, Layout{true, -605, -1092, 1400}}) {
        Menu()->Unfold(layout.simple);
        app().Advance(0.1);
        EXPECT_EQ(ColumnHeight(), layout.height);
        EXPECT_EQ(Find(kMenu + "Column/simple")->activeSelf(), layout.simple);
        EXPECT_EQ(Find(kMenu + "Column/Difficulties")->rectTransform().anchoredPosition().y,
                  layout.difficultiesY);
        EXPECT_EQ(Find(kMenu + "Column/Restart")->rectTransform().anchoredPosition().y, layout.restartY);
        EXPECT_TRUE(Find(kMenu + "Column/Restart")->activeSelf());
    }

    ASSERT_TRUE(app().Click(Find(kMenu + "Column/simple")));
    WaitForBoard();
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::simple);
    EXPECT_EQ(game()->BoardGridSize(), (Vector2Int{6, 6}));
    // One entry for each cell of the smaller board: 6 * 6 = 36.
    EXPECT_EQ(game()->BaseLevelData().unsolvedData.size(), 36u);
    EXPECT_FALSE(Menu()->IsScreenOpen());
}

// Measures the fills in screen pixels as drawn, so a wrong pivot or anchor shows even when the
// bar's own size is right.
TEST_F(NewGameMenuTest, EachProgressFillGrowsRightwardsInsideItsTrack) {
    StartApp();
    struct Fill {
        const char* button;
        E_SudokuDifficulty difficulty;
        int won;
        float share;
    };
    // Level 1 takes 5 games, level 2 ten more.
    const Fill fills[] = {{"easy", E_SudokuDifficulty::easy, 3, 0.6f},
                          {"medium", E_SudokuDifficulty::medium, 1, 0.2f},
                          {"hard", E_SudokuDifficulty::hard, 14, 0.9f},
                          {"expert", E_SudokuDifficulty::expert, 0, 0}};
    // Written before the menu opens. Unlike OpenMenuWithWins() this sets no last difficulty, as
    // the fills do not depend on it.
    for (const Fill& fill : fills)
        for (const auto& statistics : DataManager::UserProgress()->StatisticsDataList())
            if (statistics->sudokuDifficulty == fill.difficulty) statistics->gamesWon = fill.won;
    OpenMenu();
    for (const Fill& fill : fills) {
        const std::string track = kDifficultyButtons + fill.button + "/Track";
        const ScreenBox outer = ScreenBoxOf(Find(track)), bar = ScreenBoxOf(Find(track + "/Bar"));
        EXPECT_NEAR(bar.left, outer.left, 0.5f) << fill.button << ": the fill starts at the track's left end";
        // The share is taken within the current level: 14 wins are 9 of level 2's 10 games, so the
        // fill covers 0.9 of the track, not 14 of 15.
        EXPECT_NEAR(bar.right - bar.left, fill.share * (outer.right - outer.left), 0.5f) << fill.button;
        EXPECT_LE(bar.right, outer.right + 0.5f) << fill.button;
    }
}

// A tap on the fading underlay would close the screen under the menu; the underlay rests for its
// cool-down instead, and takes taps again once it is over.
TEST_F(NewGameMenuTest, OverTheResultScreenTheMenuCoversItsButtonAndTheUnderlayRestsWhileItHides) {
    StartApp();
    OpenTheResultScreen();
    const std::string result = "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/";
    // Asks for the queue and not for the front screen, since the result counts as open even while
    // the menu lies over it.
    const auto resultOpen = [] {
        return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult);
    };
    ASSERT_TRUE(app().Click(Find(result + "ButtonsSlot/Buttons/NewGame/Button")));
    app().Advance(0.3);
    ASSERT_TRUE(Menu()->IsScreenOpen());

    const ScreenBox bar = ScreenBoxOf(Find(kMenu + "NewGameButton"));
    const ScreenBox opener = ScreenBoxOf(Find(result + "ButtonsSlot/Buttons/NewGame/Button"));
    const ScreenBox card = ScreenBoxOf(Find(kMenu + "Column"));
    // All four edges must match to a pixel, which is stricter than equal centres: the bar takes
    // over the size of the button it covers.
    EXPECT_NEAR(bar.left, opener.left, 1);
    EXPECT_NEAR(bar.right, opener.right, 1);
    EXPECT_NEAR(bar.top, opener.top, 1);
    EXPECT_NEAR(bar.bottom, opener.bottom, 1);
    EXPECT_GT(bar.left, card.left) << "the bar lies inside its card";
    EXPECT_LT(bar.right, card.right);
    // The bar's left part, well away from its close mark, closes the menu; the underlay, still fading,
    // takes no tap of its own.
    app().TapAt(bar.left + 40, (bar.top + bar.bottom) / 2);
    // Three frames let the first tap start the closing but leave the fade unfinished; a longer
    // wait would miss the moment under test.
    app().RunFrames(3);
    TapTheUnderlayAboveTheColumn(kMenu);
    app().Advance(0.3);
    EXPECT_FALSE(Menu()->IsScreenOpen());
    EXPECT_TRUE(resultOpen()) << "the tap fell on the resting underlay";

    // Together with the 0.3 seconds above, this outlasts the cool-down, so the next opening starts
    // with an underlay that takes taps.
    app().Advance(0.5);
    ASSERT_TRUE(app().Click(Find(result + "ButtonsSlot/Buttons/NewGame/Button")));
    app().Advance(0.3);
    TapTheUnderlayAboveTheColumn(kMenu);
    app().Advance(0.3);
    EXPECT_FALSE(Menu()->IsScreenOpen()) << "after its cool-down the underlay cancels again";
}

// Each pass opens the menu twice, once to check its layout and cancel it and once to start a game.
// Leaving that game gives the second pass its saved game.
TEST_F(NewGameMenuTest, ThePlainMenuOpensAtItsPlaceWithoutBadgesAndStartsAGame) {
    const std::string plain = "MasterCanvas/SafeArea/Screens/PlainNewGameMenu/Content/Menu/Anchor/";
    StartApp();
    for (const bool saved : {false, true}) {
        OpenPlainMenu();
        EXPECT_EQ(Find(plain + "Column")->rectTransform().sizeDelta().y, saved ? 1200 : 1000) << saved;
        EXPECT_EQ(Find(plain + "Column/Restart")->activeSelf(), saved) << "restart only with a saved game";
        // With a saved game the button sits 120 units lower, to make room for the taller column.
        EXPECT_EQ(Find(plain + "NewGameButton")->rectTransform().anchoredPosition().y, saved ? -120 : 0);
        EXPECT_EQ(Find(plain + "Column/Difficulties/easy")
                      ->GetComponentInChildren<DifficultyProgressInfoManager>(true),
                  nullptr)
            << "no progress badges";
        // Open, the whole menu is on the screen and its rows take taps.
        const ScreenBox column = ScreenBoxOf(Find(plain + "Column"));
        // Screen boxes count y downwards, so the column lies between 0 at the top and 1920 at the
        // bottom.
        EXPECT_GE(column.top, 0);
        EXPECT_LE(column.bottom, 1920);
        TapTheUnderlayAboveTheColumn(plain);
        app().Advance(0.3);
        EXPECT_FALSE(PlainMenu()->IsScreenOpen()) << saved;

        OpenPlainMenu();
        // Tapping a row after the cancelled opening shows that the rows still work when the menu
        // comes back.
        ASSERT_TRUE(app().Click(Find(plain + "Column/Difficulties/medium")));
        WaitForBoard();
        EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::medium);
        EXPECT_FALSE(PlainMenu()->IsScreenOpen());
        LeaveGame();
    }
}

}  // namespace
}  // namespace gridlark

#include <gtest/gtest.h>

#include "board/DifficultyProgressInfoManager.h"
#include "board/GameScreenFixture.h"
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

namespace gridlark {
namespace {

using platform::Vector2;
using platform::Vector2Int;

class NewGameMenuTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kMenu = "MasterCanvas/SafeArea/Screens/NewGameMenu/Content/Menu/Anchor/";
    inline static const std::string kOpener =
        "MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton";
    NewGameWithProgressScreenController* Menu() {
        return ScreensManager::Instance->GetScreen<NewGameWithProgressScreenController>(
            E_ScreenName::NewGameWithProgress);
    }
    void OpenMenu() {
        TapNewGame();
        app().Advance(0.3);
        ASSERT_TRUE(Menu()->IsScreenOpen());
    }
    Vector2 CentreOf(const std::string& p_path) {
        const auto corners = Find(p_path)->rectTransform().GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The top-left corner of an object's rectangle in screen pixels (y down).
    Vector2 ScreenTopLeftOf(const std::string& p_path) {
        platform::GameObject* object = Find(p_path);
        const auto corners = object->rectTransform().GetWorldCorners();
        return platform::Canvas::RootOf(object)->CanvasToScreen(corners[1]);
    }
    static constexpr E_SudokuDifficulty kLastPlayed = E_SudokuDifficulty::hard;
    // Each row's games won (its `difficulty` and `won`), hard as the difficulty played last; then the menu.
    template <class Row, size_t N>
    void OpenMenuWithWins(const Row (&p_rows)[N]) {
        for (const Row& row : p_rows)
            for (const auto& statistics : DataManager::UserProgress()->StatisticsDataList())
                if (statistics->sudokuDifficulty == row.difficulty) statistics->gamesWon = row.won;
        DataManager::DifficultyProgression()->SetLastDifficultyPlayed(kLastPlayed);
        OpenMenu();
    }
    // The label of the badge that shows: the coloured one for the difficulty played last.
    static std::string ShownBadgeLabel(const std::string& p_button, bool p_last) {
        return p_button + (p_last ? "Level/Badge/Label" : "Level/GrayBadge/Label");
    }
    float ColumnHeight() { return Find(kMenu + "Column")->rectTransform().sizeDelta().y; }
    std::string TextOf(const std::string& p_path) {
        return Find(p_path)->GetComponent<platform::Text>()->text();
    }
    // Leaves the running game for the dashboard, keeping it saved.
    void LeaveGame() {
        app().PressBack();
        app().Advance(0.5);
        ASSERT_FALSE(screen()->IsScreenOpen());
    }
};

TEST_F(NewGameMenuTest, TheMenuGrowsOverItsButtonAndStartsEachDifficulty) {
    StartApp();
    struct Start {
        const char* button;
        E_SudokuDifficulty difficulty;
    };
    bool saved = false;
    for (const Start& start :
         {Start{"easy", E_SudokuDifficulty::easy}, Start{"medium", E_SudokuDifficulty::medium},
          Start{"hard", E_SudokuDifficulty::hard}, Start{"expert", E_SudokuDifficulty::expert}}) {
        TapNewGame();
        EXPECT_TRUE(Menu()->IsOpening());
        EXPECT_EQ(ColumnHeight(), NewGameWithProgressScreenController::_INITIAL_HEIGHT)
            << "collapsed at first";
        app().Advance(0.3);
        EXPECT_FALSE(Menu()->IsOpening());
        EXPECT_EQ(ColumnHeight(), saved ? 1200 : 1000) << start.button;
        EXPECT_EQ(Find(kMenu + "Column/Restart")->activeSelf(), saved) << "restart only with a saved game";
        const Vector2 over = CentreOf(kMenu + "NewGameButton"), opener = CentreOf(kOpener);
        EXPECT_NEAR(over.x, opener.x, 1);
        EXPECT_NEAR(over.y, opener.y, 1) << "the menu's button sits over the one that opened it";

        ASSERT_TRUE(app().Click(Find(kDifficultyButtons + start.button)));
        WaitForBoard();
        EXPECT_EQ(game()->GameDifficulty(), start.difficulty);
        EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), start.difficulty);
        EXPECT_FALSE(Menu()->IsScreenOpen());
        LeaveGame();
        saved = true;
    }
}

TEST_F(NewGameMenuTest, TheUnderlayClosesTheMenu) {
    StartApp();
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapNumber(Data(empty.x, empty.y)->correctNumber);
    LeaveGame();

    // The menu's own button, then the underlay above the menu's column (its centre lies under the rows).
    for (const bool underlay : {false, true}) {
        OpenMenu();
        if (underlay) {
            const float columnTop = ScreenTopLeftOf(kMenu + "Column").y;
            ASSERT_GT(columnTop, 40);
            app().TapAt(app().ScreenCenterOf(Find(kMenu + "Column")).x, columnTop / 2);
        } else {
            ASSERT_TRUE(app().Click(Find(kMenu + "NewGameButton")));
        }
        app().Advance(0.3);
        EXPECT_FALSE(Menu()->IsScreenOpen()) << underlay;
        EXPECT_FALSE(screen()->IsScreenOpen()) << underlay;
    }
}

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
    OpenMenuWithWins(table);
    for (const Progress& row : table) {
        const std::string button = kDifficultyButtons + row.button + "/";
        const bool last = row.difficulty == kLastPlayed;
        EXPECT_EQ(Find(button + "Level/Badge")->activeSelf(), last) << row.button;
        EXPECT_EQ(Find(button + "Level/GrayBadge")->activeSelf(), !last) << row.button;
        EXPECT_EQ(TextOf(ShownBadgeLabel(button, last)), row.badge) << row.button;
        EXPECT_EQ(TextOf(button + "Progress"), row.caption) << row.button;
        EXPECT_FLOAT_EQ(Find(button + "Track/Bar")->rectTransform().sizeDelta().x, row.bar) << row.button;
        EXPECT_NEAR(Find(button + "Track/Bar")->rectTransform().GetWorldCorners()[0].x,
                    Find(button + "Track")->rectTransform().GetWorldCorners()[0].x, 0.5f)
            << row.button << ": the bar fills from the track's left end";
        EXPECT_EQ(Find(button + "Name")->GetComponent<SkinModifier>()->skinGroup,
                  last ? E_SkinGroup::text_primary : E_SkinGroup::text_primary_dark)
            << row.button;
    }
}

TEST_F(NewGameMenuTest, EachLevelBadgeFitsItsTextInALanguageWithALongLevelWord) {
    // A German device with a German table: the English texts but a long level word.
    platform::Json table = platform::Json::parse(
        testing::ReadText(platform::Paths::AssetsFolder() / "Languages" / "English.json"));
    table["difficulty_level"] = "Schwierigkeitsstufe {value}";
    testing::WriteText(DataFolder() / "Languages" / "German.json", table.dump());
    platform::Device::SetLocaleOverride("de", "DE");
    StartApp();
    platform::Device::SetLocaleOverride("", "");
    struct Badge {
        const char* button;
        E_SudokuDifficulty difficulty;
        int won;
        const char* text;
    };
    const Badge badges[] = {{"easy", E_SudokuDifficulty::easy, 0, "Schwierigkeitsstufe 1"},
                            {"hard", E_SudokuDifficulty::hard, 14, "Schwierigkeitsstufe 2"},
                            {"expert", E_SudokuDifficulty::expert, 495, "MAX"}};
    OpenMenuWithWins(badges);
    for (const Badge& badge : badges) {
        const std::string button = kDifficultyButtons + badge.button + "/";
        const bool last = badge.difficulty == kLastPlayed;
        auto* label = Find(ShownBadgeLabel(button, last))->GetComponent<platform::Text>();
        ASSERT_EQ(label->text(), badge.text);
        const float width = Find(button + "Level")->rectTransform().sizeDelta().x;
        EXPECT_NEAR(width, label->renderedSize().x + 56, 0.5f) << badge.text << ": the text and its margins";
        EXPECT_EQ(Find(button + "Level")->rectTransform().sizeDelta().y, 64) << "one line high";
        // The badge grows to the left and stays clear of the difficulty's name, fitted to its own text.
        auto* name = Find(button + "Name")->GetComponent<platform::Text>();
        EXPECT_NEAR(name->rectTransform().sizeDelta().x, name->renderedSize().x, 0.5f);
        const auto badgeCorners = Find(button + "Level")->rectTransform().GetWorldCorners();
        const auto nameCorners = name->rectTransform().GetWorldCorners();
        const auto buttonCorners = Find(button)->rectTransform().GetWorldCorners();
        EXPECT_GT(badgeCorners[0].x, nameCorners[2].x) << badge.text;
        EXPECT_NEAR(badgeCorners[2].x, buttonCorners[2].x - 40, 0.5f) << badge.text;
    }
    EXPECT_LT(Find(kDifficultyButtons + "expert/Level")->rectTransform().sizeDelta().x, 170)
        << "\"MAX\" is narrower than the badge as built";
    EXPECT_GT(Find(kDifficultyButtons + "easy/Level")->rectTransform().sizeDelta().x, 300);
}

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
    EXPECT_EQ(game()->BaseLevelData().unsolvedData.size(), 36u);
    EXPECT_FALSE(Menu()->IsScreenOpen());
}

}  // namespace
}  // namespace gridlark

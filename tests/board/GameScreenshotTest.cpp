#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardUi.h"
#include "board/GameScreenFixture.h"
#include "foundation/SettingsSO.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Image.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

class GameScreenshotTest : public testing::GameScreenFixture {
  protected:
    GameScreenshotTest() : GameScreenFixture(true) {}

    // A game in progress: a few entries (one wrong), notes in one cell, a cell selected.
    void PlayAFewMoves() {
        StartNewGame("medium");
        int placed = 0;
        for (int y = 0; y < 9 && placed < 4; ++y)
            for (int x = 0; x < 9 && placed < 4; ++x)
                if (Data(x, y)->IsEmpty()) {
                    TapCell(x, y);
                    TapNumber(placed == 2 ? WrongNumberFor(x, y) : Data(x, y)->correctNumber);
                    ++placed;
                }
        const platform::Vector2Int notes = FirstEmptyCell();
        TapCell(notes.x, notes.y);
        TapAction("Notes");
        TapNumber(Data(notes.x, notes.y)->correctNumber);
        TapNumber(Data(notes.x, notes.y)->correctNumber % 9 + 1);
        TapAction("Notes");
        for (int y = 8; y >= 0; --y)
            if (Data(4, y)->inputNumber != 0) {
                TapCell(4, y);
                break;
            }
        app().Advance(1.5);
    }
    static std::filesystem::path Output(const char* p_name) { return testing::ScreenshotPath(p_name); }
};

TEST_F(GameScreenshotTest, AGameInProgressInBothSkins) {
    StartApp();
    PlayAFewMoves();
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("game-bright.png").string()));
    // The selected cell is drawn in its skin colour.
    const platform::Vector2Int selected = game()->SelectedSquarePos();
    ASSERT_GE(selected.x, 0);
    EXPECT_EQ(BackgroundOf(selected.x, selected.y), E_SkinGroup::board_primary_dark);

    DataManager::Settings()->SwitchSkins();
    app().Advance(0.5);
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("game-dark.png").string()));
    EXPECT_EQ(Cell(selected.x, selected.y)->_backgroundSkinModifier->GetComponent<platform::Image>()->color(),
              boardui::SkinColor(E_SkinGroup::board_primary_dark));
}

TEST_F(GameScreenshotTest, TheDashboard) {
    StartApp();
    app().Advance(0.5);
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("dashboard.png").string()));
}

}  // namespace
}  // namespace gridlark

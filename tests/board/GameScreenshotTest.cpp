/*
 * Drives a real game through taps, saves pictures of it as PNG files and probes colours in the
 * result. The flow is the same throughout: start the app, bring up a screen, advance the clock
 * until it has settled, mark the engine dirty, take the screenshot, then compare a colour with the
 * skin's. The skin is shared application state, so expected colours are looked up again after a
 * switch. The pictures are not compared with stored ones; apart from the colour checks, a test
 * asks just that the screenshot call succeeds.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "board/GameScreenFixture.h"
#include "foundation/BoardUi.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Image.h"
#include "services/UserInventorySO.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

class GameScreenshotTest : public testing::GameScreenFixture {
  public:
    // Public because PhoneScreenshotTest, a separate fixture, builds its paths through it too.
    static std::filesystem::path Output(const char* p_name) { return testing::ScreenshotPath(p_name); }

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
                    // The third entry (placed == 2) is the wrong one; the other three use the
                    // cell's correct number.
                    TapNumber(placed == 2 ? WrongNumberFor(x, y) : Data(x, y)->correctNumber);
                    ++placed;
                }
        const platform::Vector2Int notes = FirstEmptyCell();
        TapCell(notes.x, notes.y);
        TapAction("Notes");
        TapNumber(Data(notes.x, notes.y)->correctNumber);
        // The second note is the next digit, wrapping within 1 to 9: a 4 gives 5 and a 9 gives 1,
        // so the two notes differ.
        TapNumber(Data(notes.x, notes.y)->correctNumber % 9 + 1);
        TapAction("Notes");
        // Looks up column 4 from the last row and selects the first cell holding a number, so the
        // selection moves off the cell with the notes.
        for (int y = 8; y >= 0; --y)
            if (Data(4, y)->inputNumber != 0) {
                TapCell(4, y);
                break;
            }
        app().Advance(1.5);
    }
};

TEST_F(GameScreenshotTest, AGameInProgressInBothSkins) {
    StartApp();
    PlayAFewMoves();
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("game-bright.png").string()));
    // The selected cell is drawn in its skin colour.
    const platform::Vector2Int selected = game()->SelectedSquarePos();
    // Stops here if nothing is selected, before the position is used to index cells.
    ASSERT_GE(selected.x, 0);
    EXPECT_EQ(BackgroundOf(selected.x, selected.y), E_SkinGroup::board_primary_dark);

    DataManager::Settings()->SwitchSkins();
    app().Advance(0.5);
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("game-dark.png").string()));
    // Reads the colour from the cell's Image itself, so a background that kept the old skin's
    // colour would fail even if its skin group were right.
    EXPECT_EQ(Cell(selected.x, selected.y)->_backgroundSkinModifier->GetComponent<platform::Image>()->color(),
              boardui::SkinColor(E_SkinGroup::board_primary_dark));
}

class PhoneScreenshotTest : public testing::GameScreenFixture {
  protected:
    PhoneScreenshotTest() : GameScreenFixture(true, 540, 960) {}
};

// A bomb mid-way on a phone: the filled square pops, the rings around it light up, labels rise over it.
TEST_F(PhoneScreenshotTest, ABombLightsTheRingsAroundItsSquare) {
    StartApp();
    StartNewGame();
    // A negative x means no bomb has been reported yet; the callback keeps the first position and
    // ignores later ones.
    platform::Vector2Int bomb{-1, -1};
    auto sub = SudokuGameSO::OnBombUsed.Subscribe([&](platform::Vector2Int p) {
        if (bomb.x < 0) bomb = p;
    });
    DataManager::UserInventory()->SetBombsValue(1);
    // The position is checked straight after this call with no time advanced, so the event has to
    // fire inside it.
    game()->UseBomb();
    ASSERT_GE(bomb.x, 0);
    // Takes the neighbour on the left, or on the right when the bomb is in column 0: x 4 gives 3,
    // x 0 gives 1. Either way the cell stays on the board.
    const platform::Vector2Int ring{bomb.x > 0 ? bomb.x - 1 : bomb.x + 1, bomb.y};
    // The pictures show the wave at 0, 0.15 and 0.3 seconds. The pixel is checked in the first one
    // alone.
    for (int shot = 0; shot < 3; ++shot) {
        app().engine().MarkDirty();
        ASSERT_TRUE(
            app().Screenshot(GameScreenshotTest::Output(fmt::format("bomb-{}.png", shot).c_str()).string()));
        if (shot == 0) {
            // Beside the cell's number, inside its rounded corner.
            const platform::Vector2 at = app().ScreenCenterOf(Cell(ring.x, ring.y)->gameObject());
            EXPECT_NE(app().offscreen()->PixelAt(static_cast<int>(at.x) - 18, static_cast<int>(at.y) - 18),
                      boardui::SkinColor(BackgroundOf(ring.x, ring.y)))
                << "the wave lights the ring cell";
        }
        app().Advance(0.15);
    }
}

// The face of a button in both skins: the pixel above its label, near its top edge, is its skin colour.
TEST_F(GameScreenshotTest, TheResultAndTheGameOverInBothSkins) {
    // One button to check: the stem of the picture's file name, the button's path in the scene and
    // the skin group its face should have.
    struct Shot {
        const char* name;
        const char* button;
        E_SkinGroup face;
    };
    const Shot result{"result",
                      "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/ButtonsSlot/Buttons/"
                      "CollectDouble/Double",
                      E_SkinGroup::success};
    const Shot gameOver{"gameover", "MasterCanvas/SafeArea/Screens/GameOverScreen/Content/Card/CoinsChance",
                        E_SkinGroup::primary};
    StartApp();
    // A failed ASSERT leaves just this lambda, which therefore has to return void; the test body
    // carries on after it.
    const auto expectFace = [this](const Shot& p_shot, const std::string& p_skin) {
        app().engine().MarkDirty();
        ASSERT_TRUE(
            app().Screenshot(Output((std::string(p_shot.name) + "-" + p_skin + ".png").c_str()).string()));
        platform::GameObject* button = Find(p_shot.button);
        ASSERT_TRUE(button->activeInHierarchy()) << p_shot.name;
        const platform::Vector2 centre = app().ScreenCenterOf(button);
        // Four tenths of the height up from the centre is a tenth below the top edge: on a button
        // 100 high, 40 above the centre and 10 under the edge. Pixel y grows downwards, hence the
        // subtraction below.
        const float above = button->rectTransform().rect().height * 0.4f;  // canvas units are pixels here
        const platform::Color seen =
            app().offscreen()->PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y - above));
        const platform::Color skin = boardui::SkinColor(p_shot.face);
        // The pixel has been through the renderer, so each channel gets a small tolerance instead
        // of an exact match.
        EXPECT_NEAR(seen.r, skin.r, 0.03) << p_shot.name << " " << p_skin;
        EXPECT_NEAR(seen.g, skin.g, 0.03) << p_shot.name << " " << p_skin;
        EXPECT_NEAR(seen.b, skin.b, 0.03) << p_shot.name << " " << p_skin;
    };
    StartNewGame();
    MakeMistakes(3);
    app().Advance(0.5);
    expectFace(gameOver, "bright");
    DataManager::Settings()->SwitchSkins();
    app().Advance(0.5);
    expectFace(gameOver, "dark");
    // The game-over screen has to be gone before the result opens. The skin is still dark at this
    // point, which is why the result is checked dark first and bright after the second switch.
    ScreensManager::Instance->CloseAllScreens();
    app().Advance(1);

    OpenTheResultOfAChapterGame();
    expectFace(result, "dark");
    DataManager::Settings()->SwitchSkins();
    app().Advance(0.5);
    expectFace(result, "bright");
}

// No colour is probed here; the picture itself is the product.
TEST_F(GameScreenshotTest, TheDashboard) {
    StartApp();
    app().Advance(0.5);
    app().engine().MarkDirty();
    ASSERT_TRUE(app().Screenshot(Output("dashboard.png").string()));
}

}  // namespace
}  // namespace gridlark

// Frames that redraw only what changed, leaving out what opaque items hide, show the same picture as
// frames drawn whole with every item: the shipped game is played (dashboard, the new-game menu, a
// board's reveal, entries, a completed row, the clock, a bomb, a pop-up over the board, the result
// screen over a solved board) and every frame is drawn both ways and compared pixel by pixel. Every
// frame's draw list, made from the items of the frame before where nothing changed, is also the list
// built from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/PreGameMessageController.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "support/SamePixels.h"
#include "support/ScreenshotPath.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::DrawList;
using platform::OffscreenRenderer;

// The same command, or one whose surface holds the same pixels (a text drawn again after the text cache let
// it go).
bool SameCommand(const platform::DrawCommand& p_a, const platform::DrawCommand& p_b) {
    if (p_a.surface == p_b.surface || !p_a.surface || !p_b.surface) return p_a == p_b;
    if (!testing::SamePixels(*p_a.surface, *p_b.surface)) return false;
    platform::DrawCommand unsurfaced = p_b;
    unsurfaced.surface = p_a.surface;
    return p_a == unsurfaced;
}

// Draws each frame as the game does, and whole with every item on a second surface; keeps the frames
// that differ, and those whose list differs from the one built from scratch.
class TwinRenderer final : public platform::Renderer {
  public:
    struct Mismatch {
        std::string stage;
        int64_t frame;
        int pixels;
        int x, y;  // the first one
    };
    struct StaleList {
        std::string stage;
        int64_t frame;
        size_t command;  // the first that differs
    };
    TwinRenderer(platform::UiSystem& p_ui, int p_width, int p_height)
        : _ui(p_ui), _incremental(p_width, p_height), _whole(p_width, p_height, false) {}

    void UpdateScreenSize() override { _incremental.UpdateScreenSize(); }
    void Invalidate() override { _incremental.Invalidate(); }
    void Render(const DrawList& p_list) override {
        _incremental.Render(p_list);
        _whole.Invalidate();
        _whole.Render(p_list);
        ++_frames;
        const platform::DirtyRegions& changes = _incremental.lastChanges();
        if (!changes.full() && !changes.unchanged()) ++partialFrames;
        Compare();
        CompareWithScratch(p_list);
    }

    std::string stage;
    std::vector<Mismatch> mismatches;
    std::vector<StaleList> staleLists;
    int64_t partialFrames = 0;  // that redrew part of the screen

  private:
    void CompareWithScratch(const DrawList& p_list) {
        _ui.RebuildFromScratch();
        DrawList scratch;
        _ui.BuildDrawList(scratch);
        const auto& a = p_list.commands;
        const auto& b = scratch.commands;
        size_t i = 0;
        while (i < a.size() && i < b.size() && SameCommand(a[i], b[i])) ++i;
        if (i < a.size() || i < b.size()) staleLists.push_back({stage, _frames, i});
    }

    void Compare() {
        const SDL_Surface* a = _incremental.surface();
        const SDL_Surface* b = _whole.surface();
        Mismatch found{stage, _frames, 0, -1, -1};
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
            const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
            if (std::memcmp(rowA, rowB, static_cast<size_t>(a->w) * 4) == 0) continue;
            for (int x = 0; x < a->w; ++x) {
                if (rowA[x] == rowB[x]) continue;
                if (found.pixels++ == 0) found.x = x, found.y = y;
            }
        }
        if (found.pixels == 0) return;
        if (mismatches.empty()) {  // the first difference, for a person to look at
            _incremental.SavePng(testing::ScreenshotPath("incremental-frame.png").string());
            _whole.SavePng(testing::ScreenshotPath("whole-frame.png").string());
        }
        mismatches.push_back(found);
    }

    platform::UiSystem& _ui;
    OffscreenRenderer _incremental, _whole;
};

class IncrementalFrameTest : public testing::GameScreenFixture {
  protected:
    IncrementalFrameTest() : GameScreenFixture(false, 540, 960) { app().ui().SetRenderer(&twin); }
    ~IncrementalFrameTest() override { app().ui().SetRenderer(&app().nullRenderer()); }

    // The cells of the row with the fewest empty ones, so that filling them completes it.
    std::vector<platform::Vector2Int> EmptyCellsOfTheFullestRow() {
        std::vector<platform::Vector2Int> best;
        for (int y = 0; y < 9; ++y) {
            std::vector<platform::Vector2Int> empty;
            for (int x = 0; x < 9; ++x)
                if (Data(x, y)->IsEmpty()) empty.push_back({x, y});
            if (!empty.empty() && (best.empty() || empty.size() < best.size())) best = empty;
        }
        return best;
    }

    void ExpectNoMismatch() {
        for (const TwinRenderer::Mismatch& m : twin.mismatches) {
            ADD_FAILURE() << m.stage << ", frame " << m.frame << ": " << m.pixels
                          << " pixels differ, the first at " << m.x << "," << m.y;
            if (&m - twin.mismatches.data() >= 4) break;  // a fault shows in its first frames
        }
        for (const TwinRenderer::StaleList& s : twin.staleLists) {
            ADD_FAILURE() << s.stage << ", frame " << s.frame << ": the draw list differs from the one built "
                          << "from scratch at command " << s.command;
            if (&s - twin.staleLists.data() >= 4) break;
        }
    }

    TwinRenderer twin{app().ui(), 540, 960};
};

TEST_F(IncrementalFrameTest, EveryFrameOfAPlayedBoardMatchesTheWholeRedraw) {
    twin.stage = "loading and the dashboard";
    StartApp();
    app().Advance(1);
    twin.stage = "the first-time question and the new-game menu opening";
    TapNewGame();
    app().Advance(0.5);
    twin.stage = "the board's reveal";
    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    WaitForBoard();
    app().Advance(0.5);

    twin.stage = "cell entries";
    const platform::Vector2Int first = FirstEmptyCell();
    TapCell(first.x, first.y);
    TapNumber(WrongNumberFor(first.x, first.y));
    app().Advance(0.5);
    TapNumber(Data(first.x, first.y)->correctNumber);
    app().Advance(0.5);

    twin.stage = "a completed row";
    const auto row = EmptyCellsOfTheFullestRow();
    ASSERT_FALSE(row.empty());
    for (const platform::Vector2Int& cell : row) {
        TapCell(cell.x, cell.y);
        TapNumber(Data(cell.x, cell.y)->correctNumber);
        ASSERT_FALSE(Data(cell.x, cell.y)->IsEmpty());
    }
    app().Advance(1.5);

    twin.stage = "the clock ticking";
    app().Advance(3);

    ExpectNoMismatch();
    EXPECT_GT(twin.partialFrames, 100) << "most frames redraw only what changed";
}

TEST_F(IncrementalFrameTest, EveryFrameOfTheEndOfAGameMatchesTheWholeRedraw) {
    StartApp();
    StartNewGame();
    twin.stage = "a bomb";
    game()->UseBomb();
    app().Advance(3);
    twin.stage = "the result screen over the solved board";
    SolveByTaps();
    app().Advance(9);
    ExpectNoMismatch();
    EXPECT_GT(twin.partialFrames, 100) << "most frames redraw only what changed";
}

TEST_F(IncrementalFrameTest, EveryFrameOfALostGameMatchesTheWholeRedraw) {
    StartApp();
    StartNewGame();
    twin.stage = "the game-over pop-up over the board";
    MakeMistakes(3);
    app().Advance(2);
    ExpectNoMismatch();
    EXPECT_GT(twin.partialFrames, 50) << "most frames redraw only what changed";
}

class IdleFrameTest : public testing::GameScreenFixture {
  protected:
    IdleFrameTest() : GameScreenFixture(true, 540, 960) {}
};

TEST_F(IdleFrameTest, AFrameThatChangesNothingDrawsAndPresentsNothing) {
    StartApp();
    StartNewGame();
    game()->PauseGameTimer();  // not even the clock's text changes
    app().Advance(2);
    OffscreenRenderer& screen = *app().offscreen();
    // A mark on the picture that only a redraw would paint over.
    SDL_Surface* surface = screen.surface();
    const SDL_Rect mark{200, 400, 4, 4};
    SDL_FillRect(surface, &mark, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    const int64_t presented = screen.renderedFrames(), rendered = app().engine().RenderedFrames();
    app().engine().MarkDirty();
    app().RunFrames(1);
    ASSERT_EQ(app().engine().RenderedFrames(), rendered + 1) << "the frame went through the renderer";
    EXPECT_TRUE(screen.lastChanges().unchanged());
    EXPECT_EQ(screen.renderedFrames(), presented) << "nothing is presented";
    EXPECT_EQ(screen.PixelAt(201, 401), platform::Color::Rgba8(255, 0, 255)) << "nothing is drawn";
}

// A board left alone under its pre-game message: the message fades out, its last steps too faint to
// change a pixel, then the screen stays still; no frame draws anything from then on (the clock held).
TEST_F(IdleFrameTest, ABoardLeftAloneDrawsNothingOnceWhatItShowsStopsChanging) {
    StartApp();
    TapNewGame();
    app().Advance(0.3);
    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    ASSERT_TRUE(RunUntil([&] { return screen()->CanBackButtonCloseScreen(); }, 10)) << "the board's entrance";
    game()->PauseGameTimer();
    PreGameMessageController* message = screen()->_preGameMessage;
    ASSERT_TRUE(RunUntil([&] { return message->_messageBoxCanvasGroup->alpha() > 0.5f; }, 5));
    // Fading out: from here each step changes less than one 8-bit level of opacity.
    ASSERT_TRUE(RunUntil([&] { return message->_messageBoxCanvasGroup->alpha() * 255 < 0.5f; }, 10));
    ASSERT_TRUE(message->_messageBoxObject->activeInHierarchy()) << "the fade has steps left to run";
    const int64_t presented = app().offscreen()->renderedFrames();
    app().Advance(3);
    EXPECT_FALSE(message->_messageBoxObject->activeInHierarchy()) << "the message ended";
    EXPECT_EQ(app().offscreen()->renderedFrames(), presented) << "frames that drew something";
}

}  // namespace
}  // namespace gridlark

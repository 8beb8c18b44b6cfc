// The board's cascades, booster effects, praise messages and rising labels, in the game as it ships,
// timed with the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardMiniPopupPools.h"
#include "board/EncouragingMessageController.h"
#include "board/GameScreenFixture.h"
#include "board/SudokuSquareNoteController.h"
#include "foundation/ABTestSO.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

using platform::Vector2Int;

// One frame of the manual clock, and also the tolerance of the timing checks: an effect can only
// be seen at the end of a frame.
constexpr double kFrame = 1.0 / 60.0;
// Taken from the controller, so that the expected times follow a change of its pace.
constexpr double kStep = GameScreenController::SQUARE_ANIM_THRESHOLD;

enum class Group { Row, Column, Box };

// Map and set need a strict order of their keys. Rows come first, so walking a CellMap visits
// cells in the same order as Cells().
struct ByRowThenColumn {
    bool operator()(Vector2Int a, Vector2Int b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
template <class T>
using CellMap = std::map<Vector2Int, T, ByRowThenColumn>;
using CellSet = std::set<Vector2Int, ByRowThenColumn>;

bool InGroup(Group p_group, Vector2Int p_of, Vector2Int p_cell) {
    switch (p_group) {
        case Group::Row:
            return p_cell.y == p_of.y;
        case Group::Column:
            return p_cell.x == p_of.x;
        case Group::Box:
            // Integer division numbers the boxes of 3 by 3: cell (4, 7) lies in box (1, 2).
            return p_cell.x / 3 == p_of.x / 3 && p_cell.y / 3 == p_of.y / 3;
    }
    return false;
}

// The step at which a cell of a completed group plays: lines outward from the entry, a box row by row
// from its last row up.
int StepIn(Group p_group, Vector2Int p_entry, Vector2Int p_cell) {
    switch (p_group) {
        case Group::Row:
            return std::abs(p_cell.x - p_entry.x);
        case Group::Column:
            return std::abs(p_cell.y - p_entry.y);
        case Group::Box:
            // The entry plays no part for a box. Cell (3, 8) in the last row of its box gives step
            // 0, (4, 8) gives 1, and (5, 6) in its top row gives 2 * 3 + 2 = 8.
            return (2 - p_cell.y % 3) * 3 + p_cell.x % 3;
    }
    return 0;
}

// Shared tools for watching effects: they enter correct numbers through the real pad, recognise an
// effect by a cell's colour and time it frame by frame with the manual clock.
class BoardEffectsTest : public testing::GameScreenFixture {
  protected:
    int Size() { return game()->BoardGridSize().x; }
    std::vector<Vector2Int> Cells() {
        std::vector<Vector2Int> cells;
        for (int y = 0; y < Size(); ++y)
            for (int x = 0; x < Size(); ++x) cells.push_back({x, y});
        return cells;
    }
    bool Empty(Vector2Int p) { return Data(p.x, p.y)->IsEmpty(); }
    // Picks the pad by board size and taps the cell's correct number, so an entry is never a
    // mistake. The cell is tapped first because the pad fills the selected one.
    void Enter(Vector2Int p) {
        TapCell(p.x, p.y);
        const std::string pad = Size() == 6 ? "Pad6" : "Pad9";
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/Numbers/" +
                                     pad + "/Number_" + std::to_string(Data(p.x, p.y)->correctNumber))));
    }
    // The first empty cell whose column lies between the board's edges.
    Vector2Int InnerEmptyCell() {
        for (Vector2Int c : Cells())
            if (Empty(c) && c.x > 0 && c.x < Size() - 1) return c;
        // Stands for "none found"; it is no cell of the board and must not be passed on to Data or
        // Enter.
        return {-1, -1};
    }
    // The cell's background shows something else than its status colour: an effect is playing on it.
    bool Flashing(Vector2Int p) {
        // The expected colour is computed anew from the cell's present status, so a change of
        // selection alone does not count as an effect. A flash in exactly the status colour would
        // go unseen.
        const platform::Color shown = Cell(p.x, p.y)->gameObject()->GetComponent<platform::Image>()->color();
        return shown != DataManager::GameSkin()->GetSkinColor(BackgroundOf(p.x, p.y));
    }
    long Played(const std::string& p_clip) {
        // Kept in one local so that both iterators below belong to the same vector.
        const std::vector<std::string> clips = audio().playedClips();
        return std::count(clips.begin(), clips.end(), p_clip);
    }
    bool InputBlocked() { return MasterCanvasManager::Instance->IsInteractionBlocked(); }

    // Runs the action, then frame by frame: when each cell began to flash, in seconds from the action;
    // each frame's time goes to the watcher after the look.
    CellMap<double> FlashStarts(const std::function<void()>& p_action, double p_seconds,
                                const std::function<void(double)>& p_watch = {}) {
        CellMap<double> starts;
        CellSet flashing;
        const auto look = [&](double p_time) {
            for (Vector2Int p : Cells()) {
                const bool now = Flashing(p);
                // Only the first flash of a cell counts. One that flashes, rests and flashes again
                // keeps its first time, so a later wave cannot overwrite an earlier one.
                if (now && !flashing.contains(p) && !starts.contains(p)) starts[p] = p_time;
                if (now)
                    flashing.insert(p);
                else
                    flashing.erase(p);
            }
            if (p_watch) p_watch(p_time);
        };
        p_action();
        // Looks once before any frame has run, so an effect that begins within the action itself
        // gets time 0.
        look(0);
        // With 1.0 second the loop runs frames 1 to 59; the frame that falls on the end is left
        // out.
        for (int frame = 1; frame * kFrame < p_seconds; ++frame) {
            app().RunFrames(1);
            look(frame * kFrame);
        }
        return starts;
    }

    // Fills every other empty cell of the groups so that one entry completes exactly them; returns that
    // entry, or (-1, -1) when the board has none.
    Vector2Int PrepareCompletion(const std::vector<Group>& p_groups) {
        // Tries each empty cell as the entry. It is suitable when the groups that were not asked
        // for stay incomplete after the requested ones are filled; the first suitable cell is
        // taken and the board is prepared around it.
        const std::vector<Group> all{Group::Row, Group::Column, Group::Box};
        const auto inGroups = [&](Vector2Int p_entry, Vector2Int p_cell) {
            for (Group g : p_groups)
                if (InGroup(g, p_entry, p_cell)) return true;
            return false;
        };
        for (Vector2Int entry : Cells()) {
            if (!Empty(entry)) continue;
            bool othersStayOpen = true;
            for (Group other : all) {
                if (std::find(p_groups.begin(), p_groups.end(), other) != p_groups.end()) continue;
                bool open = false;
                // A group stays open if it has an empty cell that is neither the entry nor about
                // to be filled. For a row alone, the entry's box needs such a cell outside that
                // row, or the entry would complete the box as well.
                for (Vector2Int c : Cells())
                    open |= c != entry && Empty(c) && InGroup(other, entry, c) && !inGroups(entry, c);
                othersStayOpen &= open;
            }
            if (!othersStayOpen) continue;
            for (Vector2Int c : Cells())
                if (c != entry && Empty(c) && inGroups(entry, c)) Enter(c);
            // Filling a row can complete columns and boxes elsewhere. Their cascades must end
            // before the measured entry, or their flashes would be taken for its own.
            app().Advance(1.5);  // whatever those entries started has played
            return entry;
        }
        return {-1, -1};
    }
};

// One set of groups that a single entry has to complete. The name becomes part of the test's name,
// where GoogleTest accepts only letters, digits and underscores.
struct CompletionCase {
    const char* name;
    std::vector<Group> groups;
};

// Adds the parameter through WithParamInterface, because the fixture already brings the test base
// class and a second one would clash.
class CascadeTest : public BoardEffectsTest, public ::testing::WithParamInterface<CompletionCase> {};

// Prepares a board on which one entry completes the given groups, records when each cell first
// flashes and compares this with the steps from StepIn. Both the set of cells and their times must
// match.
TEST_P(CascadeTest, OneEntryPlaysOneCascadePerCompletedGroupStepByStepAndEndsClean) {
    StartApp();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::LineBoxFillAnims), "A");
    StartNewGame();
    const Vector2Int entry = PrepareCompletion(GetParam().groups);
    ASSERT_GE(entry.x, 0) << "the board offers such an entry";
    const std::vector<Vector2Int> cells = Cells();
    // A cell still flashing here would be recorded at time 0 and shift the origin of all later
    // times.
    ASSERT_FALSE(std::any_of(cells.begin(), cells.end(), [&](Vector2Int p) { return Flashing(p); }));

    bool blocked = false;
    const CellMap<double> starts =
        FlashStarts([&] { Enter(entry); }, 1.0, [&](double) { blocked |= InputBlocked(); });

    // A cell in two completed groups is due at the earlier of its two steps. With a row and a
    // column that concerns the entry, at step 0 in both. 99 is just larger than any step, the
    // highest being 8.
    CellMap<int> expected;
    for (Vector2Int c : Cells())
        for (Group g : GetParam().groups)
            if (InGroup(g, entry, c))
                expected[c] = std::min(expected.contains(c) ? expected[c] : 99, StepIn(g, entry, c));
    // Guards the at() below, which throws for a cell that never flashed.
    ASSERT_TRUE(starts.contains(entry));
    // The first step: the entry for a line, the first cell of its walk for a box.
    double origin = starts.at(entry);
    // In a completed box the entry may well play late, since the walk starts at the box's bottom
    // left cell. The earliest flash is therefore taken as step 0.
    for (const auto& [cell, time] : starts) origin = std::min(origin, time);
    CellSet played, due;
    for (const auto& [cell, time] : starts) played.insert(cell);
    for (const auto& [cell, step] : expected) due.insert(cell);
    EXPECT_EQ(played, due) << "exactly the cells of the completed groups play";
    for (const auto& [cell, step] : expected) {
        // A missing cell has already failed the comparison above; skipping it keeps at() from
        // throwing.
        if (!starts.contains(cell)) continue;
        const double at = starts.at(cell) - origin;
        // A step can be seen one frame early relative to the origin, and each wait may run over by
        // up to one frame. The upper limit therefore grows with the step: step 8 may come eight
        // frames late.
        EXPECT_GE(at, step * kStep - kFrame - 1e-6) << cell.x << "," << cell.y;
        EXPECT_LE(at, step * (kStep + kFrame) + 1e-6) << cell.x << "," << cell.y;
    }
    EXPECT_FALSE(blocked) << "a cascade leaves the board playable";

    app().Advance(1.0);
    for (Vector2Int c : Cells()) EXPECT_FALSE(Flashing(c)) << c.x << "," << c.y << " shows its status again";
    // The cascade must give the entry back its selected look, not that of an ordinary cell.
    EXPECT_EQ(Cell(entry.x, entry.y)->SquareStatus(), E_SquareStatus::Selected);
}

INSTANTIATE_TEST_SUITE_P(Groups, CascadeTest,
                         ::testing::Values(CompletionCase{"Row", {Group::Row}},
                                           CompletionCase{"Box", {Group::Box}},
                                           CompletionCase{"RowAndColumn", {Group::Row, Group::Column}}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

// Uses one bomb, notes when it fills each of its four squares and when each cell first flashes,
// and checks the pace, the sounds, the hold on input and the rings around the first square.
TEST_F(BoardEffectsTest, ABombFillsItsSquaresWithWavesAroundEachHoldingInputUntilTheLast) {
    StartApp();
    StartNewGame();
    DataManager::UserInventory()->SetBombsValue(1);
    // Drops the sounds of the start, so that exactly the bomb's own are counted.
    audio().ClearRecord();
    std::vector<std::pair<Vector2Int, double>> bombs;
    double now = 0;
    // The time is the one the watcher set after the previous frame, so a stamp may lag by a frame.
    // The intervals below allow for that.
    auto sub = SudokuGameSO::OnBombUsed.Subscribe([&](Vector2Int p) { bombs.push_back({p, now}); });

    bool blockedBetweenSquares = true;
    // Four squares 0.65 seconds apart, and a little more to see the input released: 2.8 seconds.
    const CellMap<double> starts = FlashStarts([&] { game()->UseBomb(); }, 4 * 0.65 + 0.2,
                                               [&](double p_time) {
                                                   now = p_time;
                                                   // The window ends at 1.95 seconds, when the fourth
                                                   // square is due; from then on the hold may end.
                                                   if (p_time > 0.1 && p_time < 3 * 0.65)
                                                       blockedBetweenSquares &= InputBlocked();
                                               });
    ASSERT_EQ(bombs.size(), 4u);
    EXPECT_TRUE(blockedBetweenSquares) << "input is held while the bomb fills its squares";
    EXPECT_FALSE(InputBlocked()) << "and let go after the last";
    EXPECT_EQ(Played("sfx_action_bomb_button"), 4);
    for (size_t i = 1; i < bombs.size(); ++i)
        EXPECT_NEAR(bombs[i].second - bombs[i - 1].second, 0.65, kFrame + 1e-6);

    // The first square's three rings of waves, a tenth of a second apart, only cells on the board.
    const Vector2Int first = bombs[0].first;
    // The radius is the larger of the two distances, so a ring is a square outline. Ring 1 starts
    // with the filled square itself, ring 2 after 0.1 and ring 3 after 0.2 seconds, all before the
    // second square at 0.65.
    for (int radius = 1; radius <= 3; ++radius) {
        for (Vector2Int c : Cells()) {
            if (std::max(std::abs(c.x - first.x), std::abs(c.y - first.y)) != radius) continue;
            ASSERT_TRUE(starts.contains(c)) << c.x << "," << c.y;
            EXPECT_NEAR(starts.at(c) - starts.at(first), (radius - 1) * 0.1, kFrame + 1e-6);
        }
    }
    app().Advance(1.5);
    for (const auto& [p, time] : bombs) {
        EXPECT_EQ(Cell(p.x, p.y)->_valueLabel->text(), std::to_string(Data(p.x, p.y)->correctNumber));
        EXPECT_FLOAT_EQ(Cell(p.x, p.y)->_valueRectTransform->localScale().x, 1.0f)
            << "the number popped back";
    }
    for (Vector2Int c : Cells()) EXPECT_FALSE(Flashing(c)) << c.x << "," << c.y;
}

// One booster that fills the whole board: how it is started, the seconds between two squares, and
// the clip that each square plays.
struct FillCase {
    const char* name;
    std::function<void(SudokuGameSO*)> use;
    double pace;
    const char* sound;
};

class FillingBoosterTest : public BoardEffectsTest, public ::testing::WithParamInterface<FillCase> {};

// Runs a booster to the end of the board. What a square looks like is checked inside the fill
// event, at the moment it gets its number; the hold on input and the final state are checked from
// outside.
TEST_P(FillingBoosterTest, EverySquareGetsItsNumberFromItsBombLookAndInputWaitsMeanwhile) {
    StartApp();
    StartNewGame();
    audio().ClearRecord();
    std::vector<Vector2Int> filled;
    // The number must already be in the label while its scale is still 0. If the text came later,
    // the old content would grow into view.
    const auto record = [&](Vector2Int p) {
        filled.push_back(p);
        EXPECT_FLOAT_EQ(Cell(p.x, p.y)->_valueRectTransform->localScale().x, 0.0f)
            << "it starts from nothing";
        EXPECT_EQ(Cell(p.x, p.y)->_valueLabel->text(), std::to_string(Data(p.x, p.y)->correctNumber));
    };
    // Both events lead to the same recorder, so one test body serves either booster.
    auto bomb = SudokuGameSO::OnBombUsed.Subscribe(record);
    auto complete = SudokuGameSO::OnAutoCompleteSquare.Subscribe(record);
    int unsolved = 0;
    // Counted before the booster starts. An empty square and a wrong entry both differ from the
    // correct number, so both are expected to be filled.
    for (Vector2Int c : Cells()) unsolved += Data(c.x, c.y)->inputNumber != Data(c.x, c.y)->correctNumber;

    GetParam().use(game());
    // After two paces only a few squares are done, so input must still be held.
    app().Advance(GetParam().pace * 2);
    EXPECT_TRUE(InputBlocked()) << "the board takes no touches while it is filled";
    // With 40 squares at 0.1 seconds this is 4.5 more seconds: one pace for each square and half a
    // second to finish.
    app().Advance(GetParam().pace * unsolved + 0.5);

    EXPECT_EQ(static_cast<int>(filled.size()), unsolved);
    EXPECT_TRUE(game()->IsBoardSolved());
    EXPECT_GE(Played(GetParam().sound), unsolved);
    app().Advance(1.5);
    for (Vector2Int p : filled)
        EXPECT_FLOAT_EQ(Cell(p.x, p.y)->_valueRectTransform->localScale().x, 1.0f) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, FillingBoosterTest,
    ::testing::Values(FillCase{"MegaBomb", [](SudokuGameSO* p_game) { p_game->UseMegaBomb(); }, 0.05,
                               "sfx_action_bomb_button"},
                      FillCase{"AutomaticCompletion", [](SudokuGameSO* p_game) { p_game->UseAutoComplete(); },
                               0.1, "sfx_number_tap"}),
    [](const auto& p_info) { return std::string(p_info.param.name); });

TEST_F(BoardEffectsTest, AHintFillsTheSelectedSquareAndMagicNotesSweepTheRowsFromTheBottom) {
    StartApp();
    StartNewGame();
    DataManager::UserInventory()->SetHintsValue(1);
    Vector2Int hinted{-1, -1};
    for (Vector2Int c : Cells())
        if (hinted.x < 0 && Empty(c)) hinted = c;
    // The hint goes to the selected square, so the selection has to come first.
    TapCell(hinted.x, hinted.y);
    TapAction("Hint");
    EXPECT_EQ(Cell(hinted.x, hinted.y)->_valueLabel->text(),
              std::to_string(Data(hinted.x, hinted.y)->correctNumber));
    EXPECT_FALSE(InputBlocked());

    // When each row's first automatic note begins to show.
    DataManager::UserInventory()->SetMagicNotesValue(1);
    std::map<int, double> rowShown;
    // Stores for each row the first time one of its automatic notes has any opacity. Note n is
    // drawn by the view at index n - 1; manual notes are skipped because the sweep does not bring
    // them.
    const auto look = [&](double p_time) {
        for (Vector2Int c : Cells())
            for (const NoteData& note : Data(c.x, c.y)->noteNumbersList)
                if (!note.isManualNote &&
                    Cell(c.x, c.y)->_noteNumbersList[note.noteValue - 1]->_canvasGroup->alpha() > 0 &&
                    !rowShown.contains(c.y))
                    rowShown[c.y] = p_time;
    };
    game()->SetMagicNotes();
    ASSERT_TRUE(game()->IsMagicNoteActive());
    // The bottom row may begin within the call itself, before any frame has run.
    look(0);
    for (int frame = 1; frame * kFrame < 1.0; ++frame) {
        app().RunFrames(1);
        look(frame * kFrame);
    }
    // Both ends of the sweep must have been seen; operator[] below would otherwise insert a time
    // of 0 for a missing row.
    ASSERT_TRUE(rowShown.contains(8) && rowShown.contains(0));
    // Eight rows of 0.075 seconds lie between the last row and the first, 0.6 seconds in all, and
    // each of these waits may slip by a frame.
    EXPECT_NEAR(rowShown[0] - rowShown[8], 8 * 0.075, 8 * kFrame);
    for (const auto& [row, time] : rowShown)
        if (rowShown.contains(row + 1)) {
            EXPECT_GT(time, rowShown[row + 1]) << "row " << row;
        }
}

TEST_F(BoardEffectsTest, LabelsRiseAboveTheirSquareOneAfterAnotherAndGoBackToTheirPoolClean) {
    StartApp();
    // Both label experiments are forced before the new game, so that the board is opened with them
    // on.
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::ScoreSystem), "B");
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::ExperienceMiniPopup), "B");
    StartNewGame();
    ASSERT_TRUE(DataManager::Settings()->DisplayExperience());
    // The call toggles, so it is made only when the display is off; otherwise it would hide the
    // scores.
    if (!DataManager::Settings()->DisplayScore()) DataManager::Settings()->Switch_DisplayScore();
    auto* experience = Find(
                           "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/"
                           "MiniPopups/ExperiencePool")
                           ->GetComponent<BoardMiniPopupExperiencePool>();
    auto* score =
        Find(
            "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/MiniPopups/ScorePool")
            ->GetComponent<BoardMiniPopupScorePool>();
    // Idle labels remain children of the same parent but are inactive, so the name and the active
    // state together give the labels now in use.
    const auto active = [](platform::GameObject* p_parent, const char* p_name) {
        std::vector<platform::GameObject*> found;
        for (size_t i = 0; i < p_parent->childCount(); ++i)
            if (platform::GameObject* child = p_parent->GetChild(i);
                child->name() == p_name && child->activeSelf())
                found.push_back(child);
        return found;
    };
    platform::GameObject* labels =
        Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/MiniPopups");

    const Vector2Int square = InnerEmptyCell();
    Enter(square);
    std::vector<platform::GameObject*> shown = active(labels, "ExperiencePopup");
    ASSERT_EQ(shown.size(), 1u) << "the experience label comes at once";
    EXPECT_TRUE(active(labels, "ScorePopup").empty());
    platform::Vector2 spawn;
    screen()->GetSquareMiniPopupPosition(square, {}, spawn);
    EXPECT_FLOAT_EQ(spawn.y, Cell(square.x, square.y)->SquareTransform()->anchoredPosition().y + 40);
    EXPECT_FLOAT_EQ(shown[0]->rectTransform().anchoredPosition().x, spawn.x);
    // A label of the top row starts lower: its whole rise stays on the board.
    const float placedY = shown[0]->GetComponent<BoardMiniPopupElement>()->_spawnPosition.y;
    EXPECT_LE(placedY, spawn.y);
    // The board's top edge is y = 0 and positions fall below it. The resting centre plus half the
    // label's height is its upper edge, which may touch 0 but not pass it.
    EXPECT_LE(placedY + BoardMiniPopupElement::kRise + shown[0]->rectTransform().sizeDelta().y / 2, 0.0f);

    app().Advance(0.5);
    ASSERT_EQ(active(labels, "ScorePopup").size(), 1u) << "the score label half a second later";
    platform::GameObject* scoreLabel = active(labels, "ScorePopup")[0];
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // "+ ".
    EXPECT_EQ(scoreLabel->GetComponentInChildren<platform::Text>()->text().rfind("+ ", 0), 0u);
    EXPECT_NEAR(shown[0]->rectTransform().anchoredPosition().y, placedY + BoardMiniPopupElement::kRise, 1.0f)
        << "the experience label has risen";
    EXPECT_NEAR(shown[0]->GetComponent<platform::CanvasGroup>()->alpha(), 1.0f, 0.01f);

    // Two seconds after the entry both labels have finished, including the score label that
    // started half a second late.
    app().Advance(1.5);
    EXPECT_TRUE(active(labels, "ExperiencePopup").empty());
    EXPECT_TRUE(active(labels, "ScorePopup").empty());
    EXPECT_EQ(experience->PopupPool().FreeCount(), 1u);
    EXPECT_EQ(score->PopupPool().FreeCount(), 1u);
    EXPECT_EQ(shown[0]->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f) << "back clean";

    // The next entry takes the same views again.
    const Vector2Int next = InnerEmptyCell();
    Enter(next);
    app().Advance(0.5);
    // Compares object pointers: the same label must come back, not an equal new one. The pool
    // sizes below confirm that nothing else was made.
    EXPECT_EQ(active(labels, "ExperiencePopup"), shown);
    EXPECT_EQ(active(labels, "ScorePopup"), std::vector<platform::GameObject*>{scoreLabel});
    EXPECT_EQ(experience->PopupPool().objects.size(), 1u);
    EXPECT_EQ(score->PopupPool().objects.size(), 1u);

    // Labels stay on the screen: one over the first column is moved right by its overhang, no more.
    for (Vector2Int edge : {Vector2Int{0, next.y}, Vector2Int{Size() - 1, next.y}}) {
        // A six-digit score makes a wide label, which over the first or last column would stick
        // out without the correction.
        score->ShowScorePopup(edge, 123456);
        app().RunFrames(2);
        const auto root = platform::Canvas::RootOf(labels)->rectTransform().GetWorldCorners();
        for (platform::GameObject* label : active(labels, "ScorePopup")) {
            const auto corners = label->rectTransform().GetWorldCorners();
            // Corner 0 is the lower left and corner 2 the upper right, so the two checks cover the
            // left and the right edge of the screen.
            EXPECT_GE(corners[0].x, root[0].x - 0.01f);
            EXPECT_LE(corners[2].x, root[2].x + 0.01f);
        }
    }
}

// Exercises the pool in three ways: a burst without a frame in between, a label returned while it
// is already idle, and one more request afterwards. The number of labels made must not grow after
// the burst.
TEST_F(BoardEffectsTest, ALabelPoolReusesItsLabelsAndRefusesALabelGivenBackTwice) {
    testing::LogCapture log;
    StartApp();
    StartNewGame();
    auto* score =
        Find(
            "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/MiniPopups/ScorePool")
            ->GetComponent<BoardMiniPopupScorePool>();
    // Three more than the pool keeps idle, so the limit would be passed if each request made a
    // label of its own.
    const size_t burst = BoardMiniPopupScorePool::kMaxIdle + 3;
    for (size_t i = 0; i < burst; ++i) score->ShowScorePopup(InnerEmptyCell(), 10);
    const size_t made = score->PopupPool().objects.size();
    EXPECT_LE(made, BoardMiniPopupScorePool::kMaxIdle)
        << "a burst on one square retires the labels in the way and takes them again";
    app().Advance(2);
    EXPECT_EQ(score->PopupPool().FreeCount(), made) << "every label is back in the pool";

    auto* label = score->PopupPool().objects.back().object->GetComponent<BoardMiniPopupScoreElement>();
    score->ReturnToPool(label);
    EXPECT_TRUE(log.Contains("[BoardMiniPopupPool] A label was given back twice"));
    // The second return must not add a free entry, or the same label could be handed out for two
    // popups at once.
    EXPECT_EQ(score->PopupPool().FreeCount(), made);
    score->ShowScorePopup(InnerEmptyCell(), 10);
    EXPECT_EQ(score->PopupPool().objects.size(), made) << "an idle label is reused";
}

// Automatic completion fills a square every tenth of a second, each with its experience, score and combo
// labels: frame by frame, every label in sight lies inside the board, none covers another, and a combo's
// pill holds its whole text on one line.
TEST_F(BoardEffectsTest, LabelsOfACompletionStayInsideTheBoardAndNeverCoverEachOther) {
    StartApp();
    for (E_ABType test : {E_ABType::ScoreSystem, E_ABType::ExperienceMiniPopup, E_ABType::ComboCounter})
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(test), "B");
    StartNewGame();
    if (!DataManager::Settings()->DisplayScore()) DataManager::Settings()->Switch_DisplayScore();
    platform::GameObject* labels =
        Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/MiniPopups");
    const platform::Vector2 board = labels->rectTransform().rect().size();
    // Faded labels may lie anywhere, so only active ones with visible opacity take part in the
    // checks.
    const auto inSight = [&] {
        std::vector<platform::GameObject*> shown;
        for (size_t i = 0; i < labels->childCount(); ++i) {
            platform::GameObject* label = labels->GetChild(i);
            const auto* group = label->GetComponent<platform::CanvasGroup>();
            if (label->activeSelf() && group && group->alpha() > 0.01f) shown.push_back(label);
        }
        return shown;
    };
    // The anchored position is the label's centre. In these coordinates the board runs from 0 to
    // its width in x and from 0 down to minus its height in y.
    const auto rectOf = [](const platform::GameObject* p_label) {
        const platform::Vector2 at = p_label->rectTransform().anchoredPosition();
        const platform::Vector2 size = p_label->rectTransform().sizeDelta();
        return platform::Rect::MinMax(at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2,
                                      at.y + size.y / 2);
    };
    std::set<std::string> combos;
    size_t mostAtOnce = 0;
    game()->UseAutoComplete();
    // Eight seconds have room for 80 squares at a tenth of a second each.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        app().RunFrames(1);
        const std::vector<platform::GameObject*> shown = inSight();
        mostAtOnce = std::max(mostAtOnce, shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const platform::Rect a = rectOf(shown[i]);
            // Half a unit of tolerance on each side absorbs rounding in the layout.
            EXPECT_TRUE(a.xMin() >= -0.5f && a.xMax() <= board.x + 0.5f && a.yMin() >= -board.y - 0.5f &&
                        a.yMax() <= 0.5f)
                << shown[i]->name() << " leaves the board at frame " << frame;
            // Starting at i + 1 looks at each pair once and never compares a label with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const platform::Rect b = rectOf(shown[j]);
                // Two rectangles overlap only if they do so in x and in y. The strict comparisons
                // let labels touch along an edge.
                EXPECT_FALSE(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
                             b.yMin() < a.yMax())
                    << shown[i]->name() << " covers " << shown[j]->name() << " at frame " << frame;
            }
            if (shown[i]->name() != "ComboPopup") continue;
            const auto* text = shown[i]->GetComponentInChildren<platform::Text>();
            combos.insert(text->text());
            EXPECT_EQ(text->LayoutNow()->lineCount, 1) << text->text();
            EXPECT_LE(text->renderedSize().x, shown[i]->rectTransform().sizeDelta().x) << text->text();
        }
        // Stops at the first bad frame, since the same overlap would be reported again in each
        // following one. The checks after the loop may then fail too, because the run was cut
        // short.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(game()->IsBoardSolved());
    EXPECT_GE(combos.size(), 2u) << "combos of two counts or more showed";
    // Keeps the overlap check meaningful: with never more than one label in sight it would pass
    // without comparing anything.
    EXPECT_GE(mostAtOnce, 3u) << "labels showed side by side";
}

// Solves a 9x9 board and then a 6x6 board entry by entry and notes after which entries praise
// appears and with which message. The first must show it, spaced out and varied; the second must
// stay silent.
TEST_F(BoardEffectsTest, PraiseComesAfterAtLeastThreeQuietEntriesInFreshWordsAndNeverOnTheSmallBoard) {
    testing::LogCapture log;
    StartApp();
    for (const bool small : {false, true}) {
        if (small) {
            // No menu offers the small board yet: started as the new-game buttons start theirs.
            game()->CreateNewSudokuBoard(E_SudokuDifficulty::simple);
            ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
            WaitForBoard();
        } else {
            StartNewGame();
        }
        ASSERT_EQ(Size(), small ? 6 : 9);
        EncouragingMessageController* message = screen()->_encouragingMessage;
        std::vector<int> messageAt;
        std::vector<E_EncouragingMessageType> words;
        int entries = 0;
        for (Vector2Int c : Cells()) {
            // The last empty cell is left open, so the board is never solved and the game stays on
            // its screen.
            if (!Empty(c) || game()->BoardEmptyCells() <= 1) continue;
            Enter(c);
            if (message->IsMessageShowing()) {
                // Entries are numbered from 0, and the counter is raised only after this check, so
                // the number belongs to the entry that brought the message.
                messageAt.push_back(entries);
                words.push_back(message->LastMessage());
                app().Advance(1.1);
                EXPECT_FALSE(message->IsMessageShowing()) << "the message has gone";
            }
            ++entries;
        }
        if (small) {
            EXPECT_TRUE(messageAt.empty()) << "no deduction is read on the 6x6 board";
            continue;
        }
        ASSERT_FALSE(messageAt.empty()) << "a real deduction on an easy board shows praise";
        EXPECT_EQ(log.Count("unknown sprite name"), 0u) << "the praise's emoji is drawn";
        // A distance of 4 means three quiet entries in between: after praise at entry 5 the next
        // can come at 9, with 6, 7 and 8 silent.
        for (size_t i = 1; i < messageAt.size(); ++i) EXPECT_GE(messageAt[i] - messageAt[i - 1], 4);
        // Messages are taken in consecutive groups of five, each with five different ones. An
        // incomplete last group is not checked, and a message may return in the next group.
        for (size_t i = 0; i + 5 <= words.size(); i += 5)
            EXPECT_EQ(std::set<E_EncouragingMessageType>(words.begin() + i, words.begin() + i + 5).size(),
                      5u);
        // Leave this board for the small one.
        app().PressBack();
        app().Advance(1.0);
    }
}

}  // namespace
}  // namespace gridlark

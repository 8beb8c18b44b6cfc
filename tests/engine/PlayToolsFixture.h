/*
 * Tests of the play tools start a board from one known level, let simulated time pass and compare
 * what the game raised with expected text. The recorder subscribes to the static events of
 * SudokuGameSO and turns each into a line such as "OnBombUsed(3,4)", with a time read from the
 * same clock that Advance moves. A recorder therefore shows nothing raised before it was made, and
 * it must not outlive the fixture whose clock it reads. The other helpers read the board back as
 * text, positions or note values, and need a board to have been started.
 */
#pragma once
// The board engine with an interface root whose input block can be watched, frames of 50 ms, and a
// recorder of the events of the tools of play (boosters, automatic completion, lightning mode, timer),
// each stamped with the time since the recorder began.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/MasterCanvasManager.h"
#include "services/UserInventorySO.h"
#include "tests/engine/BoardTestFixture.h"

namespace gridlark::testing {

// A solved 9x9 grid with the squares that match the test emptied.
inline std::string SolutionWithout(const std::function<bool(int x, int y, int number)>& p_empty) {
    // Starts from the full solution, in which character k is the square (k % 9, k / 9), so k = 13
    // is (4, 1). A '0' marks an empty square.
    std::string puzzle = kSolution9;
    for (int k = 0; k < 81; ++k)
        if (p_empty(k % 9, k / 9, kSolution9[k] - '0')) puzzle[k] = '0';
    return puzzle;
}

// Collects events as text so that a test can compare names, arguments, order and times at once.
// The handlers capture this, so the object has to stay where it was built: a copy or a move would
// leave them adding to the old one.
class ToolEventRecorder {
  public:
    using G = SudokuGameSO;
    // _start calls _now rather than p_now, which has already been moved from at that point.
    explicit ToolEventRecorder(std::function<double()> p_now) : _now(std::move(p_now)), _start(_now()) {
        auto pos = [](G::Position p) { return fmt::format("{},{}", p.x, p.y); };
        _subs += G::OnBombUsed.Subscribe([this, pos](G::Position p) { Add("OnBombUsed(" + pos(p) + ")"); });
        _subs += G::OnAutoCompleteSquare.Subscribe(
            [this, pos](G::Position p) { Add("OnAutoCompleteSquare(" + pos(p) + ")"); });
        _subs += G::OnUsedHint.Subscribe([this, pos](G::Position p) { Add("OnUsedHint(" + pos(p) + ")"); });
        // fmt writes a bool as a word, so the line reads "OnShowMagicNotes(true)".
        _subs +=
            G::OnShowMagicNotes.Subscribe([this](bool b) { Add(fmt::format("OnShowMagicNotes({})", b)); });
        _subs += G::OnShowAutoComplete.Subscribe(
            [this](bool b) { Add(fmt::format("OnShowAutoComplete({})", b)); });
        _subs += G::OnLightningModeSwitch.Subscribe(
            [this](bool b) { Add(fmt::format("OnLightningModeSwitch({})", b)); });
        _subs += G::OnLightningModeNumberSelect.Subscribe(
            [this](int n) { Add(fmt::format("OnLightningModeNumberSelect({})", n)); });
        _subs += G::OnSelectedSquare.Subscribe(
            [this, pos](G::Position p) { Add("OnSelectedSquare(" + pos(p) + ")"); });
        _subs += G::OnSelectedSquareInput.Subscribe(
            [this](int n) { Add(fmt::format("OnSelectedSquareInput({})", n)); });
        _subs += G::OnNumberUpdated.Subscribe([this] { Add("OnNumberUpdated()"); });
        _subs += G::OnExperienceUpdated.Subscribe(
            [this](int e) { Add(fmt::format("OnExperienceUpdated({})", e)); });
        _subs += G::OnMistakeMade.Subscribe([this](int m) { Add(fmt::format("OnMistakeMade({})", m)); });
        _subs += G::OnGamePause.Subscribe([this](bool b) { Add(fmt::format("OnGamePause({})", b)); });
        _subs +=
            G::OnGameTimeUpdate.Subscribe([this](int s) { Add(fmt::format("OnGameTimeUpdate({})", s)); });
        _subs += G::OnBoardCompleted.Subscribe([this] { Add("OnBoardCompleted()"); });
    }

    struct Entry {
        std::string line;
        double time;
    };
    // The lines that begin with the prefix, in order (every line without one).
    std::vector<std::string> Lines(std::string_view p_prefix = {}) const {
        // Searching backwards from position 0 can match only at the very start, which makes rfind
        // a prefix test. "OnSelectedSquare" also finds "OnSelectedSquareInput(5)"; pass
        // "OnSelectedSquare(" to get the first event alone.
        std::vector<std::string> lines;
        for (const Entry& entry : _entries)
            if (entry.line.rfind(p_prefix, 0) == 0) lines.push_back(entry.line);
        return lines;
    }
    // When the lines that begin with the prefix were raised, rounded to milliseconds.
    std::vector<int> Times(std::string_view p_prefix) const {
        // Rounding to whole milliseconds removes the small errors of adding up frames, so
        // 0.1499999 s reads as 150 and can be compared exactly.
        std::vector<int> times;
        for (const Entry& entry : _entries)
            if (entry.line.rfind(p_prefix, 0) == 0)
                times.push_back(static_cast<int>(std::lround(entry.time * 1000)));
        return times;
    }
    size_t Count(std::string_view p_prefix) const { return Lines(p_prefix).size(); }
    // Drops the lines but keeps _start, so later times still count from the making of the
    // recorder.
    void Clear() { _entries.clear(); }

  private:
    void Add(std::string p_line) { _entries.push_back({std::move(p_line), _now() - _start}); }
    // Must stay declared before _start, because members are initialised in the order of their
    // declaration and _start is computed by calling this.
    std::function<double()> _now;
    double _start;
    std::vector<Entry> _entries;
    // Declared last and so destroyed first, while the entries that the handlers write to still
    // exist.
    platform::Subscriptions _subs;
};

class PlayToolsTest : public BoardTest {
  protected:
    // Advance divides by this and rounds to the nearest frame: 0.15 s gives 3 frames even if the
    // quotient falls just short of 3.
    static constexpr double kFrame = 0.05;

    PlayToolsTest() {
        clock().SetFrameDuration(kFrame);
        _canvas = BuildMasterCanvas();
        inventory = DataManager::UserInventory();
    }
    // Registers a single puzzle and solution pair, so the new board can come only from that pair.
    // The default solution fits puzzles made by SolutionWithout; another puzzle needs its own.
    void Start(const std::string& p_puzzle, E_SudokuDifficulty p_difficulty = E_SudokuDifficulty::easy,
               const std::string& p_solution = kSolution9) {
        UseLevels(p_difficulty, {{p_puzzle, p_solution}});
        game->CreateNewSudokuBoard(p_difficulty);
    }
    // The recorder is built directly in the caller's variable, without a move, which its handlers
    // rely on.
    ToolEventRecorder Record() {
        return ToolEventRecorder([this] { return clock().time(); });
    }
    // Runs the frames of that many seconds.
    void Advance(double p_seconds) { engine().RunFrames(static_cast<int>(std::lround(p_seconds / kFrame))); }
    bool InputBlocked() const { return _canvas->IsInteractionBlocked(); }
    // Reads the default 9x9 solution row by row, so (4, 1) is character 13. It does not follow
    // another solution that was given to Start.
    int Solution(int p_x, int p_y) const { return kSolution9[p_x + 9 * p_y] - '0'; }
    // The board row by row as digits, with a '.' for an empty square.
    std::string Digits() const {
        // Gives 81 characters for a 9x9 board and 36 for a 6x6 one. Empty squares are dots here,
        // while puzzle texts use '0', so the two cannot be compared directly.
        std::string digits;
        const auto size = game->BoardGridSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const int n = game->SquareByPos(x, y)->inputNumber;
                digits += n ? static_cast<char>('0' + n) : '.';
            }
        return digits;
    }
    // Goes by correctness and not by emptiness, so a square with a wrong number is listed too. The
    // order is row by row.
    std::vector<SudokuGameSO::Position> Unsolved() const {
        std::vector<SudokuGameSO::Position> open;
        const auto size = game->BoardGridSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (!game->SquareByPos(x, y)->IsInputCorrect()) open.push_back({x, y});
        return open;
    }
    // Enters note mode only if it is not already on, then switches the mode once more after the
    // note. Note mode is thus left even when the test had turned it on before the call, and the
    // selection stays on this square.
    void AddNote(int p_x, int p_y, int p_number) {
        game->SetSelectedSquare(p_x, p_y);
        if (game->NumberInputMode() != E_NumberInputMode::Note) game->ChangeInputMode();
        game->SetNumberToSquare(p_number);
        game->ChangeInputMode();
    }
    // Keeps the order of the list and does not tell manual notes from automatic ones.
    static std::vector<int> NotesOf(const SudokuSquareData& p_square) {
        std::vector<int> notes;
        for (const NoteData& note : p_square.noteNumbersList) notes.push_back(note.noteValue);
        return notes;
    }

    UserInventorySO* inventory = nullptr;

  private:
    MasterCanvasManager* _canvas = nullptr;
};

}  // namespace gridlark::testing

// The six ways a board is made, and the level checks that guard them.
#include "engine/SudokuGameSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/ComboCounterSO.h"
#include "engine/DailyChallengeCalendar.h"
#include "engine/DailyChallengeData.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/RoadmapLevelData.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuBoardShape.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/StoreFiles.h"
#include "platform/core/Log.h"
#include "services/UserProgressSO.h"

namespace gridlark {

using platform::Log;

namespace {

std::string DateText(platform::DateTime p_date) { return DateTimeUtils::DateToString(p_date); }

// A saved experience outside 0 to the largest whole 32-bit value is logged and bounded (not a number: 0).
float BoundedSavedExperience(float p_points) {
    // Not a number fails this comparison and the one below as well, which is how it ends as 0.
    if (p_points >= 0 && p_points <= SudokuGameSO::kMaxWholeExperience) return p_points;
    const float bounded =
        p_points > SudokuGameSO::kMaxWholeExperience ? SudokuGameSO::kMaxWholeExperience : 0;
    Log::Warningf("[SudokuGame] The saved experience {} is out of range: {} is used", p_points, bounded);
    return bounded;
}

// Bounds of a saved game's counters that leave the clock and the mistake count room to go on.
constexpr int32_t kMaxSavedGameTime = 10 * 365 * 24 * 3600;  // ten years of play, in seconds
constexpr int32_t kMaxSavedMistakes = 1'000'000;

// What makes a saved game unplayable to its end, or nothing: a counter out of its bounds, or a square
// number that is not one of the board's 1 to p_numbers (0 for an empty square).
std::optional<std::string> SavedValuesDamage(const SavedGameState& p_saved, int32_t p_numbers) {
    if (p_saved.gameTime < 0 || p_saved.gameTime > kMaxSavedGameTime)
        return fmt::format("a game time of {} s", p_saved.gameTime);
    if (p_saved.mistakesDone < 0 || p_saved.mistakesDone > kMaxSavedMistakes)
        return fmt::format("{} mistakes", p_saved.mistakesDone);
    const auto isNumber = [p_numbers](int32_t p_value) { return p_value >= 1 && p_value <= p_numbers; };
    // An empty list passes, as a daily challenge not yet begun has one, and a null square is
    // skipped here because HasSavedSquares is the check that refuses it. The first damage found is
    // returned, so one bad value is reported even when there are several.
    for (size_t i = 0; i < p_saved.savedLevelSquaresList.size(); ++i) {
        const SudokuSquareData* square = p_saved.savedLevelSquaresList[i].get();
        if (!square) continue;
        if (!isNumber(square->correctNumber))
            return fmt::format("the correct number {} in square {}", square->correctNumber, i);
        if (square->inputNumber != 0 && !isNumber(square->inputNumber))
            return fmt::format("the number {} in square {}", square->inputNumber, i);
        for (const NoteData& note : square->noteNumbersList)
            if (!isNumber(note.noteValue)) return fmt::format("a note {} in square {}", note.noteValue, i);
    }
    return std::nullopt;
}

bool HasPlayableValues(const SavedGameState& p_saved, int32_t p_numbers, std::string_view p_what) {
    const std::optional<std::string> damage = SavedValuesDamage(p_saved, p_numbers);
    if (damage) Log::Errorf("[SudokuGame] The {} holds {}: no board is built", p_what, *damage);
    return !damage;
}

}  // namespace

// The level is fetched and checked before anything is stopped or reset, so a refusal leaves the
// present board and its routines as they were. After that the order matters: routines stop, data
// is reset, the new fields are set, the board is filled, and the start is announced last.
void SudokuGameSO::CreateNewSudokuBoard(E_SudokuDifficulty p_difficulty) {
    Log::Infof("[SudokuGame] Create New Board  -  Type: Normal  -  Dif: {}", DifficultyName(p_difficulty));
    std::shared_ptr<SudokuLevelData> level = _levelsDatabase->GetRandomSudokuData(p_difficulty);
    if (!IsLevelPlayable(level.get(), p_difficulty)) return;
    StoreFiles::Group startedTogether;
    StopBoardRoutines();
    ResetData();
    _sudokuType = E_SudokuType::normal;
    // Must come before the board is filled: the level was checked against the shape of
    // p_difficulty, while FillBoardFromLevel asks BoardShape().
    SetGameDifficulty(p_difficulty);
    _isNewBoard = true;
    _progress->AddGameStarted(E_SudokuType::normal, p_difficulty);
    _areMistakesBlocked = false;
    _isBoardAlreadyCompleted = false;
    ResetScoreAndCombo();
    _baseLevelData = *level;
    FillBoardFromLevel(_baseLevelData);
    RecordBoardStart(_sudokuType, platform::DateTime::MinValue());
}

// Differs from a normal board in taking one given level by its id instead of a random one. The
// type comes from the caller, and the event week is stored after ResetData, so the reset cannot
// touch it.
void SudokuGameSO::CreateRoadmapSudokuBoard(E_SudokuType p_type, const RoadmapLevelData& p_level,
                                            std::string p_eventWeek) {
    Log::Infof("[SudokuGame] Create New Board  -  Type: Roadmap Event  -  Dif: {}",
               DifficultyName(p_level.difficulty));
    std::shared_ptr<SudokuLevelData> level =
        _levelsDatabase->GetSudokuDataById(p_level.difficulty, p_level.sudokuId);
    if (!IsLevelPlayable(level.get(), p_level.difficulty)) return;
    StoreFiles::Group startedTogether;
    StopBoardRoutines();
    ResetData();
    _isNewBoard = true;
    _areMistakesBlocked = false;
    _isBoardAlreadyCompleted = false;
    _sudokuType = p_type;
    SetGameDifficulty(p_level.difficulty);
    ResetScoreAndCombo();
    _eventWeek = std::move(p_eventWeek);
    _baseLevelData = *level;
    FillBoardFromLevel(_baseLevelData);
    RecordBoardStart(_sudokuType, platform::DateTime::MinValue());
}

void SudokuGameSO::CreateWinStreakSudokuBoard(int32_t p_level) {
    Log::Info("[SudokuGame] Create New Board  -  Type: Win Streak Event  -  Dif: ");
    const E_SudokuDifficulty difficulty = _winStreakLevelDifficulty(p_level);
    std::shared_ptr<SudokuLevelData> level = _levelsDatabase->GetRandomSudokuData(difficulty);
    if (!IsLevelPlayable(level.get(), difficulty)) return;
    StoreFiles::Group startedTogether;
    StopBoardRoutines();
    ResetData();
    // The board itself keeps the win-streak type; only the start record below reports it as
    // normal.
    _sudokuType = E_SudokuType::win_streak_event;
    _isNewBoard = true;
    SetGameDifficulty(difficulty);
    _areMistakesBlocked = false;
    _isBoardAlreadyCompleted = false;
    ResetScoreAndCombo();
    _baseLevelData = *level;
    FillBoardFromLevel(_baseLevelData);
    // The server counts a win-streak game as a normal one.
    RecordBoardStart(E_SudokuType::normal, platform::DateTime::MinValue());
}

// Shared by the continued game and the daily challenge. It leaves the squares, the undo steps, the
// blocked-mistakes flag and the event week to its callers, and expects them to have run
// HasPlayableValues first, since only the experience is bounded here.
void SudokuGameSO::RestoreProgress(const SavedGameState& p_saved) {
    _challengeDate = p_saved.ChallengeDate();
    _isBoardAlreadyCompleted = p_saved.isBoardCompleted;
    _mistakesMade = p_saved.mistakesDone;
    // The input mode is not taken from the save: play resumes with numbers, even if notes were
    // being entered.
    _numberInputMode = E_NumberInputMode::Number;
    _selectedSquarePos = p_saved.lastSelectedPosition;
    _gameExperience = BoundedSavedExperience(p_saved.gamePoints);
    _gameTime = p_saved.gameTime;
    _playersCompletedPercentage = p_saved.playersCompletedPercentage;
    _isMagicNoteUsed = p_saved.isMagicNoteUsed;
    _isMagicNoteActive = p_saved.isMagicNoteActive;
    _baseLevelData = p_saved.baseLevelData;
}

// Unlike a new board, this one resets first and checks afterwards, because the values to check
// arrive with LoadNormalGame. A refused save therefore ends with no game in progress instead of
// the previous one.
void SudokuGameSO::ContinueSavedSudokuBoard() {
    SudokuSavedDataSO* saved = _savedData;
    Log::Infof("[SudokuGame] Continue Saved Board  -  Type: {}  --  Dif: {}  --  Ch_Date: {}",
               SudokuTypeName(saved->sudokuType), DifficultyName(saved->sudokuDifficulty),
               DateText(saved->ChallengeDate()));
    StopBoardRoutines();
    ResetData();
    _isNewBoard = false;
    _sudokuSaveSystemSO->LoadNormalGame();
    _sudokuType = saved->sudokuType;
    // Set ahead of the checks, since HasSavedSquares and MaxNumbersAmount are not handed a
    // difficulty and measure against the game's current board size.
    SetGameDifficulty(saved->sudokuDifficulty);
    // The order counts: the level is checked first, then the list for its size and null squares,
    // and only then the values in it.
    if (!IsLevelPlayable(&saved->baseLevelData, saved->sudokuDifficulty) ||
        !HasSavedSquares(saved->savedLevelSquaresList, "saved game") ||
        !HasPlayableValues(*saved, MaxNumbersAmount(), "saved game")) {
        // The type and difficulty are already set by now, so a second reset clears what the
        // refused save left behind.
        ResetData();
        return;
    }
    _areMistakesBlocked = saved->areMistakesBlocked;
    RestoreProgress(*saved);
    _eventWeek = saved->eventWeek;
    CopySavedSquares(saved->savedLevelSquaresList);
    _undoQueueList = saved->savedUndoQueue;
    if (_sudokuType == E_SudokuType::daily_challenges) {
        // LoadDailyChallengeGame takes no date, so the day restored by RestoreProgress is selected
        // before the call. Its result is not used: the squares already come from the saved game.
        _sudokuSaveSystemSO->Calendar()->SetSelectedDay(_challengeDate);
        _sudokuSaveSystemSO->LoadDailyChallengeGame();
    }
}

// Starts the saved game's level over. Only the type, difficulty, level, event week and players'
// percentage are read from the save; its squares, undo steps, time and mistakes are not. The level
// is checked before the reset, so a refusal changes nothing.
void SudokuGameSO::RestartSavedSudokuBoard() {
    SudokuSavedDataSO* saved = _savedData;
    Log::Infof("[SudokuGame] Restart Saved Board  -  Type: {}  --  Dif: {}  --  Ch_Date: {}",
               SudokuTypeName(saved->sudokuType), DifficultyName(saved->sudokuDifficulty),
               DateText(saved->ChallengeDate()));
    if (!IsLevelPlayable(&saved->baseLevelData, saved->sudokuDifficulty)) return;
    StoreFiles::Group startedTogether;
    StopBoardRoutines();
    ResetData();
    _isNewBoard = false;
    _sudokuType = saved->sudokuType;
    SetGameDifficulty(saved->sudokuDifficulty);
    _progress->AddGameStarted(_sudokuType, _gameDifficulty);
    _areMistakesBlocked = false;
    _isBoardAlreadyCompleted = false;
    ResetScoreAndCombo();
    _playersCompletedPercentage = saved->playersCompletedPercentage;
    _baseLevelData = saved->baseLevelData;
    _eventWeek = saved->eventWeek;
    FillBoardFromLevel(_baseLevelData);
    RecordBoardStart(_sudokuType, platform::DateTime::MinValue());
}

void SudokuGameSO::PlayDailyChallenge() {
    StoreFiles::Group startedTogether;
    StopBoardRoutines();
    ResetData();
    _isNewBoard = true;
    // Loaded after the reset, and read through this pointer until the method returns.
    const DailyChallengeData* day = &_sudokuSaveSystemSO->LoadDailyChallengeGame();
    Log::Infof("[SudokuGame] Play Daily Challenge  -  Type: {}  --  Ch_Date: {}",
               SudokuTypeName(E_SudokuType::daily_challenges), DateText(day->ChallengeDate()));
    // A day without saved squares has not been begun; this decides between copying squares and
    // filling from the level.
    const bool resumed = !day->savedLevelSquaresList.empty();
    _sudokuType = E_SudokuType::daily_challenges;
    SetGameDifficulty(day->sudokuDifficulty);
    // The square list is checked only for a resumed day, because the empty list of a fresh one
    // would fail the count of 81 or 36. The counters are checked in both cases.
    if (!IsLevelPlayable(&day->baseLevelData, day->sudokuDifficulty) ||
        (resumed && !HasSavedSquares(day->savedLevelSquaresList, "daily challenge")) ||
        !HasPlayableValues(*day, MaxNumbersAmount(), "daily challenge")) {
        ResetData();
        return;
    }
    // Needed for a fresh day too: it supplies the level that FillBoardFromLevel uses and the date
    // that RecordBoardStart reports.
    RestoreProgress(*day);
    // A resumed day returns here, before the start is counted and announced, so reopening it does
    // not count as another game. It also skips ResetScoreAndCombo.
    if (resumed) {
        CopySavedSquares(day->savedLevelSquaresList);
        _undoQueueList = day->savedUndoQueue;
        _areMistakesBlocked = day->areMistakesBlocked;
        return;
    }
    FillBoardFromLevel(_baseLevelData);
    _undoQueueList.clear();
    _progress->AddGameStarted(E_SudokuType::daily_challenges, _gameDifficulty);
    RecordBoardStart(_sudokuType, _challengeDate);
    _areMistakesBlocked = false;
    ResetScoreAndCombo();
}

bool SudokuGameSO::IsLevelPlayable(const SudokuLevelData* p_level, E_SudokuDifficulty p_difficulty) const {
    if (!p_level) {
        Log::Errorf("[SudokuGame] No level of difficulty {}: no board is built",
                    DifficultyName(p_difficulty));
        return false;
    }
    // ForDifficulty gives the 9x9 board for every value but simple, so without this test a
    // difficulty that has no board could still pass with a level of 81 squares.
    if (!IsBoardDifficulty(p_difficulty)) {
        Log::Errorf("[SudokuGame] Difficulty {} has no board: no board is built",
                    static_cast<int32_t>(p_difficulty));
        return false;
    }
    // A trial build: the board is thrown away and only its success counts. FillBoardFromLevel
    // builds it again once the game's fields are set.
    const bool playable = SudokuBoard::FromLevel(SudokuBoardShape::ForDifficulty(p_difficulty),
                                                 p_level->unsolvedData, p_level->solvedData)
                              .has_value();
    if (!playable) {
        Log::Errorf("[SudokuGame] Level {} does not fit a board of difficulty {}: no board is built",
                    p_level->levelIndex, DifficultyName(p_difficulty));
    }
    return playable;
}

// Needs the difficulty to be set already, as the expected count comes from the current grid: 9 x 9
// gives 81, 6 x 6 gives 36. Null entries are refused because CopySavedSquares dereferences each
// one.
bool SudokuGameSO::HasSavedSquares(const std::vector<SquareRef>& p_saved, std::string_view p_what) const {
    const size_t expected = static_cast<size_t>(_boardGridSize.x * _boardGridSize.y);
    const bool complete = p_saved.size() == expected &&
                          std::all_of(p_saved.begin(), p_saved.end(),
                                      [](const SquareRef& p_square) { return static_cast<bool>(p_square); });
    if (!complete)
        Log::Errorf("[SudokuGame] The {} holds {} squares, not {}: no board is built", p_what, p_saved.size(),
                    expected);
    return complete;
}

// When the strings do not fit, boardData silently stays as it was, so callers must have passed
// IsLevelPlayable first.
void SudokuGameSO::FillBoardFromLevel(const SudokuLevelData& p_level) {
    if (auto board = SudokuBoard::FromLevel(BoardShape(), p_level.unsolvedData, p_level.solvedData))
        boardData = std::move(*board);
}

// Each square is copied, so play on the board does not write into the saved list, and its input
// counter starts again from 0. The list must have passed HasSavedSquares, because the board needs
// one square per position.
void SudokuGameSO::CopySavedSquares(const std::vector<SquareRef>& p_saved) {
    std::vector<SudokuSquareData> squares;
    for (const SquareRef& saved : p_saved) {
        SudokuSquareData& square = squares.emplace_back(*saved);
        square.inputNumberCounter = 0;
    }
    boardData = SudokuBoard(BoardShape(), std::move(squares));
}

// Called for boards that start from their level, not for resumed ones.
void SudokuGameSO::ResetScoreAndCombo() {
    _scoreSystem->InitScoreSystem(0);
    _comboCounterSO->InitComboSystem(0);
}

// Reads the difficulty and the level index from the game, so both must be set before the call. The
// type is a parameter because a win-streak board reports another type than its own; the date is
// MinValue except where PlayDailyChallenge passes the challenge's day.
void SudokuGameSO::RecordBoardStart(E_SudokuType p_type, platform::DateTime p_date) {
    OnBoardStarted.Raise(p_type, _gameDifficulty, _baseLevelData.levelIndex, p_date);
}

// Must run before the board is replaced: automatic completion works through a list of positions
// over time, and left running it would go on filling the old board's positions in the new one.
void SudokuGameSO::StopBoardRoutines() {
    _gameTimeHandler.Kill();
    _bombUsedHandle.Kill();
    _autoCompleteUseHandle.Kill();
}

}  // namespace gridlark

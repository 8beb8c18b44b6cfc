#pragma once
// The board engine: the running game around its board. One instance for the whole run, handed out by
// DataManager::GameData(). The rules of the board are SudokuBoard's: the engine sends it the moves and
// turns what each move reports into events, experience, score, sounds and saves. Views drive it by plain
// calls and redraw from its static events; it holds no reference to any view. It is not itself persistent:
// the saved game is written from it and read back into it by the board operations.
//
// Positions are (x, y): x the column, y the row, both in the order of the level strings; (-1, -1) is
// no selection. Every entry point checks its positions, numbers and difficulties: input outside the
// running board is logged and changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/E_NumberInputMode.h"
#include "engine/FinishedGame.h"
#include "engine/RoutineInputBlock.h"
#include "engine/SudokuBoard.h"
#include "engine/SudokuLevelData.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"
#include "foundation/AudioManager.h"
#include "foundation/E_SecondChanceType.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class ABTestSO;
class SettingsSO;
class SudokuSavedDataSO;
class UserInventorySO;
class UserProgressSO;
class BoardMiniPopupsTriggerSO;
class ComboCounterSO;
class ExperienceSystemSO;
class LevelsDatabaseSO;
class RoadmapLevelData;
class SavedGameState;
class ScoreSystemSO;
class SudokuSaveSystemSO;

class SudokuGameSO final : public platform::DataAsset {
  public:
    using Position = platform::Vector2Int;
    using SquareRef = std::shared_ptr<SudokuSquareData>;
    using UndoRef = std::shared_ptr<UndoActions>;

    static constexpr Position kNoPosition{-1, -1};
    static constexpr int32_t BOMB_USED_SQUARES = 4;

    // The engine's events, in declared order. Lists passed by reference are the engine's own and are
    // valid only until the next check refills them.
    static inline platform::Event<int32_t> OnMistakeMade;
    static inline platform::Event<int32_t> OnExperienceUpdated;
    static inline platform::Event<bool> OnGamePause;
    static inline platform::Event<int32_t> OnGameTimeUpdate;
    static inline platform::Event<E_NumberInputMode> OnInputModeChange;
    static inline platform::Event<Position> OnSelectedSquare;
    static inline platform::Event<int32_t> OnSelectedSquareInput;
    static inline platform::Event<> OnNumberUpdated;
    static inline platform::Event<Position, int32_t> OnCorrectNumberSet;
    static inline platform::Event<int32_t, bool> OnSetLastAvailableNumber;
    static inline platform::Event<Position, int32_t> OnWrongNoteMade;
    static inline platform::Event<> OnBoardCompleted;
    static inline platform::Event<Position> OnRowCompleted;
    static inline platform::Event<Position> OnColumnCompleted;
    static inline platform::Event<Position> OnBoxCompleted;
    static inline platform::Event<const std::vector<Position>&, Position> OnNumberCompleted;
    static inline platform::Event<const std::vector<Position>&, Position> OnRadialCompletedNumber;
    static inline platform::Event<const std::vector<std::vector<Position>>&> OnRadialComplete;
    static inline platform::Event<bool> OnLightningModeSwitch;

    // A solved board, announced once; everything it counts in takes its part, in the order the game's
    // composition wires them (the screens hear OnBoardCompleted among them).
    platform::Event<const FinishedGame&> OnGameFinished;
    // A board started, with the type, difficulty, level and day its report names; announced while the
    // start's saves are held, so the report lands with them (wired by the game's composition).
    platform::Event<E_SudokuType, E_SudokuDifficulty, int32_t, platform::DateTime> OnBoardStarted;
    // A win-streak game lost by mistakes: the tower drops (wired by the game's composition).
    platform::Event<> OnWinStreakGameLost;
    static inline platform::Event<int32_t> OnLightningModeNumberSelect;
    static inline platform::Event<Position> OnUsedHint;
    static inline platform::Event<Position> OnBombUsed;
    static inline platform::Event<Position> OnAnimateBombMainSquareHandle;
    static inline platform::Event<Position> OnAutoCompleteSquare;
    static inline platform::Event<bool> OnShowAutoComplete;
    static inline platform::Event<bool> OnShowMagicNotes;

    // The stores the engine works with, as the scene sets them.
    struct References {
        ExperienceSystemSO* experienceSystem = nullptr;
        ScoreSystemSO* scoreSystem = nullptr;
        BoardMiniPopupsTriggerSO* miniPopupsTrigger = nullptr;
        ComboCounterSO* comboCounter = nullptr;
        SudokuSaveSystemSO* sudokuSaveSystem = nullptr;
        LevelsDatabaseSO* levelsDatabase = nullptr;
        ABTestSO* abTest = nullptr;
        // The player's options, progress and boosters, and the saved game the board continues.
        SettingsSO* settings = nullptr;
        UserProgressSO* progress = nullptr;
        UserInventorySO* inventory = nullptr;
        SudokuSavedDataSO* savedData = nullptr;
        // The difficulty of a level of the win-streak tower.
        std::function<E_SudokuDifficulty(int32_t)> winStreakLevelDifficulty;
    };
    void SetReferences(const References& p_references);

    // ---- Board operations (SudokuGameSO.Boards.cpp) ----
    void ResetData();
    void CreateNewSudokuBoard(E_SudokuDifficulty p_difficulty);
    void CreateRoadmapSudokuBoard(E_SudokuType p_type, const RoadmapLevelData& p_level,
                                  std::string p_eventWeek);
    void CreateWinStreakSudokuBoard(int32_t p_level);
    void ContinueSavedSudokuBoard();
    void RestartSavedSudokuBoard();
    void PlayDailyChallenge();
    void SetPreGameMessageValue(std::string p_value) { _playersCompletedPercentage = std::move(p_value); }

    // ---- Queries ----
    E_SudokuType SudokuType() const { return _sudokuType; }
    E_SudokuDifficulty GameDifficulty() const { return _gameDifficulty; }
    // Sets the difficulty and the board and box sizes that go with it.
    void SetGameDifficulty(E_SudokuDifficulty p_difficulty);
    platform::DateTime ChallengeDate() const { return _challengeDate; }
    bool IsBoardAlreadyCompleted() const { return _isBoardAlreadyCompleted; }
    int32_t MistakesMade() const { return _mistakesMade; }
    bool AreMistakesBlocked() const { return _areMistakesBlocked; }
    int32_t GameTime() const { return _gameTime; }
    const std::string& EventWeek() const { return _eventWeek; }
    const SudokuLevelData& BaseLevelData() const { return _baseLevelData; }
    bool IsNewBoard() const { return _isNewBoard; }
    bool IsLightningModeActive() const { return _isLightningModeActive; }
    int32_t LightningNumber() const { return _lightningNumber; }
    bool IsMagicNoteUsed() const { return _isMagicNoteUsed; }
    bool IsMagicNoteActive() const { return _isMagicNoteActive; }
    const std::vector<UndoRef>& UndoQueueList() const { return _undoQueueList; }
    ExperienceSystemSO* ExperienceSystem() const { return _experienceSystem; }
    // The running game's score.
    ScoreSystemSO* ScoreSystem() const { return _scoreSystem; }
    ComboCounterSO* ComboCounter() const { return _comboCounterSO; }
    // The queue of the board's rising labels, shared with the systems that fill it.
    BoardMiniPopupsTriggerSO* MiniPopupsTrigger() const { return _miniPopupsTriggerSO; }
    const std::string& PlayersCompletedPercentage() const { return _playersCompletedPercentage; }
    const std::string& StartMessageValue() const { return _playersCompletedPercentage; }
    // The largest float below 2^31: up to it the whole part of the experience fits 32 bits.
    static constexpr float kMaxWholeExperience = 2147483520.0f;
    // The whole part of the game's experience, saturated at kMaxWholeExperience; the unrounded value is
    // kept for the saved game.
    int32_t GameExperience() const;
    float GameExperience_Save() const { return _gameExperience; }
    static constexpr int32_t MaxMistakesAllowed() { return 3; }
    bool HasLostByMistakes() const { return _mistakesMade > 2; }
    bool HasLostPencilWinStreak() const { return _mistakesMade > 2; }
    int32_t MaxNumbersAmount() const { return _boardGridSize.x; }
    Position BoardGridSize() const { return _boardGridSize; }
    Position BoxGridSize() const { return _boxGridSize; }
    Position SelectedSquarePos() const { return _selectedSquarePos; }
    E_NumberInputMode NumberInputMode() const { return _numberInputMode; }

    // The square at (x, y); null outside the running board.
    SudokuSquareData* SquareByPos(int32_t p_x, int32_t p_y);
    const SudokuSquareData* SquareByPos(int32_t p_x, int32_t p_y) const;
    // The selected square; null when none is selected.
    SudokuSquareData* SelectedSquare();
    const SudokuSquareData* SelectedSquare() const;
    bool IsAnySquareSelected() const { return _selectedSquarePos.x >= 0 && _selectedSquarePos.y >= 0; }
    // N minus the solved squares that hold the number.
    int32_t NumberLeftAmount(int32_t p_number);
    // The squares not yet solved.
    int32_t BoardEmptyCells();
    // The numbers not yet complete.
    int32_t BoardNumbersLeft();
    bool IsBoardSolved() const;
    // Copies of the board's squares row by row (y outer, x inner).
    const std::vector<SquareRef>& CurrentSolutionSquaresList();
    bool IsPositionInsideBoard(int32_t p_x, int32_t p_y) const;
    int32_t GetBoxInitialPosX(int32_t p_x) const;
    int32_t GetBoxInitialPosY(int32_t p_y) const;

    // ---- Entries, notes and mistakes (SudokuGameSO.Entries.cpp) ----
    void SetSelectedSquare(int32_t p_x, int32_t p_y);
    void SetNumberToSquare(int32_t p_number);
    void ChangeInputMode();
    void EraseSelectedSquareData();
    void RemoveNotes(int32_t p_x, int32_t p_y, int32_t p_number);
    void CheckIfNoteIsWrong(int32_t p_number, int32_t p_x, int32_t p_y, bool& o_wrong);
    // True when used numbers are hidden and the number is complete (its button is then hidden).
    bool IsNumberAvailableForInput(int32_t p_number);
    // Whether to offer automatic completion now.
    bool CanShowAutoComplete();

    // ---- Undo steps ----
    void AddUndoAction(const std::vector<Position>& p_positions);
    void RemoveLastUndoAction();
    void AddEarnedExperienceToLastUndoAction(float p_amount);

    // ---- Completion detection (SudokuGameSO.Completion.cpp) ----
    void CheckRowColBoxCompletition(int32_t p_x, int32_t p_y, int32_t p_number);
    void CheckLinearCompletition(int32_t p_x, int32_t p_y);
    void CheckNumberCompletition(int32_t p_number);
    void CheckRadialCompletition(int32_t p_x, int32_t p_y, int32_t p_number);
    bool RadialPosValidation(int32_t p_x, int32_t p_y) const;

    // ---- End of a game and experience (SudokuGameSO.End.cpp) ----
    void CheckGameStatus();
    void AddExperience(int32_t p_x, int32_t p_y, float p_amount, bool p_record);
    void SaveCurrentGame();
    // Stops the timer for good, with every other routine of the board.
    void FinishGameTimer();

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Kills the timer, bomb and auto-complete routines of the board: a board operation or the end of
    // the game is the one place that stops them.
    void StopBoardRoutines();
    // A level the running board can be built from: strings of the board's size, digits in range,
    // givens matching the solution. Logs and returns false otherwise.
    bool IsLevelPlayable(const SudokuLevelData* p_level, E_SudokuDifficulty p_difficulty) const;
    void FillBoardFromLevel(const SudokuLevelData& p_level);
    // Builds the board from saved squares (row by row): numbers, types and notes; counters start at 0.
    void CopySavedSquares(const std::vector<SquareRef>& p_saved);
    // One square per board position, as the board operations need; logs otherwise. The board's size
    // must be set first.
    bool HasSavedSquares(const std::vector<SquareRef>& p_saved, std::string_view p_what) const;
    // The progress that a saved game and a daily challenge's day record keep alike (date, completed flag,
    // mistakes, selection, experience, time, magic notes, level); entry goes back to numbers.
    void RestoreProgress(const SavedGameState& p_saved);
    void ResetScoreAndCombo();
    // Queues the new board's level_start. A board's start runs in one store group, so a stop keeps
    // what the start writes (the game counted as started, the score and combo set back) and its report
    // together, or none of them.
    void RecordBoardStart(E_SudokuType p_type, platform::DateTime p_date);
    void RecordSolvedGame();
    // The summary of the solved board; a daily challenge's day streak is counted with it.
    FinishedGame FinishedGameSummary();
    int32_t DailyStreakStatus() const;
    SudokuBoardShape BoardShape() const { return SudokuBoardShape::ForDifficulty(_gameDifficulty); }
    // The completion of a move announced as the line and box animation variant wants it.
    void AnnounceCompletion(Position p_position, int32_t p_number, const SudokuCompletion& p_completion);
    void AnnounceGroups(Position p_position, const SudokuCompletion& p_completion);
    void AnnounceNumber(int32_t p_number, bool p_complete);
    void AnnounceRadial(Position p_position, int32_t p_number, const SudokuCompletion& p_completion);
    void CountCombo(int32_t p_x, int32_t p_y, bool p_row, bool p_column, bool p_box);

    SudokuBoard boardData;
    E_SudokuType _sudokuType = E_SudokuType::normal;
    E_SudokuDifficulty _gameDifficulty = E_SudokuDifficulty::none;
    platform::DateTime _challengeDate = platform::DateTime::MinValue();
    bool _isBoardAlreadyCompleted = false;
    int32_t _mistakesMade = 0;
    bool _areMistakesBlocked = false;
    ExperienceSystemSO* _experienceSystem = nullptr;
    float _gameExperience = 0;
    ScoreSystemSO* _scoreSystem = nullptr;
    int32_t _gameTime = 0;
    platform::RoutineHandle _gameTimeHandler;
    std::string _playersCompletedPercentage;
    std::string _eventWeek;
    Position _selectedSquarePos = kNoPosition;
    E_NumberInputMode _numberInputMode = E_NumberInputMode::Number;
    int32_t _numberUseCounter = 0;
    SudokuLevelData _baseLevelData;
    bool _isNewBoard = false;
    std::vector<SquareRef> _tempSquareDataList;
    Position _boardGridSize{9, 9};
    Position _boxGridSize{3, 3};
    bool _isRowCompleted = false;
    bool _isColCompleted = false;
    bool _isBoxCompleted = false;
    bool _isNumberCompleted = false;
    std::vector<Position> _rowCompletedPos;
    std::vector<Position> _colCompletedPos;
    std::vector<Position> _boxCompletedPos;
    std::vector<Position> _numberCompletedPos;
    std::vector<std::vector<Position>> _radialRings;
    bool _isLightningModeActive = false;
    int32_t _lightningNumber = 0;
    platform::RoutineHandle _bombUsedHandle;
    platform::RoutineHandle _autoCompleteUseHandle;
    int32_t _autoCompleteNumbersLeft = 0;
    int32_t _autoCompleteEmptyCells = 0;
    std::vector<UndoRef> _undoQueueList;
    std::vector<Position> _undoSaveSquares;
    bool _isMagicNoteUsed = false;
    bool _isMagicNoteActive = false;
    int32_t _dailyStreakStatus = -1;
    BoardMiniPopupsTriggerSO* _miniPopupsTriggerSO = nullptr;
    ComboCounterSO* _comboCounterSO = nullptr;
    SudokuSaveSystemSO* _sudokuSaveSystemSO = nullptr;
    LevelsDatabaseSO* _levelsDatabase = nullptr;
    ABTestSO* _abTest = nullptr;
    SettingsSO* _settings = nullptr;
    UserProgressSO* _progress = nullptr;
    UserInventorySO* _inventory = nullptr;
    SudokuSavedDataSO* _savedData = nullptr;
    std::function<E_SudokuDifficulty(int32_t)> _winStreakLevelDifficulty;

    // ---- Boosters: hint, magic notes, bomb, mega bomb (SudokuGameSO.Boosters.cpp) ----
  public:
    // Pays a hint and fills the selected square with its correct number.
    void SetHintNumber();
    // Pays magic notes and notes every candidate in every empty square.
    void SetMagicNotes();
    void SwitchMagicNotes();
    // Hides the magic notes; they stay in the squares.
    void TurnOffMagicNotes();
    // Start the bomb routine; ignored while a bomb or mega bomb is still alive (running or paused).
    void UseBomb();
    void UseMegaBomb();
    // The fixed fill of one square by a booster or automatic completion: its correct number, no notes,
    // and a fixed square from then on.
    void SetNumberToSquare(Position p_position);

  private:
    // What differs between the squares of a bomb, a mega bomb and automatic completion.
    enum class E_RoutineScoring { Never, WhenBoostersScore, Always };
    struct RoutineFillStyle {
        bool isAutoComplete;  // announces OnAutoCompleteSquare instead of OnBombUsed
        E_AudioClipType sound;
        E_RoutineScoring scoring;
        bool announcesOffer;  // OnShowAutoComplete(true) when the offer holds
        bool playsMiniPopups;
        double waitAfterSquare;
    };
    platform::Routine C_UseBomb();
    platform::Routine C_UseMegaBomb();
    // Records one undo step for the squares, blocks input and fills them one by one with a wait after each;
    // input is let go after the last wait, or whenever the routine ends before.
    platform::Routine C_FillSquaresOneByOne(std::vector<Position> p_squares, const RoutineFillStyle* p_style,
                                            std::shared_ptr<RoutineInputBlock> p_block);
    void FillRoutineSquare(Position p_position, const RoutineFillStyle& p_style, const UndoRef& p_step);
    // The fixed fill of a square on the board, with the notes rule of the settings.
    SudokuMoveResult Reveal(Position p_position);
    // Records one undo step for the squares and hands it back.
    UndoRef RecordRoutineUndoStep(const std::vector<Position>& p_squares);
    // A board has been built (the engine is empty after app start); logs the refused action otherwise.
    bool HasBoard(std::string_view p_action) const;

    std::vector<Position> _bombSelectedSquaresList;
    std::shared_ptr<RoutineInputBlock> _bombInputBlock;

    // ---- Automatic completion (SudokuGameSO.AutoComplete.cpp) ----
  public:
    // Stops a bomb (its squares stay filled) and fills every unsolved square from the last row up.
    void UseAutoComplete();

  private:
    platform::Routine C_UseAutoComplete();

    std::vector<Position> _autoCompleteSquaresList;
    std::shared_ptr<RoutineInputBlock> _autoCompleteInputBlock;

    // ---- Undo (SudokuGameSO.Undo.cpp) ----
  public:
    // Takes back the newest step: its squares return to their snapshots and its experience goes back.
    void UndoBoardAction();
    bool IsUndoListEmpty() const { return _undoQueueList.empty(); }

  private:
    UndoRef _cachedUndoAction;
    // The step of the bomb or automatic completion square being filled: every amount earned by the
    // routine adds up in it, so that undoing the routine takes back all it earned.
    UndoRef _routineUndoStep;

    // ---- Lightning input mode (SudokuGameSO.Lightning.cpp) ----
  public:
    void SwitchLightningMode();
    void TurnOffLightningMode();
    // Picks the number (0 when it is complete); an x below 0 asks for a square holding it.
    void SelectLightningNumber(int32_t p_number, Position p_position);
    void SelectLightningNumberBehaviour(Position p_position);
    // The two steps of an entry that move the lightning number on once its number is complete: choosing
    // the next number (before the offer and the completion checks) and selecting a square that holds it
    // (after the game-status rule).
    void ChooseNextLightningNumber(int32_t p_number);
    void SelectNextLightningSquare(int32_t p_number);

  private:
    bool HasCompletedLightningNumber(int32_t p_number) {
        return _isLightningModeActive && NumberLeftAmount(p_number) == 0;
    }

    Position _cachedVector2 = kNoPosition;

    // ---- Game timer, pause and second chance (SudokuGameSO.Timer.cpp) ----
  public:
    void StartGameTimer();
    // Pause and resume the timer together with a running bomb, which gives input back while paused.
    void PauseGameTimer();
    void ResumeGameTimer();
    bool IsGamePaused() const { return _gameTimeHandler.IsPaused(); }
    void UseSecondChance(E_SecondChanceType p_currency);

  private:
    platform::Routine C_GameTimer();
};

}  // namespace gridlark

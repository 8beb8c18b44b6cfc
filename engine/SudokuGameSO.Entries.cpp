// The player's move: selecting, entering numbers and notes, judging them, erasing, switching the mode.
#include "engine/SudokuGameSO.h"

#include "board/BoardMiniPopupsTriggerSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace gridlark {

using platform::Log;

namespace {

bool HasVibrations() { return DataManager::Settings()->Vibrations(); }

}  // namespace

void SudokuGameSO::SetSelectedSquare(int32_t p_x, int32_t p_y) {
    const SudokuSquareData* square = SquareByPos(p_x, p_y);
    if (!square) {
        Log::Warningf("[SudokuGame] Square ({}, {}) is outside the board: nothing is selected", p_x, p_y);
        return;
    }
    _selectedSquarePos = {p_x, p_y};
    OnSelectedSquare(_selectedSquarePos);
    OnSelectedSquareInput(square->correctNumber);
}

void SudokuGameSO::SetNumberToSquare(int32_t p_number) {
    SudokuSquareData* square = SelectedSquare();
    if (!square || p_number < 1 || p_number > MaxNumbersAmount()) {
        Log::Warningf("[SudokuGame] Number {} at ({}, {}) does not fit the board: nothing is entered",
                      p_number, _selectedSquarePos.x, _selectedSquarePos.y);
        return;
    }
    const Position position = _selectedSquarePos;
    _undoSaveSquares.assign(1, position);
    AddUndoAction(_undoSaveSquares);

    if (_numberInputMode == E_NumberInputMode::Note) {
        bool added = false;
        square->MakeNote(p_number, added);
        const AB_CannotMakeWrongNotes variant = _abTest->CannotMakeWrongNotes();
        if (variant != AB_CannotMakeWrongNotes::A_Control && added) {
            bool wrong = false;
            CheckIfNoteIsWrong(p_number, position.x, position.y, wrong);
            if (wrong && variant == AB_CannotMakeWrongNotes::C_NotAllowPlaceNote) RemoveLastUndoAction();
        }
    } else if (square->inputNumber == p_number) {
        square->inputNumber = 0;  // entering the shown number again takes it back
    } else {
        square->SetNumber(p_number);
        square->noteNumbersList.clear();
        if (square->IsInputCorrect()) {
            RemoveNotes(position.x, position.y, p_number);
            AddExperience(position.x, position.y,
                          _experienceSystem->GetCorrectCellExperience(_gameDifficulty), true);
            _scoreSystem->SetCorrectNumberScore(position.x, position.y, _gameDifficulty, _gameTime);
            OnCorrectNumberSet(position, p_number);
            if (_abTest->InterstitialsMidgame() != AB_InterstitialsMidgame::A_Control &&
                NumberLeftAmount(p_number) == 0)
                OnSetLastAvailableNumber(p_number, CanShowAutoComplete());
        } else {
            if (HasVibrations()) platform::Device::Vibrate();
            ++_mistakesMade;
            OnMistakeMade(_mistakesMade);
            if (_mistakesMade > 2 && !DataManager::Settings()->AllowMistakeLimit() && !_areMistakesBlocked)
                _areMistakesBlocked = true;
        }
    }

    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
    ChooseNextLightningNumber(p_number);
    if (CanShowAutoComplete()) OnShowAutoComplete(true);
    CheckRowColBoxCompletition(position.x, position.y, p_number);
    _miniPopupsTriggerSO->TriggerPopupsQueue(position.x, position.y);
    CheckGameStatus();
    SelectNextLightningSquare(p_number);
}

void SudokuGameSO::ChangeInputMode() {
    _numberInputMode =
        _numberInputMode == E_NumberInputMode::Number ? E_NumberInputMode::Note : E_NumberInputMode::Number;
    OnInputModeChange(_numberInputMode);
}

void SudokuGameSO::EraseSelectedSquareData() {
    SudokuSquareData* square = SelectedSquare();
    if (!square) {
        Log::Warning("[SudokuGame] No square is selected: nothing is erased");
        return;
    }
    _undoSaveSquares.assign(1, _selectedSquarePos);
    if (_numberInputMode == E_NumberInputMode::Note &&
        _abTest->NotesCanBeErased() != AB_NotesCanBeErased::A_Control) {
        if (!square->HasNotes()) return;
        AddUndoAction(_undoSaveSquares);
        square->noteNumbersList.clear();
        OnNumberUpdated();
        OnSelectedSquare(_selectedSquarePos);
        return;
    }
    if (!square->CanBeErasedNormal()) return;
    AddUndoAction(_undoSaveSquares);
    if (square->IsInputCorrect())
        AddExperience(_selectedSquarePos.x, _selectedSquarePos.y,
                      -_experienceSystem->GetCorrectCellExperience(_gameDifficulty), true);
    square->inputNumber = 0;
    square->noteNumbersList.clear();
    OnShowAutoComplete(CanShowAutoComplete());
    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
}

void SudokuGameSO::RemoveNotes(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!DataManager::Settings()->AutoRemoveNotes() || !IsPositionInsideBoard(p_x, p_y)) return;
    auto removeFrom = [&](const std::vector<Position>& p_group) {
        for (Position position : p_group) boardData[position.x][position.y]->RemoveNote(p_number);
    };
    removeFrom(RowPositions(p_y));
    removeFrom(ColumnPositions(p_x));
    removeFrom(BoxPositions(p_x, p_y));
}

void SudokuGameSO::CheckIfNoteIsWrong(int32_t p_number, int32_t p_x, int32_t p_y, bool& o_wrong) {
    o_wrong = false;
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    auto holdsNumber = [&](Position p_position) {
        return boardData[p_position.x][p_position.y]->inputNumber == p_number;
    };
    const char* group = nullptr;
    Position clash = kNoPosition;
    auto search = [&](const std::vector<Position>& p_positions, const char* p_group) {
        for (Position position : p_positions) {
            if (!holdsNumber(position)) continue;
            group = p_group;
            clash = position;
            return true;
        }
        return false;
    };
    // The box is searched column by column, each column from its top row down.
    std::vector<Position> boxByColumns;
    const int32_t originX = GetBoxInitialPosX(p_x), originY = GetBoxInitialPosY(p_y);
    for (int32_t x = originX; x < originX + _boxGridSize.x; ++x) {
        for (int32_t y = originY; y < originY + _boxGridSize.y; ++y) boxByColumns.push_back({x, y});
    }
    if (!search(RowPositions(p_y), "ROW") && !search(ColumnPositions(p_x), "COLUMN") &&
        !search(boxByColumns, "BOX"))
        return;
    Log::Infof("[WrongNote] {} {} at {},{}", group, p_number, clash.x, clash.y);
    o_wrong = true;
    if (HasVibrations()) platform::Device::Vibrate();
    if (_abTest->CannotMakeWrongNotes() == AB_CannotMakeWrongNotes::C_NotAllowPlaceNote)
        boardData[p_x][p_y]->RemoveNote(p_number);
    OnWrongNoteMade({p_x, p_y}, p_number);
}

bool SudokuGameSO::IsNumberAvailableForInput(int32_t p_number) {
    return DataManager::Settings()->HideUsedNumbers() && NumberLeftAmount(p_number) == 0;
}

bool SudokuGameSO::CanShowAutoComplete() {
    if (_gameDifficulty == E_SudokuDifficulty::simple) return false;
    _autoCompleteNumbersLeft = BoardNumbersLeft();
    _autoCompleteEmptyCells = BoardEmptyCells();
    const int32_t numbers = _autoCompleteNumbersLeft, squares = _autoCompleteEmptyCells;
    switch (_abTest->AutoCompleteTriggers()) {
        case AB_AutoCompleteTriggers::B_Incomplete_2_Empty_9:
            return numbers < 3 || squares < 10;
        case AB_AutoCompleteTriggers::C_Incomplete_2_Empty_12:
            return numbers < 3 || squares < 13;
        case AB_AutoCompleteTriggers::D_Incomplete_3_Empty_9:
            return numbers < 4 || squares < 10;
        case AB_AutoCompleteTriggers::E_Incomplete_3_Empty_12:
            return numbers < 4 || squares < 13;
        case AB_AutoCompleteTriggers::F_Incomplete_4_Empty_9:
            return numbers < 5 || squares < 10;
        case AB_AutoCompleteTriggers::G_Incomplete_4_Empty_12:
            return numbers < 5 || squares < 13;
        default:
            return numbers < 4;
    }
}

}  // namespace gridlark

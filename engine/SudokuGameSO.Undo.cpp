// Undo: the newest step's squares go back to their snapshots and its experience is taken back.
// Recording a step is with the board's helpers.
#include "engine/SudokuGameSO.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

void SudokuGameSO::UndoBoardAction() {
    if (_undoQueueList.empty()) {
        Log::Warning("[SudokuGame] There is no step to undo");
        return;
    }
    _cachedUndoAction = _undoQueueList.back();
    for (Position position : boardData.Restore(*_cachedUndoAction))
        Log::Warningf("[SudokuGame] An undo step names square ({}, {}) outside the board: it is skipped",
                      position.x, position.y);
    const std::vector<SquareState>& snapshots = _cachedUndoAction->squaresStateList;
    _gameExperience =
        std::clamp(_gameExperience - _cachedUndoAction->experience, 0.0f, std::numeric_limits<float>::max());
    if (!snapshots.empty() &&
        SquareByPos(snapshots.front().squarePosition.x, snapshots.front().squarePosition.y))
        _selectedSquarePos = snapshots.front().squarePosition;
    _undoQueueList.pop_back();
    _cachedUndoAction.reset();
    OnShowAutoComplete(CanShowAutoComplete());
    OnNumberUpdated();
    OnExperienceUpdated(GameExperience());
    OnSelectedSquare(_selectedSquarePos);
}

}  // namespace gridlark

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
    const std::vector<SquareState>& snapshots = _cachedUndoAction->squaresStateList;
    for (const SquareState& snapshot : snapshots) {
        const Position position = snapshot.squarePosition;
        if (!IsPositionInsideBoard(position.x, position.y) || !boardData[position.x][position.y]) {
            Log::Warningf("[SudokuGame] An undo step names square ({}, {}) outside the board: it is skipped",
                          position.x, position.y);
            continue;
        }
        // A copy, so that the board never shares a square with a step still held by the saved game.
        boardData[position.x][position.y] = std::make_shared<SudokuSquareData>(snapshot.squareData);
    }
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

/*
 * Counts the blocks held by all routines; each routine's own flag keeps a repeated Hold or Release
 * from counting twice, and input returns at zero.
 */
#include "engine/RoutineInputBlock.h"

#include "foundation/MasterCanvasManager.h"

namespace gridlark {

namespace {

void BlockInteraction(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

}  // namespace

void RoutineInputBlock::Hold() {
    if (_isHeld) return;
    _isHeld = true;
    ++_heldCount;
    BlockInteraction(true);
}

void RoutineInputBlock::Release() {
    if (!_isHeld) return;
    _isHeld = false;
    if (--_heldCount == 0) BlockInteraction(false);
}

}  // namespace gridlark

/*
 * Every bump ends in BumpPaint, so the general counter moves with each kind of change and a
 * current engine is marked dirty.
 */
#include "platform/core/UiChanges.h"

#include "platform/core/Engine.h"

namespace gridlark::platform {

void UiChanges::Bump() {
    ++_structureGeneration;
    BumpLayout();
}

void UiChanges::BumpLayout() {
    ++_layoutGeneration;
    BumpPaint();
}

void UiChanges::BumpGroups() {
    ++_groupsGeneration;
    BumpPaint();
}

void UiChanges::BumpPaint() {
    ++_generation;
    // Without an engine only the counters move.
    if (Engine* engine = Engine::CurrentOrNull()) engine->MarkDirty();
}

}  // namespace gridlark::platform

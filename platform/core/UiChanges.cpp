#include "platform/core/UiChanges.h"

#include "platform/core/Engine.h"

namespace gridlark::platform {

void UiChanges::Bump() {
    ++_layoutGeneration;
    BumpOrder();
}

void UiChanges::BumpOrder() {
    ++_orderGeneration;
    BumpPaint();
}

void UiChanges::BumpPaint() {
    ++_generation;
    if (Engine* engine = Engine::CurrentOrNull()) engine->MarkDirty();
}

}  // namespace gridlark::platform

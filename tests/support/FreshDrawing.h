#pragma once
// The picture a frame left on an off-screen renderer against one drawn whole from the same UI with every
// text laid out and rasterised anew: what caches of texts and drawn commands must never change.
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/UiSystem.h"
#include "support/SamePixels.h"

namespace gridlark::testing {

inline bool LooksLikeAFreshDrawing(platform::UiSystem& p_ui, const platform::OffscreenRenderer& p_drawn) {
    platform::TextEngine::Shared().ClearCache();
    p_ui.RebuildFromScratch();
    platform::DrawList list;
    p_ui.BuildDrawList(list);
    platform::OffscreenRenderer fresh(p_drawn.width(), p_drawn.height());
    fresh.Render(list);
    return SamePixels(*p_drawn.surface(), *fresh.surface());
}

}  // namespace gridlark::testing

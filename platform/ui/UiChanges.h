#pragma once
// Counters of visible UI changes. Anything that changes what the canvases show bumps one (which also
// asks the engine for a render): Bump for changes of placement, size or structure, BumpPaint for
// changes of colour and opacity only. World transforms and the layout pass follow the layout counter,
// so a fading or recolouring screen is not laid out again; draw and raycast lists follow both.
// An unchanged screen costs nothing to lay out, draw or hit-test.
#include <cstdint>

namespace gridlark::platform {

class UiChanges {
public:
    static uint64_t Generation() { return _generation; }
    static uint64_t LayoutGeneration() { return _layoutGeneration; }
    static void Bump();
    static void BumpPaint();

private:
    static inline uint64_t _generation = 1;
    static inline uint64_t _layoutGeneration = 1;
};

}  // namespace gridlark::platform

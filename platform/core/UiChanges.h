#pragma once
// Counters of visible UI changes. Anything that changes what the canvases show bumps one (which also
// asks the engine for a render): Bump for changes of placement, size or structure, BumpOrder for
// changes of what the canvas walk gathers without moving anything (canvas-group opacity and input
// switches), BumpPaint for colours only. World transforms and the layout pass follow the layout
// counter and the draw order follows the order counter, so a fading or recolouring screen is neither
// laid out nor walked again.
// An unchanged screen costs nothing to lay out, draw or hit-test.
#include <cstdint>

namespace gridlark::platform {

class UiChanges {
  public:
    static uint64_t Generation() { return _generation; }
    static uint64_t LayoutGeneration() { return _layoutGeneration; }
    static uint64_t OrderGeneration() { return _orderGeneration; }
    static void Bump();
    static void BumpOrder();
    static void BumpPaint();

  private:
    static inline uint64_t _generation = 1;
    static inline uint64_t _layoutGeneration = 1;
    static inline uint64_t _orderGeneration = 1;
};

}  // namespace gridlark::platform

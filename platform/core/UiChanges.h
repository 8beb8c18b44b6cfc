#pragma once
// Counters of visible UI changes. Anything that changes what the canvases show bumps one (which also
// asks the engine for a render): Bump for changes of structure (objects shown or hidden, moved to
// another parent or sibling place, components switched, sorting), BumpLayout for changes of placement
// or size, BumpGroups for canvas-group opacity and input switches, BumpPaint for colours only. The
// canvas walk follows the structure counter, the layout pass and the clips the layout counter, the
// groups' opacity the groups counter, so a moving, fading or recolouring screen is not walked again,
// and a fading or recolouring one is not laid out either.
// An unchanged screen costs nothing to lay out, draw or hit-test.
#include <cstdint>

namespace gridlark::platform {

class UiChanges {
  public:
    static uint64_t Generation() { return _generation; }
    static uint64_t LayoutGeneration() { return _layoutGeneration; }
    static uint64_t StructureGeneration() { return _structureGeneration; }
    static uint64_t GroupsGeneration() { return _groupsGeneration; }
    static void Bump();
    static void BumpLayout();
    static void BumpGroups();
    static void BumpPaint();

  private:
    static inline uint64_t _generation = 1;
    static inline uint64_t _layoutGeneration = 1;
    static inline uint64_t _structureGeneration = 1;
    static inline uint64_t _groupsGeneration = 1;
};

}  // namespace gridlark::platform

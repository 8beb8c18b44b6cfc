#pragma once
// A counter of visible UI changes. Anything that changes what the canvases show bumps it (which also
// asks the engine for a render); caches of world transforms, draw lists and raycast lists compare
// against it, so an unchanged screen costs nothing to lay out, draw or hit-test.
#include <cstdint>

namespace gridlark::platform {

class UiChanges {
public:
    static uint64_t Generation() { return _generation; }
    static void Bump();

private:
    static inline uint64_t _generation = 1;
};

}  // namespace gridlark::platform

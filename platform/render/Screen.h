#pragma once
// The size of the drawing surface in pixels and its safe area (away from notches), set by the renderer
// or by tests.
#include "platform/geometry/Rect.h"

namespace gridlark::platform {

class Screen {
  public:
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int width, int height);
    // In pixels, origin bottom-left; the whole screen unless set.
    static Rect safeArea() { return _safeAreaSet ? _safeArea : Rect{0, 0, float(_width), float(_height)}; }
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();

  private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline Rect _safeArea;
    static inline bool _safeAreaSet = false;
};

}  // namespace gridlark::platform

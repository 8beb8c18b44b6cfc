#pragma once
// The size of the drawing surface in pixels and its safe area (away from notches), set by the renderer
// or by tests. A desktop has no notch: its safe area is the whole surface unless insets are simulated.
#include <optional>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/geometry/Rect.h"

namespace gridlark::platform {

// Pixels cut off at each edge of the surface.
struct ScreenInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool Any() const { return top > 0 || bottom > 0 || left > 0 || right > 0; }
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
  public:
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int width, int height);
    // In pixels, origin bottom-left: the surface less the insets.
    static Rect safeArea();
    static const ScreenInsets& safeAreaInsets() { return _insets; }
    static void SetSafeAreaInsets(ScreenInsets insets);
    static void ResetSafeArea() { SetSafeAreaInsets({}); }
    // "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" in pixels; nothing when the text is not that.
    static std::optional<ScreenInsets> ParseInsets(std::string_view text);

    // Raised when the surface's size or its safe area changes (a resized window, a turned device), before
    // the canvases are laid out for it.
    static inline Event<> OnChanged;

  private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline ScreenInsets _insets;
};

}  // namespace gridlark::platform

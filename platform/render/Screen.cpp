#include "platform/render/Screen.h"

#include "platform/core/UiChanges.h"

namespace gridlark::platform {

void Screen::SetSize(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    UiChanges::Bump();
}

void Screen::SetSafeArea(Rect area) {
    _safeArea = area;
    _safeAreaSet = true;
    UiChanges::Bump();
}

void Screen::ResetSafeArea() {
    _safeAreaSet = false;
    UiChanges::Bump();
}

}  // namespace gridlark::platform

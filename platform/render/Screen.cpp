/*
 * Holds the one surface size and set of insets the program shares; each setter skips an equal
 * value and stores a new one before raising OnChanged, so handlers already read the new state.
 */
#include "platform/render/Screen.h"

#include <charconv>
#include <vector>

#include "platform/core/UiChanges.h"

namespace gridlark::platform {

void Screen::SetSize(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    UiChanges::Bump();
    OnChanged.Raise();
}

// At 540 x 960 with insets of 40 top and 20 bottom, y runs from 20 to 920.
Rect Screen::safeArea() {
    return Rect::MinMax(_insets.left, _insets.bottom, float(_width) - _insets.right,
                        float(_height) - _insets.top);
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    if (insets == _insets) return;
    _insets = insets;
    UiChanges::Bump();
    OnChanged.Raise();
}

std::optional<ScreenInsets> Screen::ParseInsets(std::string_view text) {
    std::vector<float> values;
    // With <= the empty field after a trailing comma is still read, so "40," and an empty text are
    // refused.
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        float value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        const auto [end, error] = std::from_chars(first, last, value);
        // The number must fill its field: "40px" fails, and so does "40, 20" for its space.
        if (error != std::errc() || end != last || value < 0) return std::nullopt;
        values.push_back(value);
        start = comma + 1;
    }
    if (values.size() != 2 && values.size() != 4) return std::nullopt;
    ScreenInsets insets{values[0], values[1]};
    if (values.size() == 4) insets.left = values[2], insets.right = values[3];
    return insets;
}

}  // namespace gridlark::platform

#pragma once
// Lifts one element above everything on screen, touchable, while an introduction dims the rest (the
// element gets a canvas of its own that overrides its parents' sorting), and puts it back afterwards.
#include <string>

#include "platform/core/Component.h"

namespace gridlark {

class UIElementHighlighter final : public platform::Component {
  public:
    // Every caller lifts its element to the "UI" layer at this order.
    static constexpr int kHighlightOrder = 800;

    // Adds a canvas and a raycaster when the object has none, sorts the canvas on the layer and order,
    // and re-activates the object so that the change shows at once.
    void HighlightElement(const std::string& p_sortingLayer = "UI", int p_sortingOrder = kHighlightOrder);
    // Removes the object's canvas and raycaster; nothing happens without a raised canvas.
    void ResetHighlight();
    bool IsHighlighted() const;
};

}  // namespace gridlark

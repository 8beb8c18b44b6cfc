/*
 * Raises an element through a canvas on its own object and takes that canvas away again. The
 * canvas's override-sorting flag is the only record of the highlight: HighlightElement sets it,
 * and ResetHighlight and IsHighlighted go by it.
 */
#include "foundation/UIElementHighlighter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gridlark {

using platform::Canvas;
using platform::GraphicRaycaster;

void UIElementHighlighter::HighlightElement(const std::string& p_sortingLayer, int p_sortingOrder) {
    platform::GameObject* object = gameObject();
    auto* canvas = object->GetComponent<Canvas>();
    if (!canvas) canvas = object->AddComponent<Canvas>();
    if (!object->GetComponent<GraphicRaycaster>()) object->AddComponent<GraphicRaycaster>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(p_sortingLayer);
    canvas->SetSortingOrder(p_sortingOrder);
    // An object that is switched off stays off: highlighting does not show it.
    if (object->activeSelf()) {
        object->SetActive(false);
        object->SetActive(true);
    }
}

void UIElementHighlighter::ResetHighlight() {
    platform::GameObject* object = gameObject();
    auto* canvas = object->GetComponent<Canvas>();
    // A second reset in the same frame stops here: the canvas is still attached, but its flag is
    // already off.
    if (!canvas || !canvas->overrideSorting()) return;
    // Back to drawing with the parents now; the components go at the end of the frame.
    canvas->SetOverrideSorting(false);
    if (auto* raycaster = object->GetComponent<GraphicRaycaster>()) platform::Destroy(raycaster);
    platform::Destroy(canvas);
}

bool UIElementHighlighter::IsHighlighted() const {
    const auto* canvas = gameObject()->GetComponent<Canvas>();
    return canvas && canvas->overrideSorting();
}

}  // namespace gridlark

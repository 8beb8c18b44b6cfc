/*
 * Assembles a screen's objects under an inactive root, leaving Finish to add the controller and
 * wake it. BuildPlainScreen runs both steps in one call.
 */
#include "foundation/ScreenFrame.h"

#include "foundation/SkinModifier.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;

ScreenFrame ScreenFrame::Make(GameObject* p_parent, const std::string& p_name, E_ScreenType p_type,
                              bool p_withUnderlay) {
    ScreenFrame frame;
    frame.type = p_type;
    frame.root = ui::CreateStretched(p_parent, p_name);
    // Switched off before any component is added, so ScreenBase::Awake finds the canvas, raycaster
    // and group already in place.
    frame.root->SetActive(false);
    auto* canvas = frame.root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    frame.root->AddComponent<GraphicRaycaster>();
    frame.root->AddComponent<CanvasGroup>();
    if (p_withUnderlay) {
        Image* dim = ui::CreateImage(frame.root, "DarkUnderlay", Color::Clear());
        dim->rectTransform().Stretch();
        dim->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::underlay;
        frame.underlay = dim->gameObject();
    }
    // Created after the underlay, so it comes later in the hierarchy and draws over it.
    frame.content = ui::CreateStretched(frame.root, "Content");
    return frame;
}

// Only the Overlay type gets an underlay here; for others the pointer stays null, which ScreenBase
// checks for.
ScreenBase* BuildPlainScreen(GameObject* p_parent, E_ScreenName p_name, E_ScreenType p_type) {
    ScreenFrame frame = ScreenFrame::Make(p_parent, std::string(ScreenNameText(p_name)), p_type,
                                          p_type == E_ScreenType::Overlay);
    return frame.Finish<ScreenBase>(p_name);
}

}  // namespace gridlark

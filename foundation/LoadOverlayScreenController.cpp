#include "foundation/LoadOverlayScreenController.h"

#include "foundation/ScreenFrame.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using namespace platform;

void LoadOverlayScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    _spin.Kill();
    if (p_Open && spinner) {
        spinner->SetRotation(0);
        _spin = tween::Rotate(*spinner, -360, 1).SetEase(Ease::Linear).SetLoops(-1).SetUnscaled();
    }
}

LoadOverlayScreenController* BuildLoadOverlay(GameObject* p_parent) {
    ScreenFrame frame = ScreenFrame::Make(p_parent, "LoadOverlay", E_ScreenType::Full, true);
    // Above every screen and highlight of the stack.
    auto* canvas = frame.root->GetComponent<Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(1000);
    Image* spinner = ui::CreateImage(frame.content, "Spinner", Color::White());
    spinner->SetSprite(SpriteRegistry::Shared().Icon("autorenew"));
    spinner->SetRaycastTarget(false);
    ui::Place(spinner->gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    spinner->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::grayscale_light;
    auto* overlay = frame.Finish<LoadOverlayScreenController>(E_ScreenName::LoadOverlay);
    overlay->spinner = &spinner->rectTransform();
    return overlay;
}

}  // namespace gridlark

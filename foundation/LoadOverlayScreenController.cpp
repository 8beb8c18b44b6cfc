/*
 * Builds the loading overlay in code and picks which of two ready-made logos it shows.
 * BuildLoadOverlay makes the frame, the background and both logos once and hands the logo objects
 * to the controller; after that InitScreen only toggles which of them is active. The choice is
 * made again at each opening, so a skin changed in between is picked up.
 */
#include "foundation/LoadOverlayScreenController.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/ScreenFrame.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;
using G = E_SkinGroup;

namespace {

// The emblem (a 3 x 3 board whose middle square stands out) over the name; the bright logo has an
// accent emblem with light squares, the dark one a light emblem with accent squares.
GameObject* BuildLogo(GameObject* p_parent, const std::string& p_name, bool p_dark) {
    GameObject* logo = ui::CreateObject(p_parent, p_name);
    ui::Place(logo, {0.5f, 0.5f}, {0, 80}, {700, 560});
    const G face = p_dark ? G::dialog_background_primary : G::primary;
    const G tile = p_dark ? G::primary : G::dialog_background_primary;
    Image* emblem = boardui::SkinImage(logo, "Emblem", face, 70);
    ui::Place(emblem->gameObject(), {0.5f, 1}, {0, 0}, {300, 300});
    for (int i = 0; i < 9; ++i) {
        // Square 4 is the middle one, as 4 % 3 and 4 / 3 are both 1, which puts it at (0, 0).
        // Square 5 lands at (84, 0). A step of 84 with squares of 72 leaves gaps of 12, and the
        // three span 240 of the emblem's 300.
        Image* square =
            boardui::SkinImage(emblem->gameObject(), "Tile", i == 4 ? tile : G::board_primary_dark, 16);
        ui::Place(square->gameObject(), {0.5f, 0.5f},
                  {-84.0f + 84.0f * static_cast<float>(i % 3), 84.0f - 84.0f * static_cast<float>(i / 3)},
                  {72, 72});
    }
    Text* name = boardui::SkinText(logo, "Name", "Gridlark", 110, G::text_primary, true);
    ui::Place(name->gameObject(), {0.5f, 0}, {0, 40}, {700, 140});
    return logo;
}

}  // namespace

void LoadOverlayScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) InitScreen();
}

void LoadOverlayScreenController::InitScreen() {
    // Without a DataManager the bright logo shows; every skin other than Bright counts as dark.
    const bool dark = DataManager::Instance && DataManager::Settings()->GameSkin() != E_SkinType::Bright;
    logoDarkObject->SetActive(dark);
    logoBrightObject->SetActive(!dark);
}

LoadOverlayScreenController* BuildLoadOverlay(GameObject* p_parent) {
    ScreenFrame frame = ScreenFrame::Make(p_parent, "LoadOverlay", E_ScreenType::Full, true);
    // Above every screen and highlight of the stack.
    auto* canvas = frame.root->GetComponent<Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(1000);
    Image* background = boardui::SkinImage(frame.content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(false);
    GameObject* bright = BuildLogo(frame.content, "LogoBright", false);
    GameObject* dark = BuildLogo(frame.content, "LogoDark", true);
    auto* overlay = frame.Finish<LoadOverlayScreenController>(E_ScreenName::LoadOverlay);
    // InitScreen uses both pointers unchecked, so they must be set before the overlay is first
    // opened.
    overlay->logoBrightObject = bright;
    overlay->logoDarkObject = dark;
    return overlay;
}

}  // namespace gridlark

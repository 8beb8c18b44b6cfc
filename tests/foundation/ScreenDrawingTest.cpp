/*
 * Draws a pop-up over a page into a small off-screen target and compares single pixels with the
 * colours of the skin. The constructor registers its own version of the pop-up, then builds the
 * canvas, the page and the screen layer, and the test opens and closes the pop-up through
 * ScreensManager. Expected colours are looked up at each check, so the same checks hold before and
 * after a skin switch.
 */
#include <gtest/gtest.h>

#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using namespace platform;

// Draws a pop-up over a page in the skin's colours, off screen.
class ScreenDrawingTest : public testing::FoundationFixture {
  protected:
    ScreenDrawingTest() {
        StartRegistry();
        ScreenCatalog::Register(E_ScreenName::Popup_NoInternet, [](GameObject* p_parent) -> ScreenBase* {
            ScreenFrame frame = ScreenFrame::Make(p_parent, "NoInternet", E_ScreenType::Overlay, true);
            // Created white; the SkinModifier added below gives the card the dialog colour that
            // the test looks for.
            Image* card = ui::CreateImage(frame.content, "Card", Color::White());
            card->SetRoundedBox(44);
            // Centred, so that pixel (135, 240), the middle of the 270 by 480 target, lies on the
            // card while (10, 10) shows what is around it.
            ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, {840, 520});
            card->gameObject()->AddComponent<SkinModifier>()->skinGroup =
                E_SkinGroup::dialog_background_primary;
            return frame.Finish<ScreenBase>(E_ScreenName::Popup_NoInternet);
        });
        GameObject* master = BuildMasterCanvas()->gameObject();
        Image* page = ui::CreateImage(master, "Page", Color::White());
        page->rectTransform().Stretch();
        page->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::background_primary;
        // Keeps the page beneath the screen layer that is built next.
        page->gameObject()->SetAsFirstSibling();
        screens = BuildScreenLayer(master);
        engine().Frame();
    }
    // The catalog is static and would otherwise carry this builder into the next test.
    ~ScreenDrawingTest() override { ScreenCatalog::Clear(); }

    // Marks the engine dirty and runs a frame before reading, so that the pixel shows the present
    // state. Each call therefore moves the app on by one frame.
    Color Pixel(int p_x, int p_y) {
        engine().MarkDirty();
        engine().Frame();
        return target.PixelAt(p_x, p_y);
    }
    static Color Skin(E_SkinGroup p_group) { return DataManager::GameSkin()->GetSkinColor(p_group); }
    // Allows 0.02 a channel, about 5 steps of 255, for rounding. Alpha is not compared.
    static void ExpectNear(Color p_actual, Color p_expected) {
        EXPECT_NEAR(p_actual.r, p_expected.r, 0.02f);
        EXPECT_NEAR(p_actual.g, p_expected.g, 0.02f);
        EXPECT_NEAR(p_actual.b, p_expected.b, 0.02f);
    }
    // The underlay's colour laid over the page.
    static Color Dimmed() {
        // The underlay's alpha becomes the weight of the blend: at 0.6, a page channel of 1 under
        // a black underlay gives 0.4.
        const Color dim = Skin(E_SkinGroup::underlay);
        return Color::Lerp(Skin(E_SkinGroup::background_primary), dim.WithAlpha(1), dim.a);
    }

    // Must stay declared before ui, which takes its address when it is constructed.
    OffscreenRenderer target{270, 480};
    UiSystem ui{engine(), &target};
    ScreensManager* screens = nullptr;
};

TEST_F(ScreenDrawingTest, APopUpDimsThePageAndFollowsTheSkin) {
    ExpectNear(Pixel(10, 10), Skin(E_SkinGroup::background_primary));
    screens->ShowScreen(E_ScreenName::Popup_NoInternet);
    engine().Frame();
    ExpectNear(Pixel(10, 10), Dimmed());
    ExpectNear(Pixel(135, 240), Skin(E_SkinGroup::dialog_background_primary));

    // The pop-up stays open during the switch, so underlay and card have to recolour in place.
    DataManager::Settings()->SwitchSkins();
    ExpectNear(Pixel(10, 10), Dimmed());
    ExpectNear(Pixel(135, 240), Skin(E_SkinGroup::dialog_background_primary));
    screens->CloseCurrentScreen();
    ExpectNear(Pixel(10, 10), Skin(E_SkinGroup::background_primary));
}

}  // namespace
}  // namespace gridlark

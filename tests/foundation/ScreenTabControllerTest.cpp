/*
 * Wires up a single tab by hand and checks that selecting it or not swaps its sprite and the skin
 * groups of both the tab and its caption.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ScreenTabController.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

class ScreenTabControllerTest : public ::testing::Test {
  protected:
    ScreenTabControllerTest() {
        Image* image = ui::CreateImage(ui::CreateRootCanvas("Canvas")->gameObject(), "Tab", Color::White());
        GameObject* object = image->gameObject();
        // No scene fills the controller's references here, so each is set by hand. The tab and its
        // caption get a SkinModifier each, because they take different skin groups.
        tab = object->AddComponent<ScreenTabController>();
        tab->_tabImage = image;
        tab->_tabSkinModifier = object->AddComponent<SkinModifier>();
        tab->_tabText = ui::CreateText(object, "Caption", "", 40, Color::Black());
        tab->_textSkinModifier = tab->_tabText->gameObject()->AddComponent<SkinModifier>();
        tab->_markerObject = ui::CreateObject(object, "Marker");
        // Two empty sprites are enough, since the test compares the pointers and not the pictures.
        tab->_selectedSprite = std::make_shared<Sprite>();
        tab->_unselectedSprite = std::make_shared<Sprite>();
    }
    // As a member, the app is already there when the constructor's body creates the canvas.
    testing::TestApp app;
    ScreenTabController* tab = nullptr;
};

TEST_F(ScreenTabControllerTest, SelectionSwitchesSpriteAndSkinGroups) {
    // SetData() sets the caption and the selection in one call, so SetAsSelected() is not needed
    // first.
    tab->SetData("Friends", true);
    EXPECT_EQ(tab->_tabText->text(), "Friends");
    EXPECT_EQ(tab->_tabImage->sprite(), tab->_selectedSprite);
    EXPECT_EQ(tab->_tabSkinModifier->skinGroup, E_SkinGroup::tab_selected);
    EXPECT_EQ(tab->_textSkinModifier->skinGroup, E_SkinGroup::text_primary_dark);

    tab->SetAsSelected(false);
    EXPECT_EQ(tab->_tabImage->sprite(), tab->_unselectedSprite);
    EXPECT_EQ(tab->_tabSkinModifier->skinGroup, E_SkinGroup::tab_unselected);
    EXPECT_EQ(tab->_textSkinModifier->skinGroup, E_SkinGroup::grayscale_dark);
}

}  // namespace
}  // namespace gridlark

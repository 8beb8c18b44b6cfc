/*
 * Builds a message card in three steps that callers run in order: Build makes the frame and its
 * head, AddButton puts answers along the bottom, and Finish gives the frame to the screen that
 * owns the dialog. The struct only carries pointers to the created objects, so it can be dropped
 * once the screen is wired.
 */
#include "menus/AccountCard.h"

#include "foundation/ScreenBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;
using G = E_SkinGroup;

AccountCard AccountCard::Build(GameObject* p_parent, const std::string& p_name, const std::string& p_glyph,
                               const std::string& p_titleKey, const std::string& p_messageKey, Vector2 p_size,
                               float p_buttonsHeight) {
    AccountCard card{boardui::MessagePopup(p_parent, p_name, p_size)};
    // The message fills what the badge, the title and the buttons leave of the card.
    const float messageHeight = p_size.y - 380 - p_buttonsHeight;
    // With the default size the message is 820 - 380 - 220 = 220 high and 900 - 120 = 780 wide.
    // The card must be higher than 380 plus p_buttonsHeight, or no height is left for the message.
    card.message = boardui::MessagePopupHead(card.frame.card->gameObject(), {.badgeColor = G::primary,
                                                                             .glyph = p_glyph,
                                                                             .badgeTop = -60,
                                                                             .badgeSize = 170,
                                                                             .iconSize = 110,
                                                                             .titleKey = p_titleKey,
                                                                             .titleTop = -270,
                                                                             .titleFontSize = 60,
                                                                             .titleHeight = 90,
                                                                             .messageKey = p_messageKey,
                                                                             .messageTop = -380,
                                                                             .messageWidth = p_size.x - 120,
                                                                             .messageHeight = messageHeight})
                       .message;
    return card;
}

Button* AccountCard::AddButton(const std::string& p_name, const std::string& p_key, bool p_primary, float p_x,
                               float p_width, float p_bottom) const {
    Button* button = boardui::SkinButton(frame.card->gameObject(), p_name, p_key,
                                         p_primary ? G::primary : G::grayscale_light,
                                         p_primary ? G::dialog_background_primary : G::text_primary, 50, 46);
    // At the default p_bottom a button covers 60 to 60 + 150 = 210 above the card's edge, which
    // fits the default 220 kept free by Build. A second row above it needs a larger
    // p_buttonsHeight.
    ui::Place(button->gameObject(), {0.5f, 0}, {p_x, p_bottom}, {p_width, 150});
    // A long label shrinks to keep clear of the button's rounded ends.
    if (GameObject* label = button->gameObject()->Find("Label")) {
        // The label is inset 30 on both sides, so a button 400 wide leaves 340 for the text, which
        // may shrink from 46 down to 28.
        ui::SetRect(label, {0, 0}, {1, 1}, {30, 0}, {-30, 0});
        label->GetComponent<Text>()->SetAutoSize(true, 28, 46);
    }
    return button;
}

void AccountCard::Finish(ScreenBase& p_screen, E_ScreenName p_name) const {
    // Only fields are set here and nothing is shown; the screen needs them before its first
    // ShowScreen.
    p_screen.screenObject = frame.content;
    p_screen.darkUnderlay = frame.underlay->gameObject();
    p_screen.screenType = E_ScreenType::Overlay;
    p_screen.cachedScreenName = p_name;
}

}  // namespace gridlark

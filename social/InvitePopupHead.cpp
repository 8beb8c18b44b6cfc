/*
 * Fixes the badge, title and message layout in one place for the pop-ups that use it, leaving the
 * badge colour, glyph, text keys and message height to the caller.
 */
#include "social/InvitePopupHead.h"

namespace gridlark {

boardui::PopupHead InvitePopupHead(platform::GameObject* p_card, E_SkinGroup p_badge,
                                   const std::string& p_glyph, const std::string& p_titleKey,
                                   const std::string& p_messageKey, float p_messageHeight) {
    // Each top is the one above less that part's height and a gap of 20: -50 - 160 - 20 = -230 for
    // the title, and -230 - 80 - 20 = -330 for the message. Changing one size means moving the
    // parts below it.
    return boardui::MessagePopupHead(p_card, {.badgeColor = p_badge,
                                              .glyph = p_glyph,
                                              .badgeTop = -50,
                                              .badgeSize = 160,
                                              .iconSize = 100,
                                              .titleKey = p_titleKey,
                                              .titleTop = -230,
                                              .titleFontSize = 54,
                                              .titleHeight = 80,
                                              .messageKey = p_messageKey,
                                              .messageTop = -330,
                                              .messageWidth = 760,
                                              .messageHeight = p_messageHeight});
}

}  // namespace gridlark

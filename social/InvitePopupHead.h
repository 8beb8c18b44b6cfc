#pragma once
// The head the invite pop-ups share: a round badge with an icon glyph, a bold title and a message of the
// given height under it (a message without a key is left for its screen to fill).
#include <string>

#include "foundation/BoardUi.h"

namespace gridlark {

boardui::PopupHead InvitePopupHead(platform::GameObject* p_card, E_SkinGroup p_badge,
                                   const std::string& p_glyph, const std::string& p_titleKey,
                                   const std::string& p_messageKey, float p_messageHeight);

}  // namespace gridlark

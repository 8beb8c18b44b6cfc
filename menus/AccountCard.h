#pragma once
// The card the account pop-ups and dialogs share: a badge with an icon, a title, a wrapped message and
// the answer buttons along the bottom.
#include <string>

#include "foundation/BoardUi.h"
#include "foundation/E_ScreenName.h"

namespace gridlark::platform {
class Button;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ScreenBase;

struct AccountCard {
    boardui::PopupFrame frame;
    platform::Text* message = nullptr;

    // A message key of "" leaves the message for the screen to fill; p_buttonsHeight is what the
    // buttons keep free along the card's bottom.
    static AccountCard Build(platform::GameObject* p_parent, const std::string& p_name,
                             const std::string& p_glyph, const std::string& p_titleKey,
                             const std::string& p_messageKey, platform::Vector2 p_size = {900, 820},
                             float p_buttonsHeight = 220);
    // A button on the card's bottom edge, p_x from its middle, p_bottom above its edge.
    platform::Button* AddButton(const std::string& p_name, const std::string& p_key, bool p_primary,
                                float p_x, float p_width, float p_bottom = 60) const;
    // Hands the frame to the screen as an overlay named p_name.
    void Finish(ScreenBase& p_screen, E_ScreenName p_name) const;
};

}  // namespace gridlark

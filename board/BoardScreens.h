#pragma once
// Registers the builders of the board's screens (game, new-game menu, pause, game over, result) with the
// screen catalog.
#include "foundation/E_ScreenName.h"

namespace gridlark {

namespace platform {
class GameObject;
}
class ScreenBase;

void RegisterBoardScreens();
// A plain message pop-up: a badge with an icon, one message and a button that closes it.
ScreenBase* BuildMessagePopup(platform::GameObject* p_parent, const char* p_name, E_ScreenName p_screenName,
                              const char* p_glyph, const char* p_messageKey);

}  // namespace gridlark

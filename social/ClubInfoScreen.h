#pragma once
// The page that explains clubs: members and chat, asking for and giving help, experience, and how
// joining and leading work. It is static: its close button and the back key close it, and the paragraphs
// scroll above the bottom menu.
#include "foundation/ScreenBase.h"
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class ClubInfoScreen final : public ScreenBase {
  public:
    void ShowScreen(bool p_Open) override;

    platform::GameObject* body = nullptr;  // the paragraphs' area, which ends above the bottom menu
};

// A round info button placed at p_position from p_anchor of its parent that opens the club information
// page; it is hidden while the page is not registered.
platform::Button* ClubInfoButton(platform::GameObject* p_parent, platform::Vector2 p_anchor,
                                 platform::Vector2 p_position);

void RegisterClubInfoScreen();

}  // namespace gridlark

#pragma once
// The pieces the club screens share: a one-line input field and a vertical scroll list.
#include <string>

#include "foundation/ScreenFrame.h"
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace platform

struct ClubMemberData;

namespace clubui {

// The height of a club page's header, and of the bottom menu that stays shown under the club pages.
constexpr float HEADER_HEIGHT = 170;
constexpr float BOTTOM_MENU_HEIGHT = 200;

// A page header with its title (a localization key) and a button that closes the current screen.
platform::Text* Header(platform::GameObject* p_parent, const std::string& p_titleKey);
// A club page: a full screen's frame with an opaque background under the header.
ScreenFrame Page(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_titleKey);
// A row of a club's member list whose top is p_top below the list's top: the name, shown literally, and
// the role; the player's own row stands out.
platform::Image* MemberRow(platform::GameObject* p_parent, const ClubMemberData& p_member, float p_top);

// The bottom menu marks Club for the club page that has just opened (the page is the current screen).
void MarkClubInBottomMenu();

// An input field with its placeholder (a localization key) and a limit in code points.
platform::InputField* InputField(platform::GameObject* p_parent, const std::string& p_name,
                                 const std::string& p_placeholderKey, int p_limit);
// A masked viewport filling the parent less the insets, with a content anchored at its top (or at its
// bottom) that scrolls vertically.
platform::ScrollRect* VerticalList(platform::GameObject* p_parent, const std::string& p_name, float p_bottom,
                                   float p_top, bool p_fromBottom = false);

}  // namespace clubui
}  // namespace gridlark

#pragma once
// The pieces the club screens share: a one-line input field and a vertical scroll list.
#include <string>

#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class GameObject;
class InputField;
class ScrollRect;
}  // namespace platform

namespace clubui {

// An input field with its placeholder (a localization key) and a limit in code points.
platform::InputField* InputField(platform::GameObject* p_parent, const std::string& p_name,
                                 const std::string& p_placeholderKey, int p_limit);
// A masked viewport filling the parent less the insets, with a content anchored at its top (or at its
// bottom) that scrolls vertically.
platform::ScrollRect* VerticalList(platform::GameObject* p_parent, const std::string& p_name, float p_bottom,
                                   float p_top, bool p_fromBottom = false);

}  // namespace clubui
}  // namespace gridlark

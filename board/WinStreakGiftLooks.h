#pragma once
// The pictures of the win-streak tower and its gifts: the packaged art where it exists, else skinned
// shapes of the same size, so a build without the art still draws a whole tower.
#include <string>

#include "events/WinStreakEventSO.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace WinStreakGiftLooks {

// The gift type's lid and box pictures on the two images.
void Dress(E_GiftType p_type, platform::Image* p_top, platform::Image* p_box);
// An image of a tower part ("tower_cap", "tower_cell", "tower_base", "tower_shelf").
platform::Image* TowerPart(platform::GameObject* p_parent, const std::string& p_name,
                           const std::string& p_part);

}  // namespace WinStreakGiftLooks
}  // namespace gridlark

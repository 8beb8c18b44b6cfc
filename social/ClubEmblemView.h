#pragma once
// A club's emblem with its icon on top, drawn from the club's two picture ids (already wrapped into the
// art tables). A club without a picture id (below 0) shows no emblem.
#include <cstdint>

#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
}  // namespace platform

struct ClubEmblemView {
    platform::Image* emblem = nullptr;
    platform::Image* icon = nullptr;

    // Placed by its centre at p_at from the parent's anchor p_anchor.
    static ClubEmblemView Build(platform::GameObject* p_parent, platform::Vector2 p_anchor,
                                platform::Vector2 p_at, float p_size);
    void Draw(int32_t p_clubColor, int32_t p_clubIcon);
};

}  // namespace gridlark

#pragma once
// The colour of a roadmap medal's frame, wherever a medal is drawn: gold, silver or bronze.
#include "foundation/E_RoadmapLevelType.h"
#include "foundation/E_SkinGroup.h"

namespace gridlark {

constexpr E_SkinGroup RoadmapMedalFrame(E_RoadmapLevelType p_medal) {
    return p_medal == E_RoadmapLevelType::gold_medal     ? E_SkinGroup::primary
           : p_medal == E_RoadmapLevelType::silver_medal ? E_SkinGroup::grayscale
                                                         : E_SkinGroup::secondary;
}

}  // namespace gridlark

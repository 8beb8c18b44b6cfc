#pragma once
// What the roadmap's chest and medal screens share: an underlay, the prize group that grows out of its
// cell on the path into the middle, its sun rays and the buttons, and the entrance that brings them in.
#include <string>

#include "platform/core/Routine.h"
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

// Holds or releases the player's input while the path or a prize moves.
void BlockRoadmapInput(bool p_state);

struct RoadmapPrizeViews {
    platform::CanvasGroup* underlayCG = nullptr;
    platform::RectTransform* mainGroupRT = nullptr;  // the prize group's parent, which is centred
    platform::CanvasGroup* groupCG = nullptr;
    platform::RectTransform* groupRT = nullptr;
    platform::CanvasGroup* sunrayCG = nullptr;
    platform::CanvasGroup* buttonsCG = nullptr;

    // Puts the prize group where the cell is on the screen.
    void PlaceAt(platform::Vector2 p_world) const;
    // The underlay fades in; the prize grows to twice its size while it moves to the middle, shrinks
    // back to its own size, and the sun rays come up.
    platform::Routine C_Entrance(float p_startScale, std::string p_tweenId) const;
};

}  // namespace gridlark

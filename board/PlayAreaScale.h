#pragma once
// The size of a play area (the game's board, pad and bar, or the lesson's) from its base scale. A base
// scale is given for a camera that shows 10 world units of the screen's height: on a tablet it is flat,
// on a phone it is a factor per world unit from the screen's centre to its right edge, so that it
// follows the screen's width.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark::PlayAreaScale {

// The base scale on the canvas the object lies on: the tablet's factor, or the phone's times the world
// x of the screen's right edge.
float BaseScale(const platform::GameObject* p_object, float p_tabletFactor, float p_phoneFactor);
// The width in canvas units that a play area takes at the base scale on the object's canvas.
float Width(const platform::GameObject* p_object, float p_baseScale);

}  // namespace gridlark::PlayAreaScale

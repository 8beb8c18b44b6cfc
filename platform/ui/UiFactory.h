#pragma once
// Small helpers for screen builders: the objects every screen is made of, with their usual components.
#include <string>

#include "platform/geometry/Color.h"
#include "platform/geometry/Rect.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;

namespace ui {

// A root canvas scaled to the 1080 x 1920 reference (width matched) that receives pointer events.
Canvas* CreateRootCanvas(const std::string& name, int sortingOrder = 0);
// A plain object under a parent, placed by anchors, pivot, position and size.
GameObject* CreateObject(GameObject* parent, const std::string& name);
// An object that fills its parent (anchors 0..1, no offsets).
GameObject* CreateStretched(GameObject* parent, const std::string& name);
Image* CreateImage(GameObject* parent, const std::string& name, Color color);
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                 Color color);
// A rounded button with a centred label (its text is the button's first Text child).
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color background,
                     Color labelColor, float radius = 24);

// Placement shorthands.
void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size);  // anchor and pivot alike
void SetRect(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax);

}  // namespace ui
}  // namespace gridlark::platform

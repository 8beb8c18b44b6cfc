/*
 * Builds the common UI objects in code and places them. The create functions make a GameObject,
 * add its components and return the part a caller is likely to adjust next. CreateButton is put
 * together from CreateImage and CreateText, so changes to those two reach buttons as well. Place
 * and SetRect work on an object that already exists.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gridlark::platform::ui {

Canvas* CreateRootCanvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    canvas->FitToScreen();
    return canvas;
}

GameObject* CreateObject(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent);
}

GameObject* CreateStretched(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().Stretch();
    return o;
}

Image* CreateImage(GameObject* parent, const std::string& name, Color color) {
    auto* image = GameObject::Create(name, parent)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                 Color color) {
    auto* label = GameObject::Create(name, parent)->AddComponent<Text>();
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    label->SetStyle(style);
    label->SetText(text);
    // Labels take no pointer hits, so a press on a button's text goes to the image behind it.
    label->SetRaycastTarget(false);
    return label;
}

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color background,
                     Color labelColor, float radius) {
    Image* image = CreateImage(parent, name, background);
    image->SetRoundedBox(radius);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // An empty label creates no Text child, so callers can't count on finding one.
    if (!label.empty()) {
        Text* text = CreateText(image->gameObject(), "Label", label, 48, labelColor);
        text->rectTransform().Stretch();
    }
    return button;
}

void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = object->rectTransform();
    // Both anchors meet in one point, so sizeDelta is the actual size. Anchor (1, 1), position
    // (-20, -20) and size (100, 50) put the object's top right corner 20 units inside the
    // parent's.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
}

void SetRect(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    RectTransform& rt = object->rectTransform();
    // Offsets are measured from the anchors, so the anchors go first. Anchors 0..1 with offsets
    // (10, 10) and (-10, -10) leave a 10 unit border inside the parent.
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
}

}  // namespace gridlark::platform::ui

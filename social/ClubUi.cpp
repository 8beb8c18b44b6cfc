#include "social/ClubUi.h"

#include "foundation/BoardUi.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark::clubui {

using namespace platform;
using G = E_SkinGroup;

platform::InputField* InputField(GameObject* p_parent, const std::string& p_name,
                                 const std::string& p_placeholderKey, int p_limit) {
    Image* face = boardui::SkinImage(p_parent, p_name, G::input_background, 30);
    face->SetRaycastTarget(true);
    auto* field = face->gameObject()->AddComponent<platform::InputField>();
    field->SetTargetGraphic(face);
    field->characterLimit = p_limit;
    Text* text = boardui::SkinText(face->gameObject(), "Text", "", 40, G::input_text);
    Text* hint =
        boardui::SkinText(face->gameObject(), "Placeholder",
                          LocalizationManager::GetKeyValue(p_placeholderKey), 40, G::input_placeholder);
    for (Text* label : {text, hint}) {
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
        label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    }
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

ScrollRect* VerticalList(GameObject* p_parent, const std::string& p_name, float p_bottom, float p_top,
                         bool p_fromBottom) {
    Image* viewport = ui::CreateImage(p_parent, p_name, Color::Clear());
    viewport->SetRaycastTarget(true);
    ui::SetRect(viewport->gameObject(), {0, 0}, {1, 1}, {0, p_bottom}, {0, -p_top});
    viewport->gameObject()->AddComponent<RectMask>();
    GameObject* content = ui::CreateObject(viewport->gameObject(), "Content");
    RectTransform& rect = content->rectTransform();
    const float edge = p_fromBottom ? 0.0f : 1.0f;
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = &rect;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

}  // namespace gridlark::clubui

/*
 * Builds the interface pieces that club screens have in common. The functions keep no state: each
 * creates its objects under the given parent and returns the part the caller goes on to use. Page
 * puts a background and a Header into a new screen frame, and callers add their own content to it.
 * VerticalList leaves its content without a height, so whoever fills it must also size it, as
 * MemberRow only places a single row.
 */
#include "social/ClubUi.h"

#include "foundation/BoardUi.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MainUIGroups.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubMemberData.h"

namespace gridlark::clubui {

using namespace platform;
using G = E_SkinGroup;

void MarkClubInBottomMenu() {
    // Does nothing while there is no screens manager or no main interface.
    ScreensManager* screens = ScreensManager::Instance;
    if (MainUIGroups* mainUi = screens ? screens->MainUi() : nullptr)
        mainUi->UpdateMenuItemFromClosingScreens();
}

// The function shares its name with the widget class, so the class has to be written as
// platform::InputField here, even with the using directive above.
platform::InputField* InputField(GameObject* p_parent, const std::string& p_name,
                                 const std::string& p_placeholderKey, int p_limit) {
    Image* face = boardui::SkinImage(p_parent, p_name, G::input_background, 30);
    face->SetRaycastTarget(true);
    auto* field = face->gameObject()->AddComponent<platform::InputField>();
    field->SetTargetGraphic(face);
    // Callers choose the limit; the club search passes 30.
    field->characterLimit = p_limit;
    Text* text = boardui::SkinText(face->gameObject(), "Text", "", 40, G::input_text);
    Text* hint =
        boardui::SkinText(face->gameObject(), "Placeholder",
                          LocalizationManager::GetKeyValue(p_placeholderKey), 40, G::input_placeholder);
    // Typed text and hint get the same rectangle and alignment, so the first typed character
    // appears where the hint began.
    for (Text* label : {text, hint}) {
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
        label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    }
    field->textComponent = text;
    field->placeholder = hint;
    // One line clipped at the field's edge; while it is wider than the field its end, where the player
    // types, stays in view.
    face->gameObject()->AddComponent<RectMask>();
    text->SetWrap(false);
    // The text's own width is the field's less the insets of 24 on both sides: in a field 700
    // wide, text wider than 652 switches to right alignment, and it returns to the left once it
    // fits again. This relies on wrapping being off, because wrapped text would break into lines
    // instead of growing wider.
    field->onValueChanged.Subscribe(*field, [text](const std::string&) {
        const bool wider = text->renderedSize().x > text->rectTransform().rect().width;
        text->SetAlignment(wider ? TextAlignH::Right : TextAlignH::Left, TextAlignV::Middle);
    });
    return field;
}

Text* Header(GameObject* p_parent, const std::string& p_titleKey) {
    GameObject* header = ui::CreateObject(p_parent, "Header");
    // Anchored to the parent's top edge and stretched over its width, so only the height is fixed.
    ui::SetRect(header, {0, 1}, {1, 1}, {0, -HEADER_HEIGHT}, {0, 0});
    Text* title = boardui::KeyText(header, "Title", p_titleKey, 60, G::text_primary, true);
    // The inset of 160 clears the close button, which reaches 40 + 110 = 150 from the right edge.
    // The same inset on the left keeps the title centred.
    ui::SetRect(title->gameObject(), {0, 0}, {1, 1}, {160, 0}, {-160, 0});
    title->SetAutoSize(true, 34, 60);
    Button* close =
        boardui::SkinButton(header, "Close", "", G::background_secondary, G::text_primary, 55, 40);
    ui::Place(close->gameObject(), {1, 0.5f}, {-40, 0}, {110, 110});
    boardui::Icon(close->gameObject(), "Icon", "close", 64, G::text_primary);
    // Closes whichever screen is current at the click, not necessarily the one holding this
    // header. The manager is looked up at that moment and may be absent.
    close->onClick.AddListener([] {
        if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    });
    return title;
}

ScreenFrame Page(GameObject* p_parent, const std::string& p_name, const std::string& p_titleKey) {
    ScreenFrame frame = ScreenFrame::Make(p_parent, p_name, E_ScreenType::Full, false);
    // Created before the header so that the header lies over it. As a raycast target it also
    // receives the touches that miss the page's controls.
    Image* background = boardui::SkinImage(frame.content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    Header(frame.content, p_titleKey);
    return frame;
}

Image* MemberRow(GameObject* p_parent, const ClubMemberData& p_member, float p_top) {
    Image* row = boardui::SkinImage(p_parent, "Member",
                                    p_member.isSelf ? G::board_primary_light : G::background_secondary, 24);
    ui::Place(row->gameObject(), {0.5f, 1}, {0, -p_top}, {960, 150});
    Text* name = boardui::SkinText(row->gameObject(), "Name", "", 44, G::text_primary);
    name->SetRichText(true);
    ui::SetRect(name->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-300, 0});
    name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    // The name is set only after rich text is on, and as literal text, so markup in a username
    // shows as plain characters.
    name->SetText(LiteralText(p_member.username));
    Text* role = boardui::SkinText(
        row->gameObject(), "Role",
        LocalizationManager::GetKeyValue(p_member.role == E_ClubPlayerRoleType::leader ? "club_leader"
                                                                                       : "club_role_member"),
        36, G::text_secondary);
    // The role runs from 280 to 40 units off the right edge, which leaves 20 between it and the
    // name's end at 300.
    ui::SetRect(role->gameObject(), {1, 0}, {1, 1}, {-280, 0}, {-40, 0});
    role->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    return row;
}

ScrollRect* VerticalList(GameObject* p_parent, const std::string& p_name, float p_bottom, float p_top,
                         bool p_fromBottom) {
    // The image is invisible but needed as a raycast target, so a drag that starts between rows or
    // below the last one still scrolls.
    Image* viewport = ui::CreateImage(p_parent, p_name, Color::Clear());
    viewport->SetRaycastTarget(true);
    ui::SetRect(viewport->gameObject(), {0, 0}, {1, 1}, {0, p_bottom}, {0, -p_top});
    viewport->gameObject()->AddComponent<RectMask>();
    GameObject* content = ui::CreateObject(viewport->gameObject(), "Content");
    RectTransform& rect = content->rectTransform();
    // Anchors and pivot share one edge, so a change of height leaves that edge in place: a list
    // from the top grows downwards, one from the bottom grows upwards. Callers of a top list
    // therefore place rows at negative offsets from the top.
    const float edge = p_fromBottom ? 0.0f : 1.0f;
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = &rect;
    scroll->horizontal = false;
    // Clamped stops the content at its ends instead of letting it be pulled past them.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

}  // namespace gridlark::clubui

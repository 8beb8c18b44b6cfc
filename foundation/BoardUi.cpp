/*
 * Builds skinned and localized widgets in code, from single images up to pop-up frames. SkinImage
 * and SkinText are the base that the other widget builders extend, and both pass their graphic to
 * Bind, which ties its colour to a skin group. KeyText adds a LocalizedLabel, which rewrites the
 * text after a language change. For a pop-up, MessagePopup makes the frame and its card, and
 * MessagePopupHead then fills the top of a card.
 */
#include "foundation/BoardUi.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void LocalizedLabel::Awake() {
    // Only subscribes and reads neither key nor label, since KeyText sets those after adding the
    // component.
    LocalizationManager::OnLanguageUpdate.Subscribe(*this, [this] { Refresh(); });
}

void LocalizedLabel::Refresh() {
    if (label) label->SetText(LocalizationManager::GetKeyValue(key));
}

namespace boardui {
namespace {

// The builders create their graphics white and leave the real colour to the modifier added here.
void Bind(platform::Component* p_graphic, E_SkinGroup p_group) {
    auto* skin = p_graphic->gameObject()->AddComponent<SkinModifier>();
    skin->ChangeColor(p_group);
}

}  // namespace

// Finds the modifier that Bind put on the same object, so a caller can move a graphic to another
// skin group.
SkinModifier* SkinOf(platform::Component* p_graphic) { return p_graphic->GetComponent<SkinModifier>(); }

// Reads the colour once, so unlike a bound graphic the result does not follow a later change of
// skin. White stands in until DataManager exists.
platform::Color SkinColor(E_SkinGroup p_group) {
    return DataManager::Instance ? DataManager::GameSkin()->GetSkinColor(p_group) : platform::Color::White();
}

std::string SkinColorHex(E_SkinGroup p_group) {
    const platform::Color color = SkinColor(p_group);
    // Clamping keeps each channel at two digits: 1.2 would otherwise give 306, which prints as
    // "132". Within range, 0.5 becomes 127.5, rounds to 128 and prints as "80".
    const auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

platform::GameObject* ScreenRoot(platform::GameObject* p_parent, const std::string& p_name,
                                 platform::GameObject*& o_content) {
    platform::GameObject* root = platform::ui::CreateStretched(p_parent, p_name);
    auto* canvas = root->AddComponent<platform::Canvas>();
    // Lets this canvas take a sorting order of its own instead of its parent's, which the screen
    // stack relies on.
    canvas->SetOverrideSorting(true);
    root->AddComponent<platform::GraphicRaycaster>();
    root->AddComponent<platform::CanvasGroup>();
    o_content = platform::ui::CreateStretched(root, "Content");
    return root;
}

PopupFrame MessagePopup(platform::GameObject* p_parent, const std::string& p_name,
                        platform::Vector2 p_cardSize) {
    PopupFrame frame;
    frame.root = ScreenRoot(p_parent, p_name, frame.content);
    frame.underlay = SkinImage(frame.root, "Underlay", E_SkinGroup::underlay);
    frame.underlay->rectTransform().Stretch();
    // SkinImage switches raycasts off, so the underlay must switch them on again to catch taps
    // beside the card.
    frame.underlay->SetRaycastTarget(true);
    // ScreenRoot has already created Content, so the underlay is moved to the first place to be
    // drawn behind it.
    frame.underlay->gameObject()->SetSiblingIndex(0);
    frame.card = SkinImage(frame.content, "Card", E_SkinGroup::dialog_background_primary, 56);
    platform::ui::Place(frame.card->gameObject(), {0.5f, 0.5f}, {0, 0}, p_cardSize);
    return frame;
}

platform::Image* SkinImage(platform::GameObject* p_parent, const std::string& p_name, E_SkinGroup p_group,
                           float p_radius) {
    platform::Image* image = platform::ui::CreateImage(p_parent, p_name, platform::Color::White());
    if (p_radius > 0) image->SetRoundedBox(p_radius);
    // Decorations must not swallow taps meant for what lies under them. A widget that needs taps,
    // such as SkinButton's face, turns this back on.
    image->SetRaycastTarget(false);
    Bind(image, p_group);
    return image;
}

platform::Image* SkinCircle(platform::GameObject* p_parent, const std::string& p_name, E_SkinGroup p_group) {
    platform::Image* image = SkinImage(p_parent, p_name, p_group);
    image->SetCircle();
    return image;
}

platform::Text* SkinText(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_text,
                         float p_size, E_SkinGroup p_group, bool p_bold) {
    platform::Text* text =
        platform::ui::CreateText(p_parent, p_name, p_text, p_size, platform::Color::White());
    text->SetBold(p_bold);
    // One line is the default; MessagePopupHead turns wrapping on for its message.
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    Bind(text, p_group);
    return text;
}

platform::Text* KeyText(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_key,
                        float p_size, E_SkinGroup p_group, bool p_bold) {
    // The text is looked up here already, so the label can be measured or shown before
    // LocalizedLabel's Start runs.
    platform::Text* text =
        SkinText(p_parent, p_name, LocalizationManager::GetKeyValue(p_key), p_size, p_group, p_bold);
    auto* localized = text->gameObject()->AddComponent<LocalizedLabel>();
    localized->key = p_key;
    localized->label = text;
    return text;
}

std::string KeyValueWith(const std::string& p_key, std::string_view p_placeholder, std::string_view p_value) {
    std::string text = LocalizationManager::GetKeyValue(p_key);
    // The search resumes behind the inserted value, so a value that contains the placeholder is
    // not expanded again. With "{value}/{value}" and "3", the first pass gives "3/{value}", the
    // search goes on from index 1, and the result is "3/3".
    for (size_t at = text.find(p_placeholder); at != std::string::npos;
         at = text.find(p_placeholder, at + p_value.size()))
        text.replace(at, p_placeholder.size(), p_value);
    return text;
}

platform::Image* Icon(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_glyph,
                      float p_size, E_SkinGroup p_group) {
    platform::Image* image = SkinImage(p_parent, p_name, p_group);
    image->SetSprite(platform::SpriteRegistry::Shared().Icon(p_glyph));
    // The box is square, so a glyph of another shape would be stretched without this.
    image->SetPreserveAspect(true);
    image->rectTransform().SetSizeDelta({p_size, p_size});
    return image;
}

platform::Button* SkinButton(platform::GameObject* p_parent, const std::string& p_name,
                             const std::string& p_key, E_SkinGroup p_face, E_SkinGroup p_label,
                             float p_radius, float p_fontSize) {
    platform::Image* face = SkinImage(p_parent, p_name, p_face, p_radius);
    // The face is what receives the taps; its label keeps raycasts off and does not block them.
    face->SetRaycastTarget(true);
    auto* button = face->gameObject()->AddComponent<platform::Button>();
    button->SetTargetGraphic(face);
    // An empty key leaves the face bare, for instance for a caller that puts an icon on it.
    if (!p_key.empty()) {
        platform::Text* label = KeyText(face->gameObject(), "Label", p_key, p_fontSize, p_label, true);
        label->rectTransform().Stretch();
    }
    return button;
}

MultiTargetButton* MultiButton(platform::GameObject* p_parent, const std::string& p_name,
                               const std::string& p_key, E_SkinGroup p_face, E_SkinGroup p_label,
                               float p_radius, float p_fontSize) {
    platform::Image* face = SkinImage(p_parent, p_name, p_face, p_radius);
    MultiTargetButton* button = MakeMultiTargetButton(face);
    if (!p_key.empty()) {
        platform::Text* label = KeyText(face->gameObject(), "Label", p_key, p_fontSize, p_label, true);
        label->rectTransform().Stretch();
        // The label must be registered with the button, or it would not change along with the
        // button's state.
        button->targetConfigs->targetTextList.push_back(label);
    }
    return button;
}

// Badge, title and message are all placed from the top middle of the card, so their offsets do not
// depend on the card's height.
PopupHead MessagePopupHead(platform::GameObject* p_card, const PopupHeadStyle& p_style) {
    PopupHead head;
    head.badge = SkinCircle(p_card, "Badge", p_style.badgeColor);
    platform::ui::Place(head.badge->gameObject(), {0.5f, 1}, {0, p_style.badgeTop},
                        {p_style.badgeSize, p_style.badgeSize});
    // The glyph takes the same group as MessagePopup's card, so it looks cut out of the badge in
    // whichever skin is in force.
    Icon(head.badge->gameObject(), "Icon", p_style.glyph, p_style.iconSize,
         E_SkinGroup::dialog_background_primary);
    // Without a key the text gets no LocalizedLabel, so what the screen writes into it later is
    // not overwritten when the language changes.
    const auto text = [&](const std::string& p_name, const std::string& p_key, float p_size,
                          E_SkinGroup p_group, bool p_bold) {
        return p_key.empty() ? SkinText(p_card, p_name, "", p_size, p_group, p_bold)
                             : KeyText(p_card, p_name, p_key, p_size, p_group, p_bold);
    };
    // The title keeps to one line and may shrink to 70 percent of its size: a title of 60 goes
    // down to about 42.
    head.title = text("Title", p_style.titleKey, p_style.titleFontSize, E_SkinGroup::text_primary, true);
    platform::ui::Place(head.title->gameObject(), {0.5f, 1}, {0, p_style.titleTop},
                        {820, p_style.titleHeight});
    // Title and message shrink a little rather than run out of their boxes in a longer language.
    head.title->SetAutoSize(true, p_style.titleFontSize * 0.7f, p_style.titleFontSize);
    head.message = text("Message", p_style.messageKey, 42, E_SkinGroup::dialog_message_text, false);
    // Undoes the single-line default of SkinText. The text can then both wrap and shrink from 42
    // to 32 to fit its box.
    head.message->SetWrap(true);
    head.message->SetAutoSize(true, 32, 42);
    platform::ui::Place(head.message->gameObject(), {0.5f, 1}, {0, p_style.messageTop},
                        {p_style.messageWidth, p_style.messageHeight});
    return head;
}

}  // namespace boardui
}  // namespace gridlark

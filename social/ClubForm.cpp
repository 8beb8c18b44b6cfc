/*
 * Lets the player enter a club's name and description and choose its emblem, icon, required
 * experience, join type and, where asked for, auto-leave rule. Build creates the controls and must
 * run first; then Reset or Fill sets the starting values. The arrows change private positions in
 * the choice lists and call Redraw, which brings the display in line. The getters turn text and
 * positions into the values a caller sends.
 */
#include "social/ClubForm.h"

#include <functional>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubChatText.h"
#include "social/ClubData.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The distance from one row to the next; a selector row itself is 20 lower, which makes the gap.
constexpr float kRowHeight = 118;
constexpr float kRowWidth = 940;

const GameLocalDatabase& Art() { return *DataManager::GameLocalDatabase(); }

int32_t Count(const std::vector<int32_t>& p_list) { return static_cast<int32_t>(p_list.size()); }

// A row with its label at the left and the chosen value between a back and a forward arrow; returns the
// value's area.
GameObject* SelectorRow(GameObject* p_content, float p_y, const char* p_labelKey,
                        std::function<void(int32_t)> p_step) {
    GameObject* row = ui::CreateObject(p_content, p_labelKey);
    ui::Place(row, {0.5f, 1}, {0, -p_y}, {kRowWidth, kRowHeight - 20});
    Text* label = boardui::KeyText(row, "Label", p_labelKey, 38, G::text_secondary);
    ui::SetRect(label->gameObject(), {0, 0}, {0.45f, 1}, {10, 0}, {0, 0});
    label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    label->SetAutoSize(true, 24, 38);
    // The direction is both the side of the arrow and the value handed to p_step: -1 for back, 1
    // for forward.
    for (int32_t direction : {-1, 1}) {
        Button* arrow = boardui::SkinButton(row, direction < 0 ? "Back" : "Forward", "",
                                            G::background_secondary, G::text_primary, 30, 0);
        ui::Place(arrow->gameObject(), {direction < 0 ? 0.45f : 1.0f, 0.5f}, {0, 0}, {110, 110});
        // The pivot on the outer edge keeps each arrow inside its end of the row: back starts at
        // 45% of the width and forward ends at the right edge.
        arrow->rectTransform().SetPivot({direction < 0 ? 0.0f : 1.0f, 0.5f});
        boardui::Icon(arrow->gameObject(), "Glyph", direction < 0 ? "chevron_left" : "chevron_right", 70,
                      G::text_primary);
        arrow->onClick.AddListener([p_step, direction] { p_step(direction); });
    }
    GameObject* value = ui::CreateObject(row, "Value");
    // The inset of 120 is the arrow's 110 plus 10 of space. Of the 517 right of the label, 277
    // remain for the value.
    ui::SetRect(value, {0.45f, 0}, {1, 1}, {120, 0}, {-120, 0});
    return value;
}

Text* ValueText(GameObject* p_area) {
    Text* text = boardui::SkinText(p_area, "Text", "", 40, G::text_primary, true);
    text->rectTransform().Stretch();
    text->SetAutoSize(true, 24, 40);
    return text;
}

}  // namespace

// Moves one place round a list. With 5 choices, forward from 4 hands 5 to Wrap and back from 0
// hands it -1, and Wrap brings both into range. An empty list gives 0 without reaching Wrap, and a
// direction other than 1 counts as back.
int32_t ClubForm::Step(int32_t p_position, int32_t p_count, int32_t p_direction) {
    if (p_count <= 0) return 0;
    return GameLocalDatabase::Wrap(p_direction == 1 ? p_position + 1 : p_position - 1, p_count);
}

// The arrow listeners keep this pointer, so the form must not be moved or copied elsewhere after
// Build and must outlive its controls.
void ClubForm::Build(GameObject* p_parent, bool p_withAutoLeave, float p_bottom, float p_top) {
    ScrollRect* scroll = clubui::VerticalList(p_parent, "Form", p_bottom, p_top);
    GameObject* content = scroll->content->gameObject();
    // Running distance from the top of the content; each control is placed at y and then adds its
    // own height.
    float y = 30;
    nameInput = clubui::InputField(content, "Name", "club_name_placeholder", NAME_LIMIT);
    ui::Place(nameInput->gameObject(), {0.5f, 1}, {0, -y}, {kRowWidth, 110});
    y += kRowHeight;
    descriptionInput = clubui::InputField(content, "Description", "club_description_placeholder",
                                          static_cast<int>(DESCRIPTION_LIMIT));
    ui::Place(descriptionInput->gameObject(), {0.5f, 1}, {0, -y}, {kRowWidth, 110});
    y += kRowHeight + 10;
    // Placed by its centre, so half of the 150 is added to y. It spans 276 to 426, and the next
    // row starts at 441.
    preview = ClubEmblemView::Build(content, {0.5f, 1}, {0, -y - 75}, 150);
    y += 165;

    emblemSelector = ui::CreateImage(
        SelectorRow(content, y, "club_emblem", [this](int32_t p_direction) { StepEmblem(p_direction); }),
        "Colour", Color::White());
    emblemSelector->SetCircle();
    ui::Place(emblemSelector->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    y += kRowHeight;
    iconSelector = ui::CreateImage(
        SelectorRow(content, y, "club_icon", [this](int32_t p_direction) { StepIcon(p_direction); }), "Icon",
        Color::White());
    iconSelector->SetPreserveAspect(true);
    ui::Place(iconSelector->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    y += kRowHeight;
    requiredExperienceText =
        ValueText(SelectorRow(content, y, "club_required_experience",
                              [this](int32_t p_direction) { StepExperience(p_direction); }));
    y += kRowHeight;
    joinTypeText =
        ValueText(SelectorRow(content, y, "club_join_type", [this](int32_t) { ToggleJoinType(); }));
    y += kRowHeight;
    if (p_withAutoLeave) {
        autoLeaveText = ValueText(SelectorRow(content, y, "club_auto_leave",
                                              [this](int32_t p_direction) { StepAutoLeave(p_direction); }));
        y += kRowHeight;
    }
    // The scroll range follows from the rows placed: 943 high without the auto-leave row and 1061
    // with it.
    scroll->content->SetSizeDelta({0, y + 30});
}

void ClubForm::Reset() {
    nameInput->SetText("");
    descriptionInput->SetText("");
    _emblem = platform::Random::Range(0, Art().ClubColorsMaxAmount());
    _icon = platform::Random::Range(0, Art().ClubIconsMaxAmount());
    // A position in the list of choices, not an amount: the first choice, whatever its value.
    _experience = 0;
    _joinType = E_ClubJoinType::anyone;
    Redraw();
}

void ClubForm::Fill(const ClubData& p_club) {
    nameInput->SetText(p_club.name);
    descriptionInput->SetText(p_club.description);
    // The club's picture ids are wrapped into the art tables, so Redraw can use them as positions.
    _emblem = GameLocalDatabase::Wrap(p_club.clubColor, Art().ClubColorsMaxAmount());
    _icon = GameLocalDatabase::Wrap(p_club.clubIcon, Art().ClubIconsMaxAmount());
    const std::vector<int32_t>& choices = Art().clubExperienceRequiredList;
    for (int32_t i = 0; i < Count(choices); ++i) {
        // Finds the position of the club's amount: with choices 0, 500 and 1000, a club that
        // requires 500 gives 1.
        if (choices[static_cast<size_t>(i)] == p_club.experienceRequired) _experience = i;
    }
    _joinType = p_club.joinType;
    _autoLeave = Art().AutoLeaveIndexOf(p_club.autoLeave);
    Redraw();
}

void ClubForm::StepEmblem(int32_t p_direction) {
    _emblem = Step(_emblem, Art().ClubColorsMaxAmount(), p_direction);
    Redraw();
}

void ClubForm::StepIcon(int32_t p_direction) {
    _icon = Step(_icon, Art().ClubIconsMaxAmount(), p_direction);
    Redraw();
}

void ClubForm::StepExperience(int32_t p_direction) {
    _experience = Step(_experience, Count(Art().clubExperienceRequiredList), p_direction);
    Redraw();
}

void ClubForm::StepAutoLeave(int32_t p_direction) {
    _autoLeave = Step(_autoLeave, Count(Art().clubAutoLeaveList), p_direction);
    Redraw();
}

void ClubForm::ToggleJoinType() {
    _joinType = _joinType == E_ClubJoinType::anyone ? E_ClubJoinType::by_request : E_ClubJoinType::anyone;
    Redraw();
}

// Emojis go when the name is read, not while it is typed. A name made of emojis alone therefore
// comes back empty, which ClubEditScreen::EditButton refuses.
std::string ClubForm::Name() const { return ClubChatText::EraseEmojis(nameInput->text()); }

std::string ClubForm::Description() const {
    // Emojis are erased before the cut, so they do not use up the limit. The cut counts code
    // points, not bytes, so no character is split.
    return ClubChatText::TruncateToCodePoints(ClubChatText::EraseEmojis(descriptionInput->text()),
                                              DESCRIPTION_LIMIT);
}

int32_t ClubForm::RequiredExperience() const {
    const std::vector<int32_t>& choices = Art().clubExperienceRequiredList;
    // The bounds test covers an empty or shorter list, where no experience is required.
    return _experience < Count(choices) ? choices[static_cast<size_t>(_experience)] : 0;
}

int32_t ClubForm::AutoLeaveDays() const {
    const std::vector<int32_t>& choices = Art().clubAutoLeaveList;
    // Falls back to 7 when the position lies outside the list.
    return _autoLeave < Count(choices) ? choices[static_cast<size_t>(_autoLeave)] : 7;
}

// Shows the current positions in all the controls. The steppers, Reset and Fill end with it, since
// changing a field alone leaves the screen as it was.
void ClubForm::Redraw() {
    preview.Draw(_emblem, _icon);
    emblemSelector->SetColor(Art().GetClubEmblemColor(_emblem));
    iconSelector->SetSprite(Art().GetClubIconSprite(_icon));
    requiredExperienceText->SetText(Notation::SpacedNumber(RequiredExperience()));
    joinTypeText->SetText(JoinTypeText(_joinType));
    // Null when the form was built without the auto-leave row.
    if (autoLeaveText) autoLeaveText->SetText(Art().AutoLeaveText(_autoLeave));
}

std::string JoinTypeText(E_ClubJoinType p_joinType) {
    // A type other than anyone reads as by request.
    return LocalizationManager::GetKeyValue(p_joinType == E_ClubJoinType::anyone ? "club_join_open"
                                                                                 : "club_join_by_request");
}

}  // namespace gridlark

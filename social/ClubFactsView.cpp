/*
 * Shows a club's description with six figures below it. Build creates the empty texts and places
 * them under the parent's top edge; Draw fills them from a club and can be repeated for another
 * one. Build must come first, because the text pointers are null until then.
 */
#include "social/ClubFactsView.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubData.h"
#include "social/ClubForm.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// This height, a gap of 20 and three rows of kFigureStep make 130 + 20 + 180 = 330, which is
// ClubFactsView::HEIGHT. Change them together.
constexpr float kDescriptionHeight = 130;
constexpr float kFigureStep = 60;

// "Label: value" on one line of the figures.
std::string Figure(const std::string& p_labelKey, const std::string& p_value) {
    return fmt::format("{}: {}", LocalizationManager::GetKeyValue(p_labelKey), p_value);
}

}  // namespace

ClubFactsView ClubFactsView::Build(GameObject* p_parent, float p_top, float p_descriptionLeft) {
    ClubFactsView view;
    Text* description = boardui::SkinText(p_parent, "Description", "", 36, G::text_secondary);
    // Rich text is on, so Draw must pass the description through LiteralText to keep markup typed
    // by a player from taking effect.
    description->SetRichText(true);
    description->SetWrap(true);
    description->SetAutoSize(true, 24, 36);
    description->SetAlignment(TextAlignH::Left, TextAlignV::Top);
    ui::SetRect(description->gameObject(), {0, 1}, {1, 1}, {p_descriptionLeft, -p_top - kDescriptionHeight},
                {-40, -p_top});
    view.clubDescriptionText = description;
    // The order here decides the cell: even positions go left, odd ones right, two to a row.
    // Pointers to the view's fields let one loop create and assign them.
    Text** figures[] = {&view.clubMembersText,        &view.clubExperienceText, &view.weeklyHelpsText,
                        &view.requiredExperienceText, &view.joinTypeText,       &view.autoLeaveText};
    for (size_t i = 0; i < std::size(figures); ++i) {
        Text* figure = boardui::SkinText(p_parent, "Figure", "", 34, G::text_primary);
        const float column = static_cast<float>(i % 2);
        // The whole-number division gives the row. For i = 3 the column is 1 and the row 1, so the
        // figure takes the right half and starts at p_top + 130 + 20 + 60 = p_top + 210.
        const float top = p_top + kDescriptionHeight + 20 + static_cast<float>(i / 2) * kFigureStep;
        ui::SetRect(figure->gameObject(), {column * 0.5f, 1}, {column * 0.5f + 0.5f, 1}, {40, -top - 55},
                    {-10, -top});
        figure->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        figure->SetAutoSize(true, 22, 34);
        *figures[i] = figure;
    }
    return view;
}

void ClubFactsView::Draw(const ClubData& p_club) const {
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    clubDescriptionText->SetText(LiteralText(p_club.description));
    clubMembersText->SetText(
        boardui::KeyValueWith("club_list_members", "{count}", std::to_string(p_club.membersCount)));
    clubExperienceText->SetText(Figure("club_experience", Notation::SpacedNumber(p_club.clubExperience)));
    weeklyHelpsText->SetText(Figure("club_weekly_helps", Notation::SpacedNumber(p_club.helps)));
    requiredExperienceText->SetText(
        Figure("club_required_experience", Notation::SpacedNumber(p_club.experienceRequired)));
    joinTypeText->SetText(Figure("club_join_type", JoinTypeText(p_club.joinType)));
    // The club holds the rule's value, while the text is looked up by position in the auto-leave
    // list, hence the two steps.
    autoLeaveText->SetText(
        Figure("club_auto_leave", art.AutoLeaveText(art.AutoLeaveIndexOf(p_club.autoLeave))));
}

}  // namespace gridlark

#pragma once
// A club's description and figures: members out of the limit, club experience, helps, required
// experience, who can join and the auto-leave rule. The description is another player's text and is
// shown literally.
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

struct ClubData;

struct ClubFactsView {
    // The height the description and the figures take.
    static constexpr float HEIGHT = 330;

    platform::Text* clubDescriptionText = nullptr;
    platform::Text* clubMembersText = nullptr;
    platform::Text* clubExperienceText = nullptr;
    platform::Text* weeklyHelpsText = nullptr;
    platform::Text* requiredExperienceText = nullptr;
    platform::Text* joinTypeText = nullptr;
    platform::Text* autoLeaveText = nullptr;

    // The description p_top below the parent's top, starting p_descriptionLeft from its left edge, and
    // the figures in two columns under it across the parent's width.
    static ClubFactsView Build(platform::GameObject* p_parent, float p_top, float p_descriptionLeft);
    void Draw(const ClubData& p_club) const;
};

}  // namespace gridlark

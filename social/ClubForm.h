#pragma once
// The form a club is founded and edited with: name, description, emblem, icon, required experience,
// join type and (editing only) the auto-leave rule. The arrows step through the art tables and the
// form's choices, wrapping at both ends. What the player typed loses its emoji; the description is cut
// to DESCRIPTION_LIMIT code points.
#include <cstdint>
#include <string>

#include "social/ClubEmblemView.h"
#include "social/E_ClubJoinType.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace platform

struct ClubData;

class ClubForm {
  public:
    static constexpr size_t DESCRIPTION_LIMIT = 150;
    static constexpr int32_t NAME_LIMIT = 20;

    // The position one step on (p_direction 1) or back (anything else) in a list of p_count entries.
    static int32_t Step(int32_t p_position, int32_t p_count, int32_t p_direction);

    // Builds the form in a scroll list filling p_parent less the insets; returns the list's content.
    void Build(platform::GameObject* p_parent, bool p_withAutoLeave, float p_bottom, float p_top);
    // A new club: empty fields, a random emblem and icon, the first required experience, open to all.
    void Reset();
    // The club's own values; a required experience that is no choice keeps the previous position.
    void Fill(const ClubData& p_club);

    void StepEmblem(int32_t p_direction);
    void StepIcon(int32_t p_direction);
    void StepExperience(int32_t p_direction);
    void StepAutoLeave(int32_t p_direction);
    void ToggleJoinType();

    std::string Name() const;
    std::string Description() const;
    int32_t Emblem() const { return _emblem; }
    int32_t Icon() const { return _icon; }
    int32_t RequiredExperience() const;
    E_ClubJoinType JoinType() const { return _joinType; }
    int32_t AutoLeaveDays() const;
    int32_t AutoLeavePosition() const { return _autoLeave; }

    platform::InputField* nameInput = nullptr;
    platform::InputField* descriptionInput = nullptr;
    ClubEmblemView preview;
    platform::Image* emblemSelector = nullptr;
    platform::Image* iconSelector = nullptr;
    platform::Text* requiredExperienceText = nullptr;
    platform::Text* joinTypeText = nullptr;
    platform::Text* autoLeaveText = nullptr;  // null without the auto-leave rule

  private:
    void Redraw();

    int32_t _emblem = 0, _icon = 0, _experience = 0, _autoLeave = 1;
    E_ClubJoinType _joinType = E_ClubJoinType::anyone;
};

// The text of a join type: "club_join_open" or "club_join_by_request".
std::string JoinTypeText(E_ClubJoinType p_joinType);

}  // namespace gridlark

#pragma once
// One club: the player's own, the one whose profile was opened, or the values entered for a club to
// found or edit.
#include <cstdint>
#include <string>
#include <vector>

#include "social/ClubMemberData.h"
#include "social/E_ClubJoinType.h"

namespace gridlark {

struct ClubData {
    int32_t clubId = 0;  // 0 no club; -1 the entered values of a club not founded yet
    std::string name;
    std::string description;
    int32_t clubColor = -1;  // index into the club emblems; -1 none
    int32_t clubIcon = -1;   // index into the club icons; -1 none
    int32_t experienceRequired = 0;
    E_ClubJoinType joinType = E_ClubJoinType::anyone;
    int32_t autoLeave = 7;  // days without play after which the server removes a member
    int32_t membersCount = 0;
    int32_t clubExperience = 0;
    int32_t helps = 0;
    bool kickedRecently = false;  // the player cannot join this club again yet
    std::vector<ClubMemberData> membersList;

    void Fields(auto& v) {
        v("clubId", clubId);
        v("name", name);
        v("description", description);
        v("clubColor", clubColor);
        v("clubIcon", clubIcon);
        v("experienceRequired", experienceRequired);
        v("joinType", joinType);
        v("autoLeave", autoLeave);
        v("membersCount", membersCount);
        v("clubExperience", clubExperience);
        v("helps", helps);
        v("kickedRecently", kickedRecently);
        v("membersList", membersList);
    }
};

}  // namespace gridlark

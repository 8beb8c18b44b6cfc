#pragma once
// One entry of the club list or of the search results.
#include <cstdint>
#include <string>

#include "social/E_ClubJoinType.h"

namespace gridlark {

struct ClubListData {
    int32_t clubId = 0;
    std::string name;
    int32_t clubColor = -1;
    int32_t clubIcon = -1;
    E_ClubJoinType joinType = E_ClubJoinType::anyone;
    int32_t experienceRequired = -1;
    int32_t membersCount = 0;
    bool pending = false;  // the player has a join request waiting with this club

    void Fields(auto& v) {
        v("clubId", clubId);
        v("name", name);
        v("clubColor", clubColor);
        v("clubIcon", clubIcon);
        v("joinType", joinType);
        v("experienceRequired", experienceRequired);
        v("membersCount", membersCount);
        v("pending", pending);
    }
};

}  // namespace gridlark

#pragma once
// One row of a leaderboard.
#include <cstdint>
#include <string>

namespace gridlark {

enum class E_LeaderboardTimeType : int32_t { thisMonth = 0, allTime = 1 };
enum class E_LeaderboardRegionType : int32_t { region = 0, world = 1 };

struct RankingUser {
    int32_t userId = 0;  // 0 in an own row made before the player had an id
    std::string username;
    int32_t avatar = 0;
    int32_t avatarBackground = 0;
    std::string avatarUrl;  // kept, not shown
    int32_t experience = 0;
    int32_t position = 0;  // 1-based rank
    bool isSelf = false;

    void Fields(auto& v) {
        v("userId", userId);
        v("username", username);
        v("avatar", avatar);
        v("avatarBackground", avatarBackground);
        v("avatarUrl", avatarUrl);
        v("experience", experience);
        v("position", position);
        v("isSelf", isSelf);
    }
};

}  // namespace gridlark

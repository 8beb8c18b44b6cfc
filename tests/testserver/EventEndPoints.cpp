// The live events' queries and claims: win_streak_event answers the tower as the test set it, with the
// levels this player claimed; win_streak_reward_claim pays a gift's items once per level and answers the
// claimed levels.
#include "EventEndPoints.h"

#include <algorithm>

#include "ServerClock.h"
#include "ServerWorld.h"

namespace gridlark::testserver {
namespace {

// A list set by the test is returned as it stands, even if its levels don't match the height.
// Otherwise each level from 1 up to the height gets coins, 25 per step: a height of 5 gives 25,
// 50, 75, 100 and 125.
Json TowerRewards(const WinStreakTowerState& p_tower) {
    if (p_tower.rewards) return *p_tower.rewards;
    Json rewards = Json::array();
    for (int64_t position = 1; position <= p_tower.height; ++position)
        rewards.push_back({{"position", position},
                           {"rewards", Json::array({{{"item", "coins"}, {"amount", 25 * position}}})}});
    return rewards;
}

// The levels come out in ascending order because they are kept in a std::set. A player without
// claims gets an empty array, and the lookup adds no entry for them.
Json ClaimedOf(const WinStreakTowerState& p_tower, int64_t p_userId) {
    Json claimed = Json::array();
    if (auto found = p_tower.claimedByUser.find(p_userId); found != p_tower.claimedByUser.end())
        for (int64_t level : found->second) claimed.push_back(level);
    return claimed;
}

EndPointOutcome WinStreakEvent(EndPointContext& p_context) {
    const WinStreakTowerState& tower = p_context.world.events.winStreak;
    EndPointOutcome outcome;
    outcome.payload["tree_height"] = tower.height;
    outcome.payload["rewards"] = TowerRewards(tower);
    outcome.payload["claimed"] = ClaimedOf(tower, p_context.account->userId);
    return outcome;
}

// Points into the account itself, so a write through the result changes the balance. An unknown
// item gives nullptr, which the caller must check.
int64_t* BalanceOf(Account& p_account, const std::string& p_item) {
    if (p_item == "coins") return &p_account.coins;
    if (p_item == "booster_hint" || p_item == "hint") return &p_account.hints;
    if (p_item == "booster_bomb" || p_item == "bomb") return &p_account.bombs;
    if (p_item == "booster_magic_note" || p_item == "magic_note") return &p_account.magicNotes;
    return nullptr;
}

// A level's gift is paid the first time it is claimed; a level without a gift is refused.
EndPointOutcome WinStreakRewardClaim(EndPointContext& p_context) {
    WinStreakTowerState& tower = p_context.world.events.winStreak;
    Account& account = *p_context.account;
    const int64_t position = IntegerOf(p_context.request.value("position", Json()));
    // Kept in a local because gift is an iterator into this very copy and is read again below.
    const Json rewards = TowerRewards(tower);
    const auto gift = std::find_if(rewards.begin(), rewards.end(), [&](const Json& p_gift) {
        return IntegerOf(p_gift.value("position", Json())) == position;
    });
    // The height is tested as well, since a list set by the test may go beyond it: with a height
    // of 5, a gift listed at level 7 is refused.
    if (position > tower.height || gift == rewards.end()) return {Json::object(), "invalid_value"};
    // insert reports false for a level already in the set, so a repeated claim pays nothing and
    // still gets the claimed levels without an error.
    if (tower.claimedByUser[account.userId].insert(position).second) {
        for (const Json& item : gift->value("rewards", Json::array())) {
            // An unknown item is skipped while the level stays claimed; a known balance stops at
            // kMaxBalance.
            if (int64_t* balance = BalanceOf(account, item.value("item", "")))
                *balance = std::min(kMaxBalance, *balance + IntegerOf(item.value("amount", Json())));
        }
        account.reports.push_back(p_context.request);
    }
    EndPointOutcome outcome;
    outcome.payload["claimed"] = ClaimedOf(tower, account.userId);
    return outcome;
}

}  // namespace

Json WinStreakTimesOf(const ServerWorld& p_world) {
    return p_world.events.winStreak.times.value_or(WinStreakEventTimes(p_world.now));
}

void AddEventEndPoints(EndPointTable& io_table) {
    io_table["win_streak_event"] = {{}, false, WinStreakEvent};
    io_table["win_streak_reward_claim"] = {
        {{"position", E_KeyForm::Text, false, WholeRange{1, kMaxBalance}}}, false, WinStreakRewardClaim};
}

}  // namespace gridlark::testserver

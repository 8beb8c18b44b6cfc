/*
 * Maps the protocol's end points to their wire names and back, and decides which replies settle
 * which requests. One table serves both name lookups, and the list of all values is derived from
 * it at compile time, so the three cannot drift apart. The lookups are linear scans that compare
 * whole entries. Everything here is constant, so there is no state and no order of calls to keep.
 */
#include "services/E_WssEndPoint.h"

#include <array>
#include <utility>

namespace gridlark {
namespace {

// A new end point needs a row here as well as its enumeration value; without one it has no name,
// is not recognised in a reply and is absent from the full list. Rows follow the enumeration's
// order, which AllWssEndPoints promises. A row's position is not its value: free_coins has the
// value 19 but sits at index 18, because 18 is unused.
constexpr std::pair<E_WssEndPoint, std::string_view> kNames[] = {
    {E_WssEndPoint::none, "none"},
    {E_WssEndPoint::user_register, "user_register"},
    {E_WssEndPoint::user_auth, "user_auth"},
    {E_WssEndPoint::user_reload, "user_reload"},
    {E_WssEndPoint::user_identifier, "user_identifier"},
    {E_WssEndPoint::level_start, "level_start"},
    {E_WssEndPoint::level_complete, "level_complete"},
    {E_WssEndPoint::booster_use, "booster_use"},
    {E_WssEndPoint::second_chance, "second_chance"},
    {E_WssEndPoint::player_profile, "player_profile"},
    {E_WssEndPoint::statistics_reset, "statistics_reset"},
    {E_WssEndPoint::settings_update, "settings_update"},
    {E_WssEndPoint::daily_gift, "daily_gift"},
    {E_WssEndPoint::account_connect, "account_connect"},
    {E_WssEndPoint::account_recover, "account_recover"},
    {E_WssEndPoint::account_disconnect, "account_disconnect"},
    {E_WssEndPoint::recoverable_account_used, "recoverable_account_used"},
    {E_WssEndPoint::ab_test, "ab_test"},
    {E_WssEndPoint::free_coins, "free_coins"},
    {E_WssEndPoint::friend_joined, "friend_joined"},
    {E_WssEndPoint::friend_reward_claim, "friend_reward_claim"},
    {E_WssEndPoint::ad_view, "ad_view"},
    {E_WssEndPoint::facebook_data, "facebook_data"},
    {E_WssEndPoint::leaderboards, "leaderboards"},
    {E_WssEndPoint::club_create, "club_create"},
    {E_WssEndPoint::club_profile, "club_profile"},
    {E_WssEndPoint::club_edit, "club_edit"},
    {E_WssEndPoint::club_leave, "club_leave"},
    {E_WssEndPoint::club_list, "club_list"},
    {E_WssEndPoint::club_search, "club_search"},
    {E_WssEndPoint::club_join, "club_join"},
    {E_WssEndPoint::club_cancel, "club_cancel"},
    {E_WssEndPoint::club_kick, "club_kick"},
    {E_WssEndPoint::club_activity, "club_activity"},
    {E_WssEndPoint::club_chats, "club_chats"},
    {E_WssEndPoint::club_chat, "club_chat"},
    {E_WssEndPoint::club_accept, "club_accept"},
    {E_WssEndPoint::club_reject, "club_reject"},
    {E_WssEndPoint::club_help, "club_help"},
    {E_WssEndPoint::club_help_request, "club_help_request"},
    {E_WssEndPoint::club_help_collect, "club_help_collect"},
    {E_WssEndPoint::collect_hints, "collect_hints"},
    {E_WssEndPoint::collect_bombs, "collect_bombs"},
    {E_WssEndPoint::level_reward_double, "level_reward_double"},
    {E_WssEndPoint::roadmap_event, "roadmap_event"},
    {E_WssEndPoint::roadmap_reward_claim, "roadmap_reward_claim"},
    {E_WssEndPoint::roadmap_reward_triple, "roadmap_reward_triple"},
    {E_WssEndPoint::roadmap_medal_claim, "roadmap_medal_claim"},
    {E_WssEndPoint::race_event, "race_event"},
    {E_WssEndPoint::race_event_finish, "race_event_finish"},
    {E_WssEndPoint::win_streak_event, "win_streak_event"},
    {E_WssEndPoint::win_streak_continue, "win_streak_continue"},
    {E_WssEndPoint::win_streak_reward_claim, "win_streak_reward_claim"},
    {E_WssEndPoint::wof_reward, "wof_reward"},
    {E_WssEndPoint::level_feedback, "level_feedback"},
    {E_WssEndPoint::special_reward, "special_reward"},
    {E_WssEndPoint::special_consume, "special_consume"},
    {E_WssEndPoint::already_processed, "already_processed"},
    {E_WssEndPoint::error, "error"},
    {E_WssEndPoint::force_error, "force_error"},
};

// The array takes its size from the table, so a new row is picked up without a change here.
constexpr auto kValues = [] {
    std::array<E_WssEndPoint, std::size(kNames)> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = kNames[i].first;
    return values;
}();

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const E_WssEndPoint> AllWssEndPoints() { return kValues; }

// The names are string literals, so the returned view stays valid; an empty view marks a value
// without a row.
std::string_view WssEndPointName(E_WssEndPoint p_endPoint) {
    for (const auto& [value, name] : kNames) {
        if (value == p_endPoint) return name;
    }
    return {};
}

std::optional<E_WssEndPoint> WssEndPointFromName(std::string_view p_name) {
    for (const auto& [value, name] : kNames) {
        if (name == p_name) return value;
    }
    // Unlike the text "none", which gives the value none, an unknown text gives no value at all,
    // so the two cases stay distinct.
    return std::nullopt;
}

// Only end points are compared; matching the request's id is left to the caller.
bool ReplyAnswers(E_WssEndPoint p_reply, E_WssEndPoint p_request) {
    switch (p_reply) {
        case E_WssEndPoint::none:
        // A push answers nothing, not even a request with the same end point, so this case must
        // come before the equality test in the default branch.
        case E_WssEndPoint::club_activity:
            return false;
        // These two carry their own end point in place of the request's, so equality would miss
        // them: an error settles a club_join request just as a club_join reply does.
        case E_WssEndPoint::error:
        case E_WssEndPoint::already_processed:
            return true;
        default:
            // A club_join reply settles club_join but not club_create. force_error also lands
            // here, so unlike error it does not answer other requests.
            return p_reply == p_request;
    }
}

}  // namespace gridlark

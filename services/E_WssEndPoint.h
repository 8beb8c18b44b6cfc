#pragma once
// The end points of the backend protocol. A value's name is the end point's name on the wire; the values
// are fixed and not consecutive.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gridlark {

enum class E_WssEndPoint : int32_t {
    none = 0,
    user_register = 1,
    user_auth = 2,
    user_reload = 3,
    user_identifier = 4,
    level_start = 5,
    level_complete = 6,
    booster_use = 7,
    second_chance = 8,
    player_profile = 9,
    statistics_reset = 10,
    settings_update = 11,
    daily_gift = 12,
    account_connect = 13,
    account_recover = 14,
    account_disconnect = 15,
    recoverable_account_used = 16,
    ab_test = 17,
    free_coins = 19,
    friend_joined = 20,
    friend_reward_claim = 21,
    ad_view = 22,
    facebook_data = 23,
    leaderboards = 24,
    club_create = 25,
    club_profile = 26,
    club_edit = 27,
    club_leave = 28,
    club_list = 29,
    club_search = 30,
    club_join = 31,
    club_cancel = 32,
    club_kick = 33,
    club_activity = 34,
    club_chats = 35,
    club_chat = 36,
    club_accept = 37,
    club_reject = 38,
    club_help = 39,
    club_help_request = 40,
    club_help_collect = 41,
    collect_hints = 42,
    collect_bombs = 43,
    level_reward_double = 44,
    roadmap_event = 45,
    roadmap_reward_claim = 46,
    roadmap_reward_triple = 47,
    roadmap_medal_claim = 48,
    race_event = 49,
    race_event_finish = 50,
    win_streak_event = 51,
    win_streak_continue = 52,
    win_streak_reward_claim = 53,
    wof_reward = 54,
    level_feedback = 55,
    special_reward = 56,
    special_consume = 57,
    already_processed = 998,
    error = 999,
    force_error = 1000,
};

// Every value in the enumeration's order.
std::span<const E_WssEndPoint> AllWssEndPoints();
// The wire name; empty for a number that names no value.
std::string_view WssEndPointName(E_WssEndPoint p_endPoint);
// Exact, case-sensitive match of a wire name; nothing for a text that names no value.
std::optional<E_WssEndPoint> WssEndPointFromName(std::string_view p_name);
// Whether a reply of the first end point that names a request's id answers that request of the second:
// a reply of the request's own end point does, and so do an error and an "already processed" answer,
// which stand for any end point; a push (club_activity) or a reply of no known end point answers none.
bool ReplyAnswers(E_WssEndPoint p_reply, E_WssEndPoint p_request);

}  // namespace gridlark

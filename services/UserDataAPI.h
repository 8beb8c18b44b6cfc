#pragma once
// Player data requests to the game server: profiles, profile edits, statistics resets and experiments.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/storage/JsonFields.h"
#include "services/ApiModule.h"

namespace gridlark {

class UserDataAPI : public ApiModule {
  public:
    void Start() override;

    // "player_profile" for the own id (as text).
    void PlayerProfile();
    // "player_profile" for another player's id (as a number), which the other-profile store keeps.
    void OtherPlayerProfile(int32_t p_PlayerId);
    // "statistics_reset" for the difficulty's entry: "daily_challenge" or "normal", and the difficulty
    // counted from 1.
    static void StatisticsReset(E_SudokuDifficulty p_Difficulty);
    // "settings_update" with the name when it is not empty and each id when it is 0 or more.
    static void PlayerProfileEdit(const std::string& p_Username, int32_t p_Avatar,
                                  int32_t p_AvatarBackground);
    // "ab_test" with the experiment's number and the variant's letter; stored only, it leaves with the
    // next replay (a new player's drawn variants).
    static void SetABTestValue(int32_t p_TestIndex, const std::string& p_Group);
    // The same request queued and written at once when connected (a forced variant).
    static void ForceABTestValue(int32_t p_TestIndex, const std::string& p_Group);

    // The user id whose profile was asked for last; 0 before the first request.
    int32_t RequestedProfileUserID = 0;

  private:
    static WssContent ABTestContent(int32_t p_TestIndex, const std::string& p_Group);
    void SendProfileRequest(int32_t p_UserId, WssValue p_sentId);
    // The user id a reply answers: the one its request id was sent for, else the one asked for last.
    int32_t ProfileUserIdOf(const platform::Json& p_reply);
    void PlayerProfileCallback(const platform::Json& p_reply);
    static void OwnProfileCallback(const platform::Json& p_reply);

    // The request ids of the profile requests not yet answered, with the user id each asked for; the
    // oldest are forgotten first.
    std::deque<std::pair<int32_t, int32_t>> _profileRequests;
};

}  // namespace gridlark

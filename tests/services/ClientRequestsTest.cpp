// Every request the client builds, as the local game server checks it: the keys in their documented
// order and forms, the request id and time, and the signature over the raw text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "engine/E_ItemType.h"
#include "engine/E_SecondChanceType.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/SudokuGameSO.h"
#include "platform/core/DateTime.h"
#include "services/GameOverAPI.h"
#include "services/InventoryAPI.h"
#include "services/LevelFeedbackAPI.h"
#include "services/LevelStatusAPI.h"
#include "services/RaForBoostersAPI.h"
#include "services/SettingsAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"

namespace gridlark {
namespace {

using platform::Json;

class ClientRequestsTest : public testing::BackendFixture {
  protected:
    ClientRequestsTest() {
        server = StartServer();
        StartGame();
    }
    ~ClientRequestsTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }
    std::unique_ptr<testserver::GameServer> server;
};

TEST_F(ClientRequestsTest, TheServerFindsNothingWrongWithAnyRequestTheClientBuilds) {
    const platform::DateTime day(2024, 3, 7);
    const struct {
        const char* endPoint;
        std::function<void()> send;
    } requests[] = {
        {"level_start",
         [&] { LevelStatusAPI::LevelStart(E_SudokuType::normal, E_SudokuDifficulty::hard, 12, day); }},
        {"level_start",
         [&] {
             LevelStatusAPI::LevelStart(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge,
                                        3, day);
         }},
        {"level_complete",
         [&] {
             LevelStatusAPI::LevelComplete(E_SudokuType::roadmap_event, E_SudokuDifficulty::easy, 300, 40, 1,
                                           day, 0, "2024.10", true);
         }},
        {"level_complete",
         [&] {
             LevelStatusAPI::LevelComplete(E_SudokuType::daily_challenges,
                                           E_SudokuDifficulty::daily_challenge, 200, 30, 0, day, 4, "",
                                           false);
         }},
        {"second_chance", [] { GameOverAPI::UseSecondChance(E_SecondChanceType::coins); }},
        {"booster_use", [] { InventoryAPI::BoosterUse(E_ItemType::bomb, true); }},
        {"level_reward_double", [] { InventoryAPI::LevelRewardDouble(25); }},
        {"level_feedback", [] { LevelFeedbackAPI::SendFeedback(12, 3, 5); }},
        {"collect_hints", [] { RaForBoostersAPI::CollectHints(2, 0); }},
        {"collect_bombs", [] { RaForBoostersAPI::CollectBombs(1, 120); }},
        {"settings_update", [] { SettingsAPI::ChangeSettingsOption(E_SettingsOption::show_time, false); }},
        {"settings_update", [] { SettingsAPI::ChangeGameLanguage("de"); }},
        {"settings_update", [] { UserDataAPI::PlayerProfileEdit("", -1, 3); }},
        {"settings_update", [] { UserDataAPI::PlayerProfileEdit("Bea", 4, 1); }},
        {"player_profile", [] { ApiManager::UserData()->PlayerProfile(); }},
        {"player_profile", [] { ApiManager::UserData()->OtherPlayerProfile(100001); }},
        {"statistics_reset", [] { UserDataAPI::StatisticsReset(E_SudokuDifficulty::daily_challenge); }},
        {"ab_test", [] { UserDataAPI::ForceABTestValue(2, "B"); }},
        {"user_reload", [] { ApiManager::UserAuthRegister()->UserReload(); }},
    };
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    for (const auto& request : requests) {
        const size_t before = server->ReceivedCount();
        request.send();
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); })) << request.endPoint;
        const std::vector<std::string> texts = server->ReceivedTexts();
        ASSERT_EQ(texts.size(), before + 1) << request.endPoint;
        EXPECT_EQ(Json::parse(texts.back()).value("request", ""), request.endPoint) << texts.back();
    }
    for (const auto& violation : server->Violations())
        ADD_FAILURE() << violation.detail << ": " << violation.text;
}

TEST_F(ClientRequestsTest, ALevelStartReplyTellsTheFeedbackStoreWhetherToAskAboutTheRunningLevel) {
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    LevelFeedbackDataSO& feedback = *DataManager::LevelFeedback();
    for (int ask : {1, 0}) {
        server->ScriptReply("level_start", Json{{"ask_level_feedback", ask}});
        DataManager::GameData()->CreateNewSudokuBoard(E_SudokuDifficulty::hard);
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
        EXPECT_EQ(feedback.MustShowFeedback(), ask == 1);
        EXPECT_EQ(feedback.Level(), DataManager::GameData()->BaseLevelData().levelIndex);
        EXPECT_EQ(feedback.Difficulty(), 3) << "hard, counted from 1";
    }
}

}  // namespace
}  // namespace gridlark

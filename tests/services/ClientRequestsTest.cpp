// Every request the client builds, as the local game server checks it: the keys in their documented
// order and forms, the request id and time, and the signature over the raw text; where the value forms
// are easy to get wrong (numbers against texts), the exact keys as written.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/SudokuGameSO.h"
#include "events/RoadmapEventsSO.h"
#include "foundation/E_ItemType.h"
#include "foundation/E_SecondChanceType.h"
#include "platform/core/DateTime.h"
#include "services/AdsAPI.h"
#include "services/DailyGiftAPI.h"
#include "services/GameOverAPI.h"
#include "services/InventoryAPI.h"
#include "services/LevelFeedbackAPI.h"
#include "services/LevelStatusAPI.h"
#include "services/RaForBoostersAPI.h"
#include "services/RoadmapEventsAPI.h"
#include "services/SettingsAPI.h"
#include "services/ShopAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"
#include "services/UserInventorySO.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {
namespace {

using platform::Json;

// Plays the shipped client against a game server in the same process and compares what the two
// sides hold afterwards. A test signs in first, calls an API method, then runs frames until the
// offline queue has no unprocessed request; only then are the server's received texts, the stores
// or the log worth reading. Replies can be scripted or swallowed and the server's clock moved, so
// that time rules and missing answers are tested without waiting for them. The fixture owns the
// server, and the client must be shut down before it stops.
class ClientRequestsTest : public testing::BackendFixture {
  protected:
    // The server comes first because StartServer is what points the backend settings at its port
    // and certificate; StartGame then builds the hub and its modules on those settings.
    ClientRequestsTest() {
        server = StartServer();
        StartGame();
    }
    // This body runs before the base destructor, so it closes the client's socket itself while the
    // server still runs. The base shuts the socket manager down too, but by then the server member
    // is already destroyed.
    ~ClientRequestsTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }
    std::unique_ptr<testserver::GameServer> server;
};

// Table-driven: each row names the end point and the call that should produce it. A single sign-in
// serves all rows, so the rows run in order on one connection and one server world. The server's
// own checks are collected over the whole run and reported at the end, while the row's checks name
// the row that failed.
TEST_F(ClientRequestsTest, TheServerFindsNothingWrongWithAnyRequestTheClientBuilds) {
    const platform::DateTime day(2024, 3, 7);
    RoadmapEventData week;
    // The medal claims below must send this text as "event_week" exactly as it stands, quoted and
    // with its dot, not as the number 2026.51.
    week.serverEventWeek = "2026.51";
    const struct {
        const char* endPoint;
        std::function<void()> send;
        // Null leaves the exact text unchecked, and the row then relies on the server's own
        // checks. An empty text is a real expectation: nothing may stand between the two members.
        const char* keys = nullptr;  // the text between the "request" and the "request_id" members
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
        {"daily_gift",
         [] {
             // The amount travels unmultiplied beside its multiplier: 2 and 3 are sent, not 6. The
             // gift's third value, 30, has no place in the request.
             DailyGiftAPI::UpdateDailyGift({E_ItemType::bomb, 2, 30}, 3);
         },
         R"("item":"booster_bomb","amount":2,"multiplier":3)"},
        {"daily_gift",
         [] {
             DailyGiftAPI::UpdateDailyGift({E_ItemType::magic_note, 1, 5}, 1);
         },
         R"("item":"booster_magic_note","amount":1,"multiplier":1)"},
        {"daily_gift",
         [] {
             // Amounts are bare numbers here, 50 without quotes, while the special_reward and
             // special_consume rows further down expect theirs quoted, as "200" and "300". A
             // parsed comparison that converts types would miss a mix-up, so the raw text is
             // compared.
             DailyGiftAPI::UpdateDailyGift({E_ItemType::coins, 50, 40}, 2);
         },
         R"("item":"coins","amount":50,"multiplier":2)"},
        {"free_coins", [] { ShopAPI::ClaimShopFreeCoins(); }, ""},
        {"ad_view", [] { AdsAPI::AdRevenue(E_AdType::interstitial, "0.012345"); },
         R"("type":"interstitial","revenue":"0.012345")"},
        {"ad_view", [] { AdsAPI::AdRevenue(E_AdType::rewarded, ""); }, R"("type":"rewarded","revenue":"")"},
        {"special_reward", [] { InventoryAPI::DailyStreakCounterReward(200); },
         R"("item":"coins","amount":"200")"},
        {"special_consume", [] { InventoryAPI::DailyStreakCounterRecover(300); },
         R"("item":"coins","amount":"300")"},
        {"roadmap_event", [] { RoadmapEventsAPI::RoadmapEvent(); }, ""},
        {"roadmap_reward_claim",
         [] {
             RoadmapEventsAPI::RoadmapRewardClaim({E_ItemType::hint, 3, 20});
         },
         R"("item":"booster_hint","amount":3)"},
        {"roadmap_reward_triple",
         [] {
             // The tripled claim still sends the single amount, 40 and not 120; the end point's
             // name is what tells it from the plain claim above.
             RoadmapEventsAPI::RoadmapRewardTripleClaim({E_ItemType::coins, 40, 20});
         },
         R"("item":"coins","amount":40)"},
        {"roadmap_medal_claim",
         [&] { RoadmapEventsAPI::RoadmapMedalClaim(week, E_RoadmapLevelType::gold_medal); },
         R"("event_week":"2026.51","medal":"gold")"},
        {"roadmap_medal_claim",
         [&] { RoadmapEventsAPI::RoadmapMedalClaim(week, E_RoadmapLevelType::bronze_medal); },
         R"("event_week":"2026.51","medal":"bronze")"},
        {"roadmap_medal_claim",
         [&] { RoadmapEventsAPI::RoadmapMedalClaim(week, E_RoadmapLevelType::reward); },
         R"("event_week":"2026.51")"},
        {"win_streak_event", [] { WinStreakEventAPI::EventData({}); }, ""},
        {"win_streak_reward_claim", [] { WinStreakEventAPI::ClaimReward(3, true); }, R"("position":"3")"},
        {"win_streak_continue", [] { WinStreakEventAPI::UseSecondChance(E_SecondChanceType::ad); },
         R"("currency":"ad")"},
        {"user_reload", [] { ApiManager::UserAuthRegister()->UserReload(); }},
    };
    // Sign-in sends requests of its own. Waiting for the callback and for an empty backlog keeps
    // those out of the counts taken in the loop.
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    for (const auto& request : requests) {
        // Taken before the call, so that the row can demand exactly one new text: a request sent
        // twice fails as surely as one not sent.
        const size_t before = server->ReceivedCount();
        // The server gives one daily gift per 12 hours: each gift here comes half a day after the last.
        if (std::string_view(request.endPoint) == "daily_gift")
            server->SetClockOffset(server->ClockOffset() + std::chrono::hours(13));
        request.send();
        // An assertion, not an expectation: if this request stayed open, its late arrival would be
        // counted against the next row.
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); })) << request.endPoint;
        const std::vector<std::string> texts = server->ReceivedTexts();
        ASSERT_EQ(texts.size(), before + 1) << request.endPoint;
        EXPECT_EQ(Json::parse(texts.back()).value("request", ""), request.endPoint) << texts.back();
        // The raw text must begin with the expected members, in order and without spaces. For the
        // first gift that is
        // {"request":"daily_gift","item":"booster_bomb","amount":2,"multiplier":3,"request_id":
        // and for the free coins {"request":"free_coins","request_id": with nothing between. What
        // follows the id's key changes from run to run and is left to the server.
        if (request.keys) {
            const std::string head = R"({"request":")" + std::string(request.endPoint) + "\",";
            // The comma belongs to the keys: adding it to an empty text would ask for two commas
            // in a row.
            const std::string keys = *request.keys ? std::string(request.keys) + "," : "";
            // A reverse search limited to position 0 is a prefix test: it gives 0 on a match at
            // the start and npos otherwise, without looking further into the text.
            EXPECT_EQ(texts.back().rfind(head + keys + R"("request_id":)", 0), 0u) << texts.back();
        }
    }
    // One failure per violation, so that a single run lists all that the server objected to.
    for (const auto& violation : server->Violations())
        ADD_FAILURE() << violation.detail << ": " << violation.text;
}

// Follows the "ask_level_feedback" member from the reply into the feedback store. The level and
// difficulty are expected there whatever the answer was, since both rounds check them.
TEST_F(ClientRequestsTest, ALevelStartReplyTellsTheFeedbackStoreWhetherToAskAboutTheRunningLevel) {
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    LevelFeedbackDataSO& feedback = *DataManager::LevelFeedback();
    // The 1 comes first so that the 0 has something to undo; in the other order, a store that
    // ignores a 0 would still pass.
    for (int ask : {1, 0}) {
        server->ScriptReply("level_start", Json{{"ask_level_feedback", ask}});
        // Making a new board is what sends level_start here; the test does not call the API
        // itself, so the link from game to request is covered too.
        DataManager::GameData()->CreateNewSudokuBoard(E_SudokuDifficulty::hard);
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
        EXPECT_EQ(feedback.MustShowFeedback(), ask == 1);
        EXPECT_EQ(feedback.Level(), DataManager::GameData()->BaseLevelData().levelIndex);
        EXPECT_EQ(feedback.Difficulty(), 3) << "hard, counted from 1";
    }
}

// Sends four rewarding requests, then sends the same four again word for word. The server must
// answer the second set as already processed and add nothing, which the reload at the end brings
// to light.
TEST_F(ClientRequestsTest, GiftsAndFreeCoinsCountOnceOnTheServerAndTheReloadAgreesWithTheClient) {
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    const UserInventorySO& inventory = *DataManager::UserInventory();
    const int32_t coins = inventory.Coins(), bombs = inventory.Bombs(), hints = inventory.Hints();
    int replays = 0;
    // The subscription must stay in a local: it keeps the counting lambda attached until the test
    // ends. It is declared after the counter it refers to, so it is destroyed before it.
    platform::Subscription answers =
        WebSocketsManager::OnWebSocketMessageReceived.Subscribe([&](const std::string& p_text) {
            if (Json::parse(p_text).value("response", "") == "already_processed") ++replays;
        });

    DailyGiftAPI::UpdateDailyGift({E_ItemType::bomb, 2, 30}, 3);
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
    // The offset is absolute, not added to the last one. At 13 hours the second gift lies beyond
    // the 12 hour wait, so the server has no reason to refuse it.
    server->SetClockOffset(std::chrono::hours(13));  // the next gift is half a day later
    DailyGiftAPI::UpdateDailyGift({E_ItemType::hint, 1, 30}, 1);
    ShopAPI::ClaimShopFreeCoins();
    AdsAPI::AdRevenue(E_AdType::rewarded, "0.020000");
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
    EXPECT_EQ(inventory.Coins(), coins + 50) << "the free coins are granted with their reply";
    const std::vector<std::string> texts = server->ReceivedTexts();
    // Processed requests stay in this list, which is what allows them to be sent again below.
    const std::vector<WssRequest>& sent = Queue().requestList;
    ASSERT_GE(sent.size(), 4u);
    // Walks the last four from oldest to newest. With 10 entries, back runs 4, 3, 2, 1 and picks
    // the indexes 6, 7, 8 and 9; the assertion above keeps the subtraction from wrapping below
    // zero.
    for (size_t back = 4; back > 0; --back) {
        // The stored message must equal the text the server received, or the resend would be a new
        // request and not a replay.
        ASSERT_EQ(sent[sent.size() - back].requestMessage, texts[texts.size() - back]);
        WebSocketsManager::SendRequest(sent[sent.size() - back]);
    }
    ASSERT_TRUE(FramesUntil([&] { return replays == 4; })) << "each replay is answered as one";

    ApiManager::UserAuthRegister()->UserReload();
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
    EXPECT_EQ(inventory.Coins(), coins + 50);
    // Granted once, the gift is 2 times 3, so 6; had the replay counted as well, the reload would
    // show 12.
    EXPECT_EQ(inventory.Bombs(), bombs + 6) << "2 bombs, tripled";
    EXPECT_EQ(inventory.Hints(), hints + 1);
    // Reading the first violation of an empty list is no danger here: the message after the check
    // is evaluated only when the check has failed.
    EXPECT_TRUE(server->Violations().empty()) << server->Violations().front().detail;
}

// Four bomb gifts on the server's clock, two of them too early. The third is as telling as the
// refusals: at 13 hours it is only 2 hours after the refused one, so a refused gift must not
// restart the wait.
TEST_F(ClientRequestsTest, TheServerGivesOneDailyGiftPerTwelveHoursAndTheReloadAgrees) {
    using std::chrono::hours;
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    const UserInventorySO& inventory = *DataManager::UserInventory();
    int32_t bombs = inventory.Bombs();
    // The amounts all differ, and 2 + 4 is the only choice among 2, 3, 4 and 5 that adds up to 6.
    // The final count therefore shows which gifts were given, not merely how many.
    const struct {
        hours at;  // on the server's clock
        int32_t amount;
        bool given;
    } gifts[] = {{hours(0), 2, true}, {hours(11), 3, false}, {hours(13), 4, true}, {hours(24), 5, false}};
    for (const auto& gift : gifts) {
        server->SetClockOffset(gift.at);
        DailyGiftAPI::UpdateDailyGift({E_ItemType::bomb, gift.amount, 30}, 1);
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); })) << gift.at.count();
        // The expectation grows only by gifts the server should accept. It is compared after the
        // reload, once the server's own count has been asked for.
        if (gift.given) bombs += gift.amount;
    }
    ApiManager::UserAuthRegister()->UserReload();
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
    EXPECT_EQ(inventory.Bombs(), bombs)
        << "the gifts 11 hours after one and 11 hours after the next are refused";
    EXPECT_TRUE(server->Violations().empty()) << server->Violations().front().detail;
}

// The steps build on each other, so their order matters: a value that a reply fails to bring, or
// that a normal game must not touch, is recognised by still being the one from the step before.
TEST_F(ClientRequestsTest, ARoadmapGamesCompletionReplySetsTheEventsNextLevelAndRankWithoutASave) {
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    RoadmapEventsSO& roadmap = *DataManager::RoadmapEvents();
    // Kept to compare at the end: the replies change the store in memory, while its saved text
    // must stay as it was before the first step.
    const std::string saved = DataManager::GetTextFromLoad(roadmap);
    const struct {
        E_SudokuType type;
        std::optional<Json> reply;  // merged into the server's own
        int32_t level, rank;
    } steps[] = {
        {E_SudokuType::roadmap_event, std::nullopt, 2, 1500 - 12},  // one level up the server's crowd
        {E_SudokuType::roadmap_event, Json{{"roadmap_event", {{"progress", 9}, {"position", 40}}}}, 10, 40},
        {E_SudokuType::roadmap_event, Json{{"roadmap_event", {{"progress", "nine"}, {"position", "41"}}}}, 10,
         41},
        {E_SudokuType::normal, std::nullopt, 10, 41},
    };
    for (const auto& step : steps) {
        // Scripted for the next completion only where the row has a reply. A progress of 9 makes
        // 10 the next level; "nine" can't be read and leaves that 10 standing, while the position
        // "41" is accepted as text. The last step, a normal game, leaves 10 and 41 alone.
        if (step.reply) server->ScriptReply("level_complete", *step.reply);
        LevelStatusAPI::LevelComplete(step.type, E_SudokuDifficulty::easy, 100, 10, 0, platform::DateTime(),
                                      0, "2026.51", false);
        ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
        EXPECT_EQ(roadmap.RoadmapCurrentLevel(), step.level);
        EXPECT_EQ(roadmap.EventData().rankPosition, step.rank);
    }
    EXPECT_TRUE(log.Contains(R"(The reply's "progress")"))
        << "the unreadable progress is logged: " << log.Joined();
    EXPECT_EQ(DataManager::GetTextFromLoad(roadmap), saved) << "the next save takes the values along";
}

TEST_F(ClientRequestsTest, AWinStreakContinueWithCoinsTakesTheBalanceTheServerAnswers) {
    bool signedIn = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
    ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    const int32_t coins = DataManager::UserInventory()->Coins();
    WinStreakEventAPI::UseSecondChance(E_SecondChanceType::coins);
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));
    // No reload comes between, so the 100 coins must have been taken through the continue itself
    // and its reply.
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins - 100);
}

// The event queries wait 2 seconds for their answer; then the socket closes and the caller's action,
// when it gave one, runs once.
TEST_F(ClientRequestsTest, AnEventQueryWithoutAnAnswerClosesTheSocketAfterTwoSecondsAndRunsItsActionOnce) {
    // Both queries share one signature so that a single loop can drive them. The roadmap query
    // takes no action: its lambda drops the one it is given, and the counter must then stay at 0.
    struct Case {
        const char* endPoint;
        bool hasAction;
        std::function<void(std::function<void()>)> ask;
    };
    const Case cases[] = {
        {"roadmap_event", false, [](std::function<void()>) { RoadmapEventsAPI::RoadmapEvent(); }},
        {"win_streak_event", true,
         [](std::function<void()> p_action) { WinStreakEventAPI::EventData(p_action); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endPoint);
        bool signedIn = false;
        // Signs in anew in each round, because the round before ended with its socket closed.
        ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
        ASSERT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
        // The server still receives the query but keeps the answer back, so the count awaited
        // below proves that it was sent and that only the reply is lacking.
        server->SwallowNextReply(c.endPoint);
        int timedOut = 0;
        const size_t before = server->ReceivedCount();
        c.ask([&] { ++timedOut; });
        ASSERT_TRUE(FramesUntil([&] { return server->ReceivedCount() == before + 1; }));
        // Game time, not wall time: 1.9 seconds are 114 frames and the 0.2 below are 12 more. The
        // two checks thus stand on either side of the 2 second limit.
        Advance(1.9);
        EXPECT_TRUE(WebSocketsManager::IsConnected());
        EXPECT_EQ(timedOut, 0);
        Advance(0.2);
        EXPECT_FALSE(WebSocketsManager::IsConnected());
        EXPECT_EQ(timedOut, c.hasAction ? 1 : 0);
        // Three more seconds give a second run of the action the time to show itself.
        Advance(3);
        EXPECT_EQ(timedOut, c.hasAction ? 1 : 0);
    }
}

}  // namespace
}  // namespace gridlark

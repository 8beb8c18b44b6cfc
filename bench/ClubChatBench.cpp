// The club chat at 1080 x 1920 drawn off screen, with 1,000 lines in it: the frame in which another
// member's pushed message is shown (the list rebuilt from the store), and a frame while the chat
// scrolls. Each is timed in the main thread's CPU time, the push together with its frame; the label
// gives the worst frame against the 4 ms budget. Each runs drawn off screen (drawn/1) and laid out
// without drawing (drawn/0), which shows the list's own share. Run from the release build.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "BenchDataFolder.h"
#include "BenchGame.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/ui/ScrollRect.h"
#include "services/TutorialSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

const bench::BenchDataFolder g_folder;
constexpr int kLines = 1000;
constexpr double kBudgetUs = 4000;

// One line of the chat as the server sends it: texts of several lengths, some with emoticons, and now
// and then a join line or another member's help request.
Json ChatLine(int p_id) {
    const char* kind = p_id % 50 == 0 ? "join" : p_id % 97 == 0 ? "help" : "text";
    std::string text = fmt::format("Message {} :)", p_id);
    for (int words = p_id % 7; words > 0; --words) text += " and a few more words 8)";
    return {{"chat_id", p_id},
            {"chat_type", kind},
            {"user_id", 200 + p_id % 9},
            {"username", fmt::format("Member {}", p_id % 9)},
            {"avatar", p_id % 5},
            {"avatar_background", p_id % 3},
            {"self", p_id % 4 == 0 ? 1 : 0},
            {"time_ago", (kLines - p_id) * 60},
            {"data", {{"data", text}, {"received", 1}, {"already_helped", 0}}}};
}

// The game offline at its club chat, which holds kLines lines.
struct ChatApp : bench::BenchGame {
    ClubOverviewScreen* overview = nullptr;
    int nextId = kLines + 1;

    // Drawn off screen, or laid out only (the list's own work without the pixels).
    explicit ChatApp(bool p_draw) : BenchGame(p_draw) {
        TutorialSO* tutorial = DataManager::Tutorial();
        tutorial->currentTutorialStep = 6;
        tutorial->tutorialStepToShow = E_TutorialStep::none;
        ClubDataSO& club = *DataManager::ClubData();
        club.RequestHelpTutorialShown = club.HelpPlayerTutorialShown = true;
        club.UpdateDataFromUserReload({{"club_id", 7}, {"club_name", "Bench"}, {"club_role", "member"}});
        Json chats = Json::array();
        for (int id = 1; id <= kLines; ++id) chats.push_back(ChatLine(id));
        club.ProcessClubChatsData({{"member_count", 50},
                                   {"online_count", 12},
                                   {"help_request_wait", 0},
                                   {"chats", chats},
                                   {"pending", Json::array()}});
        ScreensManager::Instance->ShowScreen(E_ScreenName::ClubOverviewChat);
        overview = ScreensManager::Instance->GetScreen<ClubOverviewScreen>(E_ScreenName::ClubOverview);
        engine.RunFrames(120);
    }
    void Push() {
        Json line = ChatLine(nextId++);
        line["response"] = "club_activity";
        line["chat_type"] = "text";
        line["self"] = 0;
        DataManager::ClubData()->ProcessClubActivity(line);
    }
};

void Report(benchmark::State& p_state, bench::FrameTimes& p_frames) {
    p_frames.Report(p_state, kBudgetUs, true);
    p_state.counters["lines"] = double(DataManager::ClubData()->ChatsData().chatsMessagesData.size());
}

// A pushed message from another member and the frame that shows it.
void BM_ClubChatPushedMessage(benchmark::State& state) {
    ChatApp app(state.range(0) != 0);
    bench::FrameTimes frames;
    for (auto _ : state) {
        frames.TimeWithFrame(app, [&app] { app.Push(); });
        state.PauseTiming();
        app.engine.RunFrames(2);
        state.ResumeTiming();
    }
    Report(state, frames);
}
BENCHMARK(BM_ClubChatPushedMessage)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->ArgName("drawn")
    ->Arg(1)
    ->Arg(0);

// The chat moved a little each frame, from the newest lines up towards the oldest and back.
void BM_ClubChatScrollFrame(benchmark::State& state) {
    ChatApp app(state.range(0) != 0);
    ScrollRect* scroll = app.overview->chatScrollRect;
    bench::FrameTimes frames;
    float position = 0, step = 0.002f;
    for (auto _ : state) {
        if (position + step > 1 || position + step < 0) step = -step;
        position += step;
        frames.TimeWithFrame(app, [scroll, position] { scroll->SetVerticalNormalizedPosition(position); });
    }
    Report(state, frames);
}
BENCHMARK(BM_ClubChatScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->ArgName("drawn")
    ->Arg(1)
    ->Arg(0);

}  // namespace

// The club chat at 1080 x 1920 drawn off screen, with 1,000 lines in it: the frame in which another
// member's pushed message is shown (the list rebuilt from the store), and a frame while the chat
// scrolls. Each is timed in the main thread's CPU time, the push together with its frame; the label
// gives the worst frame against the 4 ms budget. Each runs drawn off screen (drawn/1) and laid out
// without drawing (drawn/0), which shows the list's own share. Run from the release build.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchDataFolder.h"
#include "app/GameApp.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "services/TutorialSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

const bench::BenchDataFolder g_folder;
constexpr int kLines = 1000;
constexpr double kBudgetUs = 4000;

double CpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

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
struct ChatApp {
    Engine engine{std::make_unique<ManualClock>()};
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiSystem> ui;
    ClubOverviewScreen* overview = nullptr;
    int nextId = kLines + 1;

    // Drawn off screen, or laid out only (the list's own work without the pixels).
    explicit ChatApp(bool p_draw) {
        if (p_draw) {
            renderer = std::make_unique<OffscreenRenderer>(1080, 1920);
        } else {
            renderer = std::make_unique<NullRenderer>(1080, 1920);
        }
        ui = std::make_unique<UiSystem>(engine, renderer.get());
        BuildGame(engine.scenes(), {.audio = std::make_shared<SilentAudioBackend>()});
        engine.scenes().LoadScene("Scene_Init");
        for (int i = 0; i < 600 && engine.scenes().ActiveSceneName() != "Scene_Dashboard"; ++i)
            engine.Frame();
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
    ~ChatApp() {
        ui.reset();
        EventBase::ResetAll();
    }
    void Push() {
        Json line = ChatLine(nextId++);
        line["response"] = "club_activity";
        line["chat_type"] = "text";
        line["self"] = 0;
        DataManager::ClubData()->ProcessClubActivity(line);
    }
};

void Report(benchmark::State& p_state, std::vector<double> p_frames) {
    std::sort(p_frames.begin(), p_frames.end());
    const double worst = p_frames.back();
    p_state.counters["median_us"] = p_frames[p_frames.size() / 2];
    p_state.counters["worst_us"] = worst;
    p_state.counters["lines"] = double(DataManager::ClubData()->ChatsData().chatsMessagesData.size());
    p_state.SetLabel(fmt::format("worst frame {:.3f} ms: {} the 4 ms budget", worst / 1000,
                                 worst <= kBudgetUs ? "within" : "OVER"));
}

// A pushed message from another member and the frame that shows it.
void BM_ClubChatPushedMessage(benchmark::State& state) {
    ChatApp app(state.range(0) != 0);
    std::vector<double> frames;
    for (auto _ : state) {
        const double begin = CpuMicroseconds();
        app.Push();
        app.engine.Frame();
        frames.push_back(CpuMicroseconds() - begin);
        state.PauseTiming();
        app.engine.RunFrames(2);
        state.ResumeTiming();
    }
    Report(state, std::move(frames));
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
    std::vector<double> frames;
    float position = 0, step = 0.002f;
    for (auto _ : state) {
        if (position + step > 1 || position + step < 0) step = -step;
        position += step;
        const double begin = CpuMicroseconds();
        scroll->SetVerticalNormalizedPosition(position);
        app.engine.Frame();
        frames.push_back(CpuMicroseconds() - begin);
    }
    Report(state, std::move(frames));
}
BENCHMARK(BM_ClubChatScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->ArgName("drawn")
    ->Arg(1)
    ->Arg(0);

}  // namespace

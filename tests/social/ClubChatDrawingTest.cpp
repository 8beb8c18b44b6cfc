// The club chat in the game as it ships, drawn off screen: whatever changes (a pushed message moving every
// line a cell, a scroll, another skin, a message whose help count goes up), each frame shows what a drawing
// from nothing would, although its texts keep the rasters they have while unchanged.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/ScrollRect.h"
#include "services/TutorialSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"
#include "support/FreshDrawing.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::Json;

constexpr int kLines = 60;

// A chat line as the server sends it: texts of several lengths with emoticons, a join line now and then.
Json ChatLine(int p_id, const char* p_kind = nullptr, int p_received = 0) {
    const char* kind = p_kind ? p_kind : p_id % 11 == 0 ? "join" : "text";
    std::string text = fmt::format("Line {} :)", p_id);
    for (int words = p_id % 4; words > 0; --words) text += " with a few more words";
    return {{"chat_id", p_id},
            {"chat_type", kind},
            {"user_id", 200 + p_id % 5},
            {"username", fmt::format("Member {}", p_id % 5)},
            {"avatar", 0},
            {"avatar_background", 0},
            {"self", p_id % 3 == 0 ? 1 : 0},
            {"time_ago", 60},
            {"data", {{"data", text}, {"received", p_received}, {"already_helped", 0}}}};
}

class ClubChatDrawingTest : public testing::GameScreenFixture {
  protected:
    ClubChatDrawingTest() : GameScreenFixture(true, 540, 960) {}

    void OpenChat() {
        StartApp();
        TutorialSO* tutorial = DataManager::Tutorial();
        tutorial->currentTutorialStep = 6;
        tutorial->tutorialStepToShow = E_TutorialStep::none;
        ClubDataSO& club = *DataManager::ClubData();
        club.RequestHelpTutorialShown = club.HelpPlayerTutorialShown = true;
        club.UpdateDataFromUserReload({{"club_id", 7}, {"club_name", "Drawn"}, {"club_role", "member"}});
        Json chats = Json::array();
        for (int id = 1; id < kLines; ++id) chats.push_back(ChatLine(id));
        chats.push_back(ChatLine(kLines, "help"));
        club.ProcessClubChatsData({{"member_count", 20},
                                   {"online_count", 3},
                                   {"help_request_wait", 0},
                                   {"chats", chats},
                                   {"pending", Json::array()}});
        ScreensManager::Instance->ShowScreen(E_ScreenName::ClubOverviewChat);
        app().RunFrames(30);
    }
    static void Push(Json p_line) {
        p_line["response"] = "club_activity";
        DataManager::ClubData()->ProcessClubActivity(p_line);
    }
    static platform::ScrollRect* Scroll() {
        return ScreensManager::Instance->GetScreen<ClubOverviewScreen>(E_ScreenName::ClubOverview)
            ->chatScrollRect;
    }

    // The text rasters the last frame drew.
    std::set<const SDL_Surface*> DrawnSurfaces() {
        std::set<const SDL_Surface*> drawn;
        for (const platform::DrawCommand& cmd : app().ui().lastDrawList().commands)
            if (cmd.surface) drawn.insert(cmd.surface.get());
        return drawn;
    }

    // The picture of the last frame against one drawn whole with every text laid out and rasterised anew.
    bool LooksLikeAFreshDrawing() {
        const bool same = testing::LooksLikeAFreshDrawing(app().ui(), *app().offscreen());
        app().RunFrames(2);  // back to drawing from the game's own rasters
        return same;
    }
};

TEST_F(ClubChatDrawingTest, EveryChangeToTheChatDrawsWhatAFreshDrawingWould) {
    OpenChat();
    ASSERT_TRUE(
        ScreensManager::Instance->GetScreen<ClubOverviewScreen>(E_ScreenName::ClubOverview)->IsScreenOpen());
    int next = kLines + 1;
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a pushed message moves every line up a cell", [&] { Push(ChatLine(next++, "text")); }},
        {"two more, one with a longer text",
         [&] { Push(ChatLine(next++, "text")), Push(ChatLine(103, "text")); }},
        {"the chat scrolled a little", [] { Scroll()->SetVerticalNormalizedPosition(0.05f); }},
        {"the chat scrolled far up", [] { Scroll()->SetVerticalNormalizedPosition(0.7f); }},
        {"and back to the newest lines", [] { Scroll()->SetVerticalNormalizedPosition(0); }},
        {"the help request's count goes up", [] { Push(ChatLine(kLines, "help", 3)); }},
        {"the other skin", [] { DataManager::Settings()->SwitchSkins(); }},
        {"and back", [] { DataManager::Settings()->SwitchSkins(); }},
    };
    for (const auto& step : changes) {
        SCOPED_TRACE(step.name);
        step.change();
        app().RunFrames(3);
        EXPECT_TRUE(LooksLikeAFreshDrawing());
    }
}

TEST_F(ClubChatDrawingTest, AScrollingChatKeepsTheRastersOfTheTextsItShowsStill) {
    OpenChat();
    Scroll()->SetVerticalNormalizedPosition(0.3f);
    app().RunFrames(3);
    const std::set<const SDL_Surface*> before = DrawnSurfaces();
    ASSERT_GT(before.size(), 8u);
    // Far more text than the text engine keeps is laid out meanwhile: what the chat shows is its own.
    for (int i = 0; i < 3000; ++i)
        platform::TextEngine::Shared().Layout(fmt::format("other text {}", i), {}, {800, 100}, 2);
    size_t kept = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        Scroll()->SetVerticalNormalizedPosition(0.3f + 0.0005f * float(frame));
        app().RunFrames(1);
        const std::set<const SDL_Surface*> now = DrawnSurfaces();
        kept = 0;
        for (const SDL_Surface* surface : now) kept += before.count(surface);
        // A line or two may scroll in; the rest are drawn from the rasters they had.
        EXPECT_GE(kept + 3, now.size()) << "frame " << frame;
    }
    EXPECT_GT(kept, 8u);
    EXPECT_TRUE(LooksLikeAFreshDrawing());
}

}  // namespace
}  // namespace gridlark

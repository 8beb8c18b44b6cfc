// Where one screen hands over to the next, every frame shows one of them: the end of a solved board
// draws the game screen until the result screen shows, with or without an interstitial between them,
// and the board stays until the result's celebration comes in (no frame of bare backgrounds),
// and an interstitial closed before a new board leaves nothing of the menu it covered. Frames are read
// back as the shipped game draws them, off screen, one by one on the manual clock.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/GameResultScreenController.h"
#include "board/GameScreenFixture.h"
#include "platform/core/Random.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserProgressSO.h"
#include "support/SamePixels.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

class ScreenHandOverTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kScreens = "MasterCanvas/SafeArea/Screens/";
    ScreenHandOverTest() : GameScreenFixture(true, 540, 960) {}

    // A player past a first win and every introduction, back within two days, for whom interstitials
    // show.
    static void PassTheFirstWin() {
        DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 100);
        TutorialSO* tutorial = DataManager::Tutorial();
        tutorial->currentTutorialStep = 6;
        tutorial->tutorialsCompletedList = {0, 1, 2, 3, 4, 5, 6};
        tutorial->tutorialStepToShow = E_TutorialStep::none;
        tutorial->dailyGiftTutoCompleted = true;
        DataManager::UserData()->Reset48hSessionTrigger();
    }
    // The next draw of the ads' chance shows an interstitial.
    static void DrawAnInterstitial() {
        uint64_t seed = 1;
        for (platform::Random::Seed(seed); platform::Random::Range(0.0f, 100.0f) > 80; ++seed)
            platform::Random::Seed(seed + 1);
        platform::Random::Seed(seed);
    }
    // How much of the frame just drawn an object covers: the highest opacity at which one of its
    // graphics was drawn, groups and colour included.
    float Shown(const std::string& p_screen) {
        return Shown(app().engine().scenes().Find(kScreens + p_screen));
    }
    float Shown(const platform::GameObject* p_root) {
        if (!p_root || !p_root->activeInHierarchy()) return 0;
        float shown = 0;
        for (const platform::UiSystem::DrawnGraphic& d : app().ui().DrawOrder()) {
            const platform::GameObject* o = d.graphic->gameObject();
            if (o == p_root || o->IsChildOf(p_root))
                shown = std::max(shown, d.context.alpha * d.graphic->color().a);
        }
        return shown;
    }
    // The frames from now until the result screen has faded in, each with what it showed of the game
    // screen, the result screen and an ad over them; the first frame that showed too little of any is
    // saved for a person to look at.
    struct Frame {
        double at;
        float game, result, ad;
        // What the two screens show beyond their backgrounds: the board, the result's celebration.
        float board, celebration;
        // Together at least half of a screen: the game and the result cross-fade, an ad covers both.
        bool Blank() const { return 1 - (1 - game) * (1 - result) < 0.5f && ad < 0.5f; }
        // Only the backgrounds: the board has gone and nothing of the result has come in.
        bool Bare() const { return board < 0.01f && celebration < 0.01f && ad < 0.5f; }
    };
    float Celebration() {
        const std::string design = kScreens + "ResultScreen/Content/Design/";
        float shown = Shown(design + "SunRays");
        for (const char* garland : {"Garland0", "Garland1", "Garland2"}) {
            const platform::GameObject* g = app().engine().scenes().Find(design + garland);
            // A garland counts once it hangs into the screen from above.
            if (g && platform::Canvas::ScreenCenterOf(*g).y > 0) shown = std::max(shown, Shown(g));
        }
        return shown;
    }
    std::vector<Frame> FramesUntilTheResultShows(double p_seconds) {
        std::vector<Frame> frames;
        for (double t = 0; t < p_seconds; t += 1.0 / 60) {
            app().RunFrames(1);
            platform::AdsService& ads = platform::AdsService::Shared();
            const Frame frame{t,
                              Shown("GameScreen"),
                              Shown("ResultScreen"),
                              Shown(ads.ShowingObject()),
                              Shown("GameScreen/Content/SafeArea/BoardGroup/Board"),
                              Celebration()};
            if ((frame.Blank() || frame.Bare()) &&
                std::none_of(frames.begin(), frames.end(), [](auto& f) { return f.Blank() || f.Bare(); }))
                app().offscreen()->SavePng(testing::ScreenshotPath("blank-hand-over.png").string());
            frames.push_back(frame);
            if (frame.result >= 0.99f && frame.celebration > 0.05f) break;
            if (ads.IsShowing() && t > 0.5) {
                app().Advance(1.2);  // the placeholder's countdown
                EXPECT_TRUE(app().Click(ads.ShowingObject()->Find("Close")));
            }
        }
        return frames;
    }
    void ExpectNoBlankFrame(const std::vector<Frame>& p_frames) {
        ASSERT_FALSE(p_frames.empty());
        EXPECT_GE(p_frames.back().result, 0.99f) << "the result screen shows in the end";
        for (const Frame& f : p_frames) {
            EXPECT_FALSE(f.Blank()) << f.at << " s after the last number: the game screen at " << f.game
                                    << ", the result at " << f.result << ", an ad at " << f.ad;
            EXPECT_FALSE(f.Bare()) << f.at << " s after the last number: the board at " << f.board
                                   << ", the celebration at " << f.celebration << ", an ad at " << f.ad;
        }
    }
};

TEST_F(ScreenHandOverTest, TheEndOfABoardDrawsTheGameScreenUntilTheResultShows) {
    struct Case {
        const char* name;
        bool interstitial;
    };
    for (const Case& c : {Case{"no interstitial", false}, Case{"an interstitial between them", true}}) {
        SCOPED_TRACE(c.name);
        platform::AdsService::Shared().outcomes.interstitialReady = c.interstitial;
        RestartApp();
        PassTheFirstWin();
        StartNewGame();
        SolveByTaps();
        // The result screen is made before the board starts to close, not in the long frame it opens.
        ASSERT_TRUE(
            RunUntil([] { return !ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Game); }, 6));
        EXPECT_NE(app().engine().scenes().Find(kScreens + "ResultScreen"), nullptr);
        DrawAnInterstitial();
        const std::vector<Frame> frames = FramesUntilTheResultShows(16);
        ExpectNoBlankFrame(frames);
        EXPECT_EQ(std::any_of(frames.begin(), frames.end(), [](const Frame& f) { return f.ad > 0; }),
                  c.interstitial);
    }
}

TEST_F(ScreenHandOverTest, TheResultScreenClosesFromOnePictureAndLeavesTheDashboardAsItWas) {
    StartApp();
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    // Home from a result once, as the dashboard then stays (its home tab chosen).
    OpenTheResultOfAChapterGame();
    result->MainButton();
    app().Advance(2);
    const testing::SurfaceCopy dashboard = testing::CopyOf(*app().offscreen()->surface());
    OpenTheResultOfAChapterGame();
    app().Advance(1);
    const int64_t pictures = app().ui().work().pictures;
    result->MainButton();
    app().Advance(0.2);
    // Mid-way through its growing and fading only what lies outside its design (the backdrop) is made
    // again in each frame.
    const int64_t populated = app().ui().work().populatedGraphics;
    app().RunFrames(6);
    EXPECT_LE(app().ui().work().populatedGraphics - populated, 6) << "a graphic of the design made again";
    EXPECT_EQ(app().ui().work().pictures, pictures + 1) << "one picture for the whole close";
    app().Advance(1);
    EXPECT_FALSE(result->IsScreenOpen());
    const bool same = testing::SamePixels(*dashboard, *app().offscreen()->surface());
    if (!same) {
        app().offscreen()->SavePng(testing::ScreenshotPath("dashboard-after-result.png").string());
        IMG_SavePNG(dashboard.get(), testing::ScreenshotPath("dashboard-before-result.png").c_str());
    }
    EXPECT_TRUE(same) << "the dashboard at rest shows the same pixels as before the result opened";
}

TEST_F(ScreenHandOverTest, AnInterstitialClosedBeforeANewBoardLeavesNothingOfTheMenu) {
    platform::AdsService& ads = platform::AdsService::Shared();
    ads.outcomes.interstitialReady = true;
    StartApp();
    PassTheFirstWin();
    TapNewGame();
    app().Advance(0.3);
    DrawAnInterstitial();
    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    ASSERT_TRUE(ads.IsShowing()) << "the interstitial before the board";
    app().Advance(1.2);
    ASSERT_TRUE(app().Click(ads.ShowingObject()->Find("Close")));
    WaitForBoard();
    app().Advance(1);
    EXPECT_EQ(Shown("NewGameMenu"), 0) << "the menu is gone";
    EXPECT_GT(Shown("GameScreen"), 0.99f);
    // What the window shows is what the frame's list draws on a clean surface.
    platform::OffscreenRenderer whole(540, 960, false);
    whole.Render(app().ui().lastDrawList());
    const bool same = testing::SamePixels(*whole.surface(), *app().offscreen()->surface());
    if (!same) app().offscreen()->SavePng(testing::ScreenshotPath("board-after-ad.png").string());
    EXPECT_TRUE(same) << "nothing of an earlier frame stays on screen";
}

}  // namespace
}  // namespace gridlark

#pragma once
// The shipped game with helpers for the main UI: won games played through the engine, the bars' and the
// overlay's objects, and plain stand-ins for the screens the menu items and buttons open, so that an
// item shows once the tutorial unlocks it.
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/GameResultScreenController.h"
#include "foundation/InternetCheck.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/MainUITopGroupManager.h"
#include "menus/TutorialScreenController.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "services/AskForReviewManager.h"
#include "services/TutorialSO.h"
#include "services/UserProgressSO.h"
#include "support/DailyStreakPart.h"
#include "support/NetworkFrames.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {

class MainUIFixture : public GameScreenFixture {
  protected:
    using GameScreenFixture::GameScreenFixture;
    ~MainUIFixture() override { ScreenCatalog::Clear(); }

    // These players have rated the game already, so the review prompt after the third win stays out of
    // the walks through the menus and introductions.
    void StartApp() {
        GameScreenFixture::StartApp();
        platform::Prefs::SetInt(AskForReviewManager::kHasBeenViewedKey, 1);
        InternetCheck::Instance->probeUrl = "http://127.0.0.1:1/probe";  // offline: nothing listens there
    }

    // Offline, the club page of a player without a club cannot fetch its join list: the no-internet
    // pop-up covers the page once the connection check fails. Its OK leaves the page on top.
    void CloseTheClubPagesNoInternetPopUp() {
        ScreensManager& screens = *ScreensManager::Instance;
        ASSERT_TRUE(testing::FramesUntil(
            engine(), clock(), [&] { return screens.IsPlayerAtScreen(E_ScreenName::Popup_NoInternet); },
            std::chrono::seconds(15)));
        EXPECT_TRUE(screens.IsScreenAtQueue(E_ScreenName::ClubJoinCreate));
        ASSERT_TRUE(app().Click(screens.CurrentScreen()->screenObject->Find("Card/Ok")));
        app().RunFrames(20);
        EXPECT_TRUE(screens.IsPlayerAtScreen(E_ScreenName::ClubJoinCreate));
    }

    // The item and button screens as plain full screens (before the app starts).
    static void RegisterStandInScreens() {
        for (E_ScreenName name : {E_ScreenName::Profile, E_ScreenName::DailyChallenge,
                                  E_ScreenName::Leaderboards, E_ScreenName::ClubJoinCreate,
                                  E_ScreenName::ClubOverview, E_ScreenName::Shop, E_ScreenName::Settings}) {
            ScreenCatalog::Register(name, [name](platform::GameObject* p_parent) {
                return BuildPlainScreen(p_parent, name, E_ScreenType::Full);
            });
        }
    }

    TutorialSO* tutorial() { return DataManager::Tutorial(); }
    MainUIBottomGroupManager* bottom() { return MainUIBottomGroupManager::Instance; }
    MainUITopGroupManager* top() { return MainUIGroupsManager::TopGroup(); }
    TutorialScreenController* overlay() {
        return ScreensManager::Instance->GetScreen<TutorialScreenController>(E_ScreenName::Tutorial);
    }
    bool OverlayShows(E_TutorialStep p_step) {
        return overlay()->IsScreenOpen() && overlay()->View(p_step).object->activeInHierarchy();
    }

    // The items shown, in menu order.
    std::vector<E_MainMenu> ShownItems() {
        std::vector<E_MainMenu> shown;
        for (int i = 1; i <= 5; ++i) {
            const auto item = static_cast<E_MainMenu>(i);
            if (bottom()->ItemOf(item).group->activeInHierarchy()) shown.push_back(item);
        }
        return shown;
    }
    platform::GameObject* ItemObject(E_MainMenu p_item) { return bottom()->ItemOf(p_item).group; }

    // A won game as a player's taps would make it: the board filled through the engine, then home from the
    // result screen. An introduction shown on the way (over the board, or on the dashboard after it) is read
    // and closed by its button, and noted in introductionsSeen.
    void WinGame() {
        StartNewGame();
        app().RunFrames(3);
        ReadIntroduction();
        FillBoard();
        ASSERT_TRUE(game()->IsBoardSolved());
        auto* result =
            ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
        ASSERT_TRUE(
            RunUntil([] { return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult); }, 10))
            << "the result screen opens";
        ASSERT_TRUE(RunUntil(
            [result] { return testing::ContinuePastDailyStreak(result) && result->HasFinishedAnimFlow(); },
            12))
            << "the reveal ends";
        app().Advance(1.2);
        const std::string buttons = "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/";
        // A game that completes a chapter locks Home until its coins are collected.
        if (Find(buttons + "ButtonsSlot/Buttons/CollectDouble")->activeInHierarchy()) {
            ASSERT_TRUE(app().Click(Find(buttons + "ButtonsSlot/Buttons/CollectDouble/Single")));
            app().Advance(2.5);
        }
        ASSERT_TRUE(app().Click(ResultWayHome()));
        app().Advance(0.8);
        ReadIntroduction();
    }
    // The running board filled with its solution through the engine.
    void FillBoard() {
        const auto size = game()->BoardGridSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (!Data(x, y)->IsInputCorrect()) {
                    game()->SetSelectedSquare(x, y);
                    game()->SetNumberToSquare(Data(x, y)->correctNumber);
                }
    }
    void ReadIntroduction() {
        if (!overlay()->IsScreenOpen()) return;
        const E_TutorialStep step = tutorial()->tutorialStepToShow;
        introductionsSeen.push_back(step);
        CompleteOpenIntroductionByButton(step);
    }
    // Wins the one game that brings the total of completed games to p_total.
    void WinGameNumber(int32_t p_total) {
        DataManager::UserProgress()->SetRecoveredTotalGames(p_total - 1);
        WinGame();
    }
    void CompleteOpenIntroductionByButton(E_TutorialStep p_step) {
        ASSERT_TRUE(OverlayShows(p_step));
        ASSERT_TRUE(app().Click(overlay()->View(p_step).button->gameObject()));
        app().RunFrames(3);
    }

    std::vector<E_TutorialStep> introductionsSeen;
};

}  // namespace gridlark::testing

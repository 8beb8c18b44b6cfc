// The main UI of the shipped game: its group modes, the bottom menu's items and highlight, the top bar,
// and the tutorial overlay's look and its ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "foundation/UIElementHighlighter.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"
#include "support/DailyStreakPart.h"
#include "support/LogCapture.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using M = E_MainMenu;
using N = E_ScreenName;
using S = E_TutorialStep;

class MainUITest : public testing::MainUIFixture {
  protected:
    // Reads activeInHierarchy, so an object under a hidden parent counts as hidden whatever its
    // own switch says. The result of Find is used unchecked: the path must name an object that
    // exists, even when it is expected to be hidden.
    bool Shown(const std::string& p_path) {
        return Find("MasterCanvas/SafeArea/" + p_path)->activeInHierarchy();
    }
    // Assigning the counter is followed by a hand-made call of OnTutorialProgression, so that its
    // listeners hear of the new step; the two frames let the bars settle before anything is read.
    // A test that sets the counter alone leaves out that signal.
    void SetStep(int32_t p_step) {
        tutorial()->currentTutorialStep = p_step;
        TutorialSO::OnTutorialProgression();
        app().RunFrames(2);
    }
    // The highlight is read from the icon's skin group: primary for the selected item, grayscale
    // for the others.
    E_SkinGroup IconGroup(M p_item) { return bottom()->ItemOf(p_item).icon->skinGroup; }
    // The step is written before the screen is shown, so the overlay opens with it already in
    // place. This bypasses the conditions under which the game itself would open an introduction.
    void OpenOverlayWith(S p_step) {
        tutorial()->tutorialStepToShow = p_step;
        ScreensManager::Instance->ShowScreen(N::Tutorial);
        app().RunFrames(2);
    }
};

TEST_F(MainUITest, EachGroupModeShowsItsGroups) {
    RegisterStandInScreens();
    StartApp();
    tutorial()->tutorialsCompletedList = {1, 2};  // no introduction in the way
    SetStep(1);
    struct Case {
        const char* mode;
        bool topBar, back, logo, pause, coins, bottomMenu, centre;
    };
    // The rows build on each other and must keep their order: the dashboard row checks the state
    // after start, the game row starts a game from there, and the last row shows Profile after it.
    // In that last row the top bar is off, so back, logo, pause and coins are false through their
    // parent.
    const Case cases[] = {
        {"dashboard", true, false, false, false, true, true, true},
        {"game", true, true, true, true, true, false, false},
        {"other", false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Copied into a std::string so that == compares the characters; on the const char* itself
        // it would compare addresses.
        const std::string mode = c.mode;
        if (mode == "game") StartNewGame();
        if (mode == "other") ScreensManager::Instance->ShowScreen(N::Profile);
        app().RunFrames(2);
        EXPECT_EQ(Shown("TopBar"), c.topBar) << c.mode;
        EXPECT_EQ(Shown("TopBar/Back"), c.back) << c.mode;
        EXPECT_EQ(Shown("TopBar/Logo"), c.logo) << c.mode;
        EXPECT_EQ(Shown("TopBar/Pause"), c.pause) << c.mode;
        EXPECT_EQ(Shown("TopBar/Coins/Shop"), c.coins) << c.mode << ": the shop sits on the balance";
        EXPECT_EQ(Shown("BottomMenu"), c.bottomMenu) << c.mode;
        EXPECT_EQ(Shown("DashboardCenter"), c.centre) << c.mode;
    }
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/BottomMenu/Items/Main")));
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    EXPECT_TRUE(ScreensManager::Instance->AreAllScreensClosed()) << "Main closes every screen";
}

// The bars lie over the game screen and over a full screen, which the bottom menu leads between, but
// under anything opened over them: a tap at a bar's button reaches the button only where it shows.
TEST_F(MainUITest, TheBarsTakeTapsOverTheirScreensAndNotUnderAPopup) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;  // straight on to the result
    StartApp();
    tutorial()->tutorialsCompletedList = {1, 2};  // no introduction in the way
    SetStep(1);
    // Casts a ray at the button's centre without clicking, so asking the question opens nothing. A
    // hit on a child counts too, because an icon or label inside the button may be what the ray
    // meets first; no hit at all is a miss.
    const auto tapReaches = [this](const std::string& p_button) {
        platform::GameObject* button = Find("MasterCanvas/SafeArea/" + p_button);
        app().RunFrames(1);
        const platform::GameObject* hit = app().events().Raycast(app().ScreenCenterOf(button));
        return hit && (hit == button || hit->IsChildOf(button));
    };
    const std::string mainItem = "BottomMenu/Items/Main";

    EXPECT_TRUE(tapReaches(mainItem)) << "the dashboard";
    TapNewGame();
    app().Advance(1);
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(N::NewGameWithProgress));
    EXPECT_FALSE(tapReaches(mainItem)) << "the new-game menu's dimming covers the bottom menu";

    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    WaitForBoard();
    EXPECT_TRUE(tapReaches("TopBar/Pause")) << "the game screen";
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
    app().Advance(1);
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(N::BackPauseGame));
    EXPECT_FALSE(tapReaches("TopBar/Back")) << "the pause pop-up covers the top bar";
    // The pause pop-up has to be closed before the board can be solved by taps.
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/BackPauseGameScreen/Content/Card/Continue")));
    app().Advance(1);

    SolveByTaps();
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(N::GameResult);
    // The condition also acts: ContinuePastDailyStreak is called on every poll, and only once it
    // returns true are the open screen and the finished animation looked at. Dropping it from the
    // condition would leave nothing here to get past the daily streak part.
    ASSERT_TRUE(RunUntil(
        [result] {
            return testing::ContinuePastDailyStreak(result) && result->IsScreenOpen() &&
                   result->HasFinishedAnimFlow();
        },
        20));
    app().Advance(1.2);
    EXPECT_TRUE(tapReaches(mainItem)) << "the result screen, a full screen";
}

TEST_F(MainUITest, TheTopBarFollowsTheStepCounter) {
    RegisterStandInScreens();
    StartApp();
    struct Case {
        int32_t step;
        bool shop, feature, profile;
    };
    // The rows sit around the two thresholds. The shop button is missing at step 0 and present
    // from 1; the avatar is missing at 3 and present at 4. Settings and the balance are expected
    // at every step listed.
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, false, false},
        {3, true, false, false},  {4, true, false, true},  {6, true, false, true},
    };
    for (const Case& c : cases) {
        SetStep(c.step);
        EXPECT_EQ(Shown("TopBar/Coins/Shop"), c.shop) << c.step;
        EXPECT_EQ(Shown("TopBar/Profile/Avatar"), c.profile) << c.step;
        EXPECT_TRUE(Shown("TopBar/Settings")) << c.step;
        EXPECT_TRUE(Shown("TopBar/Coins")) << c.step;
    }
    // Every feature screen is part of the game: the drawn one shows.
    EXPECT_EQ(Shown("TopBar/Features/Invite"), top()->CachedFeature() == 0);
    // The three checks share one drawn number: 0 stands for Invite, 1 for MoreGames, 2 for SignIn.
    // With 1 drawn, for example, only MoreGames may show. They run after the loop, so step 6 is in
    // force.
    EXPECT_EQ(Shown("TopBar/Features/MoreGames"), top()->CachedFeature() == 1);
    EXPECT_EQ(Shown("TopBar/Features/SignIn"), top()->CachedFeature() == 2);
}

TEST_F(MainUITest, EveryItemAndTopBarButtonHasItsScreenAndTheHiddenOnesSaySoOnce) {
    // Created before StartApp so that messages logged during the start are caught as well.
    testing::LogCapture log;
    StartApp();
    for (int32_t step : {3, 6}) SetStep(step);
    EXPECT_EQ(ShownItems(), (std::vector{M::Main, M::Club, M::DailyChallenge, M::Ranking, M::Statistics}))
        << "every item has its screen";
    EXPECT_TRUE(Shown("TopBar/Profile/Avatar")) << "the own profile is part of the game";
    EXPECT_EQ(Shown("TopBar/Features/Invite"), top()->CachedFeature() == 0);
    EXPECT_EQ(Shown("TopBar/Features/MoreGames"), top()->CachedFeature() == 1);
    EXPECT_EQ(Shown("TopBar/Features/SignIn"), top()->CachedFeature() == 2);
    EXPECT_TRUE(Shown("TopBar/Settings")) << "the settings page is part of the game";
    EXPECT_TRUE(Shown("TopBar/Coins")) << "the balance itself shows";
    EXPECT_TRUE(Shown("TopBar/Coins/Shop")) << "the shop is part of the game";
    // Said once per run, whichever test came first.
    EXPECT_FALSE(log.Contains("[MainUI] The Statistics item stays hidden"));
    EXPECT_LE(log.Count("[MainUI] The top bar's Shop button stays hidden"), 1u);
}

TEST_F(MainUITest, TheClosingScreensPickTheHighlightedItem) {
    RegisterStandInScreens();
    StartApp();
    EXPECT_EQ(IconGroup(M::Main), E_SkinGroup::primary) << "the first dashboard is Main's";
    EXPECT_EQ(bottom()->ItemOf(M::Main).label->skinGroup, E_SkinGroup::primary);
    struct Case {
        N beneath;
        M highlighted;
    };
    const Case cases[] = {
        {N::ClubOverview, M::Club},    {N::Profile, M::Statistics},
        {N::Leaderboards, M::Ranking}, {N::DailyChallenge, M::DailyChallenge},
        {N::Settings, M::None},  // the highlight stays as it was
    };
    for (const Case& c : cases) {
        // Each case starts from no open screens and no selection, so a highlight left by the
        // previous row cannot pass for a result. The Shop is then opened over the screen under
        // test and closed again; that close makes the menu choose by the screen now on top, for
        // example Statistics for Profile. Settings has no item, so the None set here must survive.
        ScreensManager::Instance->CloseAllScreens();
        bottom()->SelectMenuItem(M::None);
        ScreensManager::Instance->ShowScreen(c.beneath);
        ScreensManager::Instance->ShowScreen(N::Shop);
        ScreensManager::Instance->CloseCurrentScreen();
        EXPECT_EQ(bottom()->SelectedMenuItem(), c.highlighted) << ScreenNameText(c.beneath);
        for (int i = 1; i <= 5; ++i) {
            const auto item = static_cast<M>(i);
            // When the expected item is None no index matches, so all five icons have to be
            // grayscale.
            EXPECT_EQ(IconGroup(item), item == c.highlighted ? E_SkinGroup::primary : E_SkinGroup::grayscale)
                << ScreenNameText(c.beneath) << " item " << i;
        }
    }
    // Here the closed screen is the only one, so nothing lies beneath it to choose by.
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(N::Profile);
    ScreensManager::Instance->CloseCurrentScreen();
    EXPECT_EQ(bottom()->SelectedMenuItem(), M::Main) << "the last close returns to the dashboard";
}

TEST_F(MainUITest, AnIntroductionEndsByItsTarget) {
    RegisterStandInScreens();
    StartApp();
    SetStep(5);
    // The step is set before the dashboard mode is requested, and the clubs introduction is
    // expected within the three frames that follow.
    MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Dashboard);
    app().RunFrames(3);
    ASSERT_TRUE(OverlayShows(S::clubsIntro));
    EXPECT_TRUE(
        bottom()->horizontalLayoutGroup->gameObject()->GetComponent<UIElementHighlighter>()->IsHighlighted());
    EXPECT_FALSE(bottom()->ItemOf(M::Main).button->interactable()) << "only the Club item takes the tap";
    // The tap goes to the highlighted item itself, not to the overlay's own button. It has to do
    // two things at once: complete the introduction and open the club page.
    ASSERT_TRUE(app().Click(ItemObject(M::Club)));
    app().RunFrames(2);
    // Needed before the checks below, because the list of open screens is compared exactly and the
    // pop-up would be an extra entry in it.
    CloseTheClubPagesNoInternetPopUp();
    EXPECT_TRUE(tutorial()->IsCompleted(TutorialSO::kClubsId));
    EXPECT_FALSE(overlay()->IsScreenOpen());
    EXPECT_EQ(ScreensManager::Instance->OpenScreens(), std::vector{N::ClubJoinCreate})
        << "a player without a club";
    EXPECT_FALSE(
        bottom()->horizontalLayoutGroup->gameObject()->GetComponent<UIElementHighlighter>()->IsHighlighted());
    // The lock on the other four items must be lifted when the introduction ends, or the player
    // could not leave by the menu.
    for (M item : {M::Main, M::Statistics, M::DailyChallenge, M::Ranking})
        EXPECT_TRUE(bottom()->ItemOf(item).button->interactable()) << static_cast<int>(item);

    // The remove-ads introduction over a board, ended by the shop button.
    tutorial()->currentTutorialStep = 2;
    // Main closes the club page, so the new game starts from the dashboard and the list checked at
    // the end holds only the game and the shop.
    ASSERT_TRUE(app().Click(ItemObject(M::Main)));
    StartNewGame();
    app().RunFrames(3);
    ASSERT_TRUE(OverlayShows(S::RemoveAds));
    EXPECT_TRUE(top()->shopButtonHighlighter->IsHighlighted());
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Coins/Shop")));
    app().RunFrames(2);
    EXPECT_TRUE(tutorial()->IsCompleted(TutorialSO::kRemoveAdsId));
    // The list runs from the bottom screen to the top one: the shop opens over the game and does
    // not replace it.
    EXPECT_EQ(ScreensManager::Instance->OpenScreens(), (std::vector{N::Game, N::Shop}));
    EXPECT_FALSE(top()->shopButtonHighlighter->IsHighlighted());
}

TEST_F(MainUITest, TheOverlayKeepsTheBackKeyAndNeverStaysStuck) {
    StartApp();
    OpenOverlayWith(S::RemoveAds);
    app().PressBack();
    app().RunFrames(2);
    EXPECT_TRUE(overlay()->IsScreenOpen()) << "the back key never closes the overlay";
    ASSERT_TRUE(app().Click(overlay()->underlayObject));
    EXPECT_TRUE(overlay()->IsScreenOpen()) << "with an introduction the underlay only blocks taps";
    // This closes the overlay without its button or its target, so the highlight has to be undone
    // by the closing itself.
    ScreensManager::Instance->CloseCurrentScreen();
    EXPECT_FALSE(top()->shopButtonHighlighter->IsHighlighted()) << "no target stays lifted";

    // With no introduction there is no view and no button, and the back key does not close the
    // overlay, so the underlay is the way out.
    OpenOverlayWith(S::none);
    EXPECT_TRUE(overlay()->underlayObject->activeInHierarchy());
    for (auto& view : overlay()->views) {
        // A view may have no object; such entries are skipped.
        if (view.object) {
            EXPECT_FALSE(view.object->activeInHierarchy());
        }
    }
    ASSERT_TRUE(app().Click(overlay()->underlayObject));
    EXPECT_FALSE(overlay()->IsScreenOpen()) << "nothing to show: a tap lets the player go";
}

TEST_F(MainUITest, TheIntroductionTextCarriesTheSkinsDarkTextColour) {
    StartApp();
    // The skin is switched at the end of each pass, while the overlay is closed, so the second
    // pass opens it under the other skin and a colour fixed at the first opening would fail.
    for (int pass = 0; pass < 2; ++pass) {
        const platform::Color color = DataManager::GameSkin()->GetSkinColor(E_SkinGroup::text_primary_dark);
        // Each channel runs from 0 to 1 and becomes two upper-case hex digits: 0.2 gives 51,
        // written 33, and 1 gives FF. Alpha is left out.
        const std::string hex =
            fmt::format("<b><color=#{:02X}{:02X}{:02X}>Daily Challenge</color></b>",
                        std::lround(color.r * 255), std::lround(color.g * 255), std::lround(color.b * 255));
        OpenOverlayWith(S::dailyChallenge);
        const std::string text = overlay()->View(S::dailyChallenge).textDescription->text();
        EXPECT_NE(text.find(hex), std::string::npos) << text;
        // A leftover "{style" would mean that the placeholder reached the player unreplaced.
        EXPECT_EQ(text.find("{style"), std::string::npos) << text;
        ScreensManager::Instance->CloseCurrentScreen();
        DataManager::Settings()->SwitchSkins();
    }
}

TEST_F(MainUITest, TheBalanceFollowsASpendAndAReward) {
    StartApp();
    UserInventorySO* inventory = DataManager::UserInventory();
    const auto label = [this] { return top()->_coinsValueLabel->text(); };
    EXPECT_EQ(label(), Notation::SpacedNumber(1000)) << "a new player's balance, before any change";
    inventory->SetCoinsValue(1500);
    app().Advance(2);
    EXPECT_EQ(label(), Notation::SpacedNumber(1500));
    // With no hints left, the next one has to be paid for in coins. The price is not written here:
    // the test asks only that the balance fell below 1500 and that the label agrees with the
    // inventory.
    inventory->SetHintsValue(0);
    inventory->ConsumeHint();
    app().Advance(2);
    EXPECT_EQ(label(), Notation::SpacedNumber(inventory->Coins())) << "a hint bought with coins";
    EXPECT_LT(inventory->Coins(), 1500);
    inventory->ModifyCoinsValue(250, true);
    app().Advance(2);
    EXPECT_EQ(label(), Notation::SpacedNumber(inventory->Coins())) << "a reward";
}

// The balance stays clear of the coin icon and inside its pill at any length, and clear of the shop button
// while that shows.
TEST_F(MainUITest, TheBalanceKeepsClearOfTheCoinAndTheShopButton) {
    StartApp();
    platform::GameObject* pill = top()->_coinsGroup;
    // Corner 0 is the lower left and corner 2, used below, the upper right, so their x values are
    // the two side edges.
    const auto left = [](const platform::GameObject* p_object) {
        return p_object->rectTransform().GetWorldCorners()[0].x;
    };
    const auto right = [](const platform::GameObject* p_object) {
        return p_object->rectTransform().GetWorldCorners()[2].x;
    };
    platform::Text* value = top()->_coinsValueLabel;
    for (const bool shop : {false, true}) {
        // A four-digit and a seven-digit balance, to try a short and a long text in the same pill.
        for (const int32_t coins : {1000, 1234567}) {
            SCOPED_TRACE(::testing::Message() << coins << (shop ? " with the shop button" : ""));
            // Switched by hand, so the layout is tested both ways without moving the tutorial
            // step.
            top()->_shopButtonObject->SetActive(shop);
            DataManager::UserInventory()->SetCoinsValue(coins);
            app().Advance(2);
            const platform::GameObject* label = value->gameObject();
            const float width = right(label) - left(label);
            // Half of the label's spare width lies on each side of the text: a label 200 wide with
            // text 140 wide leaves 30. The text then starts 30 right of the label's edge, which is
            // what the coin gap is measured from. A negative value means that the text is wider
            // than its label.
            const float margin = (width - value->PreferredSize().x) / 2;  // the text is centred
            EXPECT_GE(left(label) + margin - right(pill->Find("Coin")), 20) << "a gap after the coin";
            EXPECT_GE(margin, 0) << "the text fits";
            EXPECT_LE(right(label), right(pill));
            if (shop) {
                // Stricter than the coin check: the label's whole box, not just its text, must end
                // before the shop button begins.
                EXPECT_LE(right(label), left(pill->Find("Shop")));
            }
        }
    }
}

}  // namespace
}  // namespace gridlark

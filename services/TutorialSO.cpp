/*
 * Decides which feature introduction to show, from a step counter, a list of completed ids and the
 * total of completed games. A solved board may raise the counter; CheckTutorialAvailable then
 * picks the first introduction that is due, and the matching completion method closes the overlay,
 * records the result, saves and raises an event. The daily gift is recorded in a flag of its own,
 * not in the list. The state can also be rebuilt from the number of games alone.
 */
#include "services/TutorialSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Log.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using S = E_TutorialStep;

ScreensManager* Screens() { return ScreensManager::Instance; }

// Without a screens manager, or without the overlay's screen, it counts as closed.
bool IsOverlayOpen() {
    ScreensManager* screens = Screens();
    const ScreenBase* overlay = screens ? screens->GetScreen(E_ScreenName::Tutorial) : nullptr;
    return overlay && overlay->IsScreenOpen();
}

// No screen counts as open when the stack is empty or the overlay itself is on top.
bool NoOtherScreenOpen() {
    ScreensManager* screens = Screens();
    return !screens || screens->AreAllScreensClosed() || screens->IsPlayerAtScreen(E_ScreenName::Tutorial);
}

bool IsAtGameScreen() { return Screens() && Screens()->IsPlayerAtScreen(E_ScreenName::Game); }

// The screens an introduction leads to, with its feature's name for the log (the bombs' introduction
// leads to the board's bomb button, which every board has).
std::pair<std::string_view, std::vector<E_ScreenName>> FeatureScreens(E_TutorialStep p_step) {
    switch (p_step) {
        case S::dailyChallenge:
            return {"daily challenge", {E_ScreenName::DailyChallenge}};
        case S::RemoveAds:
            return {"remove-ads", {E_ScreenName::Shop}};
        case S::dailyReward:
            return {"daily gift", {E_ScreenName::DailyGift}};
        case S::clubsIntro:
            return {"clubs", {E_ScreenName::ClubJoinCreate, E_ScreenName::ClubOverview}};
        default:
            return {"bombs", {}};
    }
}

// One missing screen fails the whole introduction, so clubs need both of theirs. The bombs' list
// is empty, so nothing can be missing and they pass.
bool HasScreensFor(E_TutorialStep p_step) {
    const auto [feature, screens] = FeatureScreens(p_step);
    const auto missing = std::find_if(screens.begin(), screens.end(),
                                      [](E_ScreenName p_screen) { return !ScreenCatalog::Find(p_screen); });
    if (missing == screens.end()) return true;
    platform::Log::WarningOnce(
        fmt::format("[Tutorial] The {} introduction is not shown: the game has no {} screen yet", feature,
                    ScreenNameText(*missing)));
    return false;
}

int32_t TotalCompletedGames() { return DataManager::UserProgress()->TotalCompletedGames(); }

}  // namespace

void TutorialSO::ResetData() {
    currentTutorialStep = 0;
    tutorialsCompletedList.clear();
    tutorialStepToShow = E_TutorialStep::none;
    dailyGiftTutoCompleted = false;
    _lightningModeTutoShown = false;
}

bool TutorialSO::IsCompleted(int32_t p_id) const {
    return std::find(tutorialsCompletedList.begin(), tutorialsCompletedList.end(), p_id) !=
           tutorialsCompletedList.end();
}

bool TutorialSO::CanShowDailyChallengeIntroduction() const {
    return currentTutorialStep == 1 && !IsCompleted(kDailyChallengeId);
}

// Step 1 passes too, where the daily challenge may also be due; CheckTutorialAvailable asks for
// that one first.
bool TutorialSO::CanShowRemoveAds() const {
    return (currentTutorialStep == 1 || currentTutorialStep == 2) && !IsCompleted(kRemoveAdsId);
}

bool TutorialSO::CanShowDailyGiftIntroduction() const {
    // The callback is tested before it is called, because calling an empty std::function throws.
    return !dailyGiftTutoCompleted && TotalCompletedGames() > 0 && IsCompleted(kDailyChallengeId) &&
           dailyRewardReady && dailyRewardReady();
}

bool TutorialSO::CanShowClubIntroduction() const {
    // Step 5 or later, so a clubs introduction not completed at step 5 is still due at step 6.
    return currentTutorialStep >= 5 && !IsCompleted(kClubsId);
}

bool TutorialSO::CanShowBombIntroduction() const {
    return currentTutorialStep == 6 && !IsCompleted(kBombsId);
}

bool TutorialSO::MustShowTutorialAtResult() const {
    return CanShowDailyChallengeIntroduction() || CanShowClubIntroduction();
}

// Games 1, 3, 4, 8 and 10 raise the counter by one, and the daily challenge introduction adds one
// between games 1 and 3: 1, 2, 3, 4, 5, 6. The total is compared by equality, so a second call for
// the same total would raise the counter twice.
void TutorialSO::IfTutorialCanProgress() {
    const int32_t total = TotalCompletedGames();
    if (total == 1 || total == 8 || total == 10) {
        ++currentTutorialStep;
    } else if (total == 3 || total == 4) {
        ++currentTutorialStep;
        // Steps 3 and 4 have no introduction to complete them, so their ids are recorded here.
        MarkTutorialAsCompleted(currentTutorialStep);
    } else {
        return;
    }
    SaveData();
    OnTutorialProgression();
    CompleteIntroductionsWithoutScreens();
}

void TutorialSO::InitCheckTutorialsCompleted() {
    const int32_t total = std::max(TotalCompletedGames(), 0);
    // These four answers depend on the counter and the list, so they are taken before either is
    // overwritten.
    const bool dailyChallengePending = CanShowDailyChallengeIntroduction();
    const bool removeAdsPending = CanShowRemoveAds();
    const bool clubsDone = IsCompleted(kClubsId);
    const bool bombsDone = IsCompleted(kBombsId);
    std::vector<int32_t> completed;
    const auto upTo = [&completed](int32_t p_last) {
        for (int32_t id = 0; id <= p_last; ++id) completed.push_back(id);
    };
    // Each branch sets the step and the ids that fit the total: 5 games give step 4 and ids 0 to
    // 4, 12 games give step 6 and ids 1 to 6.
    if (total == 0) {
        currentTutorialStep = 0;
    } else if (total == 1 && dailyChallengePending) {
        currentTutorialStep = 1;
        upTo(kResultProceedId);
    } else if (total == 1) {
        currentTutorialStep = 2;
        upTo(kDailyChallengeId);
        // The remove-ads id is left out while that introduction is due, so that the rebuild does
        // not swallow it.
        if (!removeAdsPending) completed.push_back(kRemoveAdsId);
    } else if (total <= 3) {
        currentTutorialStep = total;
        upTo(total);
    } else if (total <= 7) {
        currentTutorialStep = 4;
        upTo(4);
    } else if (total == 8) {
        currentTutorialStep = 5;
        // The step is 5 either way, but the clubs id is kept only if it was there before; from 9
        // games on it is taken as done.
        upTo(clubsDone ? kClubsId : 4);
    } else if (total == 9) {
        currentTutorialStep = 5;
        upTo(kClubsId);
    } else if (total == 10 && !bombsDone) {
        currentTutorialStep = 6;
        upTo(kClubsId);
    } else {
        currentTutorialStep = 6;
        for (int32_t id = kDailyChallengeId; id <= kBombsId; ++id) completed.push_back(id);
    }
    tutorialsCompletedList = std::move(completed);
    // Both checks read the new counter and list, so this comes after the list is moved in. A flag
    // already set makes the daily gift check false, and so stays set unless the total is 0 or the
    // daily challenge is due.
    dailyGiftTutoCompleted =
        total != 0 && !CanShowDailyChallengeIntroduction() && !CanShowDailyGiftIntroduction();
    SaveData();
}

// Games 1 and 2 both give step 2, since the daily challenge introduction is taken as done; 9 games
// give step 5 and ids 1 to 5. The ids are appended, so the list must have been emptied by the
// reset before. With 0 games the state is saved as it stands.
void TutorialSO::InitTutorialsByRecover(int32_t p_GamesCompleted) {
    if (p_GamesCompleted > 0) {
        const int32_t step = p_GamesCompleted >= 10  ? 6
                             : p_GamesCompleted >= 8 ? 5
                             : p_GamesCompleted >= 4 ? 4
                             : p_GamesCompleted == 3 ? 3
                                                     : 2;
        currentTutorialStep = step;
        for (int32_t id = kDailyChallengeId; id <= step; ++id) tutorialsCompletedList.push_back(id);
        tutorialStepToShow = E_TutorialStep::none;
        dailyGiftTutoCompleted = true;
    }
    SaveData();
}

void TutorialSO::CheckTutorialAvailable() {
    tutorialStepToShow = E_TutorialStep::none;
    if (IsOverlayOpen()) return;
    if (CanShowDailyChallengeIntroduction() && !HasScreensFor(S::dailyChallenge))
        CompleteDailyChallengeIntroductionUnseen();
    CompleteIntroductionsWithoutScreens();
    // The order of the branches is the priority, and one call chooses at most one introduction. A
    // remove-ads introduction due away from the game screen does not block those after it.
    if (CanShowDailyChallengeIntroduction()) {
        tutorialStepToShow = E_TutorialStep::dailyChallenge;
        OpenOverlay();
    } else if (CanShowRemoveAds() && IsAtGameScreen()) {
        OpenOverlay();
        tutorialStepToShow = E_TutorialStep::RemoveAds;
    } else if (CanShowDailyGiftIntroduction() && NoOtherScreenOpen() && HasScreensFor(S::dailyReward)) {
        OpenOverlay();
        tutorialStepToShow = E_TutorialStep::dailyReward;
    } else if (CanShowClubIntroduction()) {
        // Over another screen the clubs introduction is chosen without its overlay.
        if (!Screens() || Screens()->AreAllScreensClosed()) OpenOverlay();
        tutorialStepToShow = E_TutorialStep::clubsIntro;
    } else if (CanShowBombIntroduction() && Screens() && !Screens()->AreAllScreensClosed()) {
        tutorialStepToShow = E_TutorialStep::bombIntro;
        if (IsAtGameScreen()) OpenOverlay();
    }
}

// An introduction whose feature has no screen in the game yet is completed unseen, as its target's tap
// would complete it, so that nothing waits for it (the result's buttons, the board's start message): the
// remove-ads and clubs introductions as soon as they are due, the daily challenge's where it would show,
// on the dashboard, since its completion moves the counter on, and the interstitial after the first board
// would come with it. The daily gift's introduction holds nothing back: it waits for its screen.
void TutorialSO::CompleteIntroductionsWithoutScreens() {
    if (CanShowRemoveAds() && !HasScreensFor(S::RemoveAds)) {
        MarkTutorialAsCompleted(kRemoveAdsId);
        OnRemoveAdsIntroduced();
    }
    if (CanShowClubIntroduction() && !HasScreensFor(S::clubsIntro)) {
        MarkTutorialAsCompleted(kClubsId);
        OnClubsIntroduced();
    }
}

void TutorialSO::CompleteDailyChallengeIntroductionUnseen() {
    MarkTutorialAsCompleted(kDailyChallengeId);
    ++currentTutorialStep;
    // The save inside MarkTutorialAsCompleted came before the counter rose, so the new step needs
    // its own.
    SaveData();
    OnDailyChallengeIntroduced();
}

// Adding an id twice leaves one entry. Raising the event is left to the caller.
void TutorialSO::MarkTutorialAsCompleted(int32_t p_Step) {
    tutorialStepToShow = E_TutorialStep::none;
    if (!IsCompleted(p_Step)) tutorialsCompletedList.push_back(p_Step);
    SaveData();
}

void TutorialSO::ProgressInTutorial(bool p_MarkAsCompleted) {
    ++currentTutorialStep;
    // The id is the counter's new value: from step 2 this records id 3.
    if (p_MarkAsCompleted) MarkTutorialAsCompleted(currentTutorialStep);
    SaveData();
}

void TutorialSO::DailyChallengeIntroduced() {
    // The overlay closes before the event is raised, so a screen that a listener opens is not the
    // one closed.
    CloseCurrentScreen();
    MarkTutorialAsCompleted(kDailyChallengeId);
    ++currentTutorialStep;
    SaveData();
    OnDailyChallengeIntroduced();
}

void TutorialSO::DailyRewardIntroduced() {
    CloseCurrentScreen();
    dailyGiftTutoCompleted = true;
    SaveData();
    OnDailyRewardIntroduced();
}

void TutorialSO::RemoveAdsIntroduced() {
    CloseCurrentScreen();
    MarkTutorialAsCompleted(kRemoveAdsId);
    OnRemoveAdsIntroduced();
}

void TutorialSO::ClubsIntroduced() {
    CloseCurrentScreen();
    MarkTutorialAsCompleted(kClubsId);
    OnClubsIntroduced();
}

// With false the introduction is completed and announced, but the screens stay as they are.
void TutorialSO::BombsIntroduced(bool p_WithCloseScreen) {
    if (p_WithCloseScreen) CloseCurrentScreen();
    MarkTutorialAsCompleted(kBombsId);
    OnBombsIntroduced();
}

// Sets the same flag as DailyRewardIntroduced, but closes no screen and raises no event.
void TutorialSO::MarkDailyGiftIntroductionAsCompleted() {
    dailyGiftTutoCompleted = true;
    SaveData();
}

void TutorialSO::CompleteLightningModeTuto() {
    _lightningModeTutoShown = true;
    SaveData();
}

// A target tapped while its introduction never reached the overlay (clubs over a stacked screen)
// leaves the player's own screen alone: only the overlay closes.
void TutorialSO::CloseCurrentScreen() {
    if (Screens() && Screens()->IsPlayerAtScreen(E_ScreenName::Tutorial)) Screens()->CloseCurrentScreen();
}

void TutorialSO::OpenOverlay() {
    if (Screens()) Screens()->ShowScreen(E_ScreenName::Tutorial);
}

}  // namespace gridlark

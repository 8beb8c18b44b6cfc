#pragma once
// The feature-introduction tutorial's progress: a step counter from 0 to 6 raised by won games, which
// the menus, the top bar, the ads and the action bar compare against; the introductions completed so
// far; and the one introduction chosen to show now, in the tutorial overlay.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

enum class E_TutorialStep : int32_t {
    none = 0,
    dailyChallenge = 1,
    dailyReward = 2,
    RemoveAds = 3,
    clubsIntro = 4,
    bombIntro = 5
};

class TutorialSO final : public platform::DataAsset, public IDataContainer {
  public:
    // Ids of the completed list (its own numbers, not E_TutorialStep).
    static constexpr int32_t kResultProceedId = 0;
    static constexpr int32_t kDailyChallengeId = 1;
    static constexpr int32_t kRemoveAdsId = 2;
    static constexpr int32_t kClubsId = 5;
    static constexpr int32_t kBombsId = 6;

    static inline platform::Event<> OnTutorialProgression;
    static inline platform::Event<> OnDailyChallengeIntroduced;
    static inline platform::Event<> OnDailyRewardIntroduced;
    static inline platform::Event<> OnRemoveAdsIntroduced;
    static inline platform::Event<> OnClubsIntroduced;
    static inline platform::Event<> OnBombsIntroduced;

    GRIDLARK_SERIALIZABLE(TutorialSO)
    void Fields(auto& v) {
        v("currentTutorialStep", currentTutorialStep);
        v("tutorialsCompletedList", tutorialsCompletedList);
        v("tutorialStepToShow", tutorialStepToShow);
        v("dailyGiftTutoCompleted", dailyGiftTutoCompleted);
        v("_lightningModeTutoShown", _lightningModeTutoShown);
    }
    void ResetData() override;

    bool CanShowDailyChallengeIntroduction() const;
    bool CanShowRemoveAds() const;
    bool CanShowDailyGiftIntroduction() const;
    bool CanShowClubIntroduction() const;
    bool CanShowBombIntroduction() const;
    bool MustShowTutorialAtResult() const;
    bool IsClubsUnlocked() const { return currentTutorialStep > 4; }
    bool LightningModeTutoShown() const { return _lightningModeTutoShown; }
    bool IsCompleted(int32_t p_id) const;

    // After a solved board, once the total of completed games counts it.
    void IfTutorialCanProgress();
    // Rebuilds the counter and the completed list from the total of completed games.
    void InitCheckTutorialsCompleted();
    // After an account recovery reset the store: the state of a player with that many games won.
    void InitTutorialsByRecover(int32_t p_GamesCompleted);
    // Chooses the introduction to show and opens the tutorial overlay for it where it may show.
    void CheckTutorialAvailable();
    void MarkTutorialAsCompleted(int32_t p_Step);
    void ProgressInTutorial(bool p_MarkAsCompleted);

    // Completions: each closes the current screen (the overlay) where the introduction was shown in it.
    void DailyChallengeIntroduced();
    void DailyRewardIntroduced();
    void RemoveAdsIntroduced();
    void ClubsIntroduced();
    void BombsIntroduced(bool p_WithCloseScreen = true);
    void MarkDailyGiftIntroductionAsCompleted();
    void CompleteLightningModeTuto();

    // Whether today's daily gift waits, handed in by the game's composition (no gift without it).
    std::function<bool()> dailyRewardReady;

    int32_t currentTutorialStep = 0;
    std::vector<int32_t> tutorialsCompletedList;
    E_TutorialStep tutorialStepToShow = E_TutorialStep::none;
    bool dailyGiftTutoCompleted = false;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    void CompleteIntroductionsWithoutScreens();
    void CompleteDailyChallengeIntroductionUnseen();
    static void CloseCurrentScreen();
    static void OpenOverlay();

    bool _lightningModeTutoShown = false;
};

}  // namespace gridlark

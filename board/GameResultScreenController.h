#pragma once
// The screen after every solved board: a celebration, then the finished game revealed row by row
// (difficulty, earned experience, time with its top-share tag, score), the chapter's progress bar with
// its coin reward (collected once, or doubled by a rewarded video), a motivational message and the
// buttons that lead on. Every figure comes from the result the engine recorded.
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SnapshotGroup;
class Text;
}  // namespace platform

class DailyStreakCounterResult;
class DailyStreakCounterResultSO;
class LevelFeedbackManager;
class ParticlesManager;
class ResultTimerTopTag;
class SidebarEventsManager;

class GameResultScreenController final : public ScreenBase {
  public:
    // The column's design height: the tallest column (four statistics rows and the chapter card)
    // above the button rows.
    static constexpr float DESIGN_HEIGHT = 2000;
    static constexpr float STATS_GROUP_BASE_HEIGHT = 420;
    static constexpr float STAT_ELEMENT_HEIGHT = 140;
    static constexpr float BAR_PROGRESS_REWARD_TOTAL_WIDTH = 850;
    // Where the gift rests at the right end of the chapter card, inside it.
    static constexpr float GIFT_BOX_REST_X = 380;
    static constexpr const char* TWEEN_ID = "ResultScreenAnimation";

    // One row of the statistics: it fades in while its label and value slide to the middle.
    struct StatRow {
        platform::CanvasGroup* group = nullptr;
        platform::RectTransform* label = nullptr;
        platform::RectTransform* value = nullptr;
        platform::Text* text = nullptr;
        platform::RectTransform* badge = nullptr;  // the high-score or best-time badge, if any
    };

    // Set in the scene.
    platform::RectTransform* screenRectTransform = nullptr;  // the 1920-unit design, scaled to fit
    platform::SnapshotGroup* _designPicture = nullptr;       // the design while it closes
    platform::GameObject* _resultScreenGroup = nullptr;
    platform::GameObject* _dailyStreakCounterGroup = nullptr;
    DailyStreakCounterResult* _dailyStreakCounterResult = nullptr;
    DailyStreakCounterResultSO* _dailyStreakCounterResultSO = nullptr;
    SidebarEventsManager* _sidebarEvents = nullptr;
    LevelFeedbackManager* levelFeedbackManager = nullptr;
    ResultTimerTopTag* _resultTimerTopTag = nullptr;
    std::vector<platform::CanvasGroup*> sunraysCanvasGroupList;
    std::vector<platform::RectTransform*> garlandsRectTransformList;
    platform::RectTransform* challengeMedalRectTransform = nullptr;
    ParticlesManager* confettiParticles = nullptr;
    platform::CanvasGroup* goodJobCanvasGroup = nullptr;
    platform::RectTransform* goodJobRectTransform = nullptr;
    platform::Text* screenMessageLabel = nullptr;
    platform::CanvasGroup* experienceSunCanvasGroup = nullptr;
    platform::RectTransform* experienceSunRectTransform = nullptr;
    platform::Text* experienceLabel = nullptr;
    platform::RectTransform* _statsGroupRectTransform = nullptr;
    StatRow difficultyRow, experienceRow, timeRow, scoreRow;
    platform::GameObject* gamesCompletedGroup = nullptr;
    platform::CanvasGroup* gamesCompletedCanvasGroup = nullptr;
    platform::RectTransform* gamesCompleteRectTransform = nullptr;
    platform::Text* rewardCounterLabel = nullptr;
    platform::CanvasGroup* rewardBarCanvasGroup = nullptr;
    platform::RectTransform* rewardBarRectTransform = nullptr;
    platform::CanvasGroup* giftBoxCanvasGroup = nullptr;
    platform::RectTransform* giftBoxRectTransform = nullptr;
    platform::RectTransform* giftTopRectTransform = nullptr;
    platform::CanvasGroup* rewardCoinsCanvasGroup = nullptr;
    platform::RectTransform* rewardCoinsRectTransform = nullptr;
    platform::Text* rewardCoinsValueLabel = nullptr;
    platform::Text* coinsValueLabel = nullptr;
    platform::RectTransform* coinsIconRectTransform = nullptr;
    platform::GameObject* shopButtonObject = nullptr;  // beside the coins
    platform::CanvasGroup* motivationalMessageCG = nullptr;
    platform::Text* motivationalMessageText = nullptr;
    platform::CanvasGroup* buttonsCanvasGroup = nullptr;
    platform::RectTransform* buttonsRectTransform = nullptr;
    platform::CanvasGroup* mainButtonCanvasGroup = nullptr;
    platform::GameObject* newGameGroup = nullptr;
    platform::GameObject* collectRewardGroup = nullptr;
    platform::GameObject* collectDoubleRewardGroup = nullptr;
    platform::GameObject* continueChallengeGroup = nullptr;
    platform::GameObject* continueRoadmapGroup = nullptr;
    platform::GameObject* continueWinStreakGroup = nullptr;
    platform::GameObject* proceedButtonGroup = nullptr;
    platform::GameObject* mainButtonGroup = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;
    void ForceResultScreenBehaviour();
    bool HasFinishedAnimFlow() const { return _hasFinishedAnimFlow; }
    bool IsRevealRunning() const { return _resultScreenAnimHandle.IsRunning(); }

    void NewGameButton();
    void CollectButton();
    void ButtonCollectDouble();
    void ContinueChallengeButton();
    void ButtonContinueRoadmap();
    void ButtonContinueWinStreak();
    void MainButton();
    void ShopButton();
    void ProceedButton();
    void UpdateCoinsHandle(int32_t p_Coins);

  private:
    void SetUpElements();
    // The coins shown first: the player's balance less a chapter reward that a collect button will show.
    void SetUpCoins();
    void ResetRow(StatRow& p_row, bool p_shown);
    void ChooseButtonGroup();
    void ChooseTypeGroup();
    // An event's continue group while its event runs and the game has the event's screen; else a new game.
    platform::GameObject* EventGroupOr(bool p_eventRuns, E_ScreenName p_screen,
                                       platform::GameObject* p_group);
    // Both collect buttons stop taking taps (true) or take them again.
    void LockCollectButtons(bool p_locked);
    void RunCollectSequence();
    void FitToScreen();
    // Stacks the shown rows in the statistics card, and the chapter group and the message below it.
    void LayOutColumn();
    void RowIn(const StatRow& p_row);
    platform::Routine C_Celebration();
    platform::Routine C_Reveal();
    // After the celebration: the daily-streak part first when the day's streak was just completed.
    void AfterCelebration();
    void PlayClosing();

    int32_t _cachedCoinsValue = 0;
    float barProgressRewardSegmentWidth = 0;
    bool _hasFinishedAnimFlow = false;
    platform::RoutineHandle _resultScreenAnimHandle;
    platform::RoutineHandle _celebrationHandle;
    platform::Subscription _coinsSubscription;
};

GameResultScreenController* BuildResultScreen(platform::GameObject* p_parent);

}  // namespace gridlark

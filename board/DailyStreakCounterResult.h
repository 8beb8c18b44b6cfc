#pragma once
// The result screen's daily-streak group: shown before the reveal when the game just won counted today
// for the weekly streak. The streak number rises by one, today's flame lights and the week's bar grows;
// a day that completes the week opens a gift of coins, collected as it is or doubled by a video. Its
// button fades it out and hands back to the reveal.
#include <array>
#include <cstdint>

#include "board/DailyStreakCounterDayElement.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

class DailyStreakCounterResultSO;
class GameResultScreenController;

class DailyStreakCounterResult final : public platform::Component {
  public:
    static constexpr const char* TWEEN_ID = "DailyStreakCounter_Result";
    static constexpr float PROGRESS_BAR_SEGMENT_SIZE = DailyStreakWeekViews::kSegment;

    // Set in the scene.
    platform::GameObject* _groupObject = nullptr;
    platform::CanvasGroup* _groupCanvasGroup = nullptr;
    platform::Text* _streakValueText = nullptr;
    platform::CanvasGroup* _flameCanvasGroup = nullptr;
    platform::RectTransform* _flameGroupRectTransform = nullptr;
    platform::CanvasGroup* _streakValueTextCanvasGroup = nullptr;
    platform::RectTransform* _streakValueTextRectTransform = nullptr;
    platform::CanvasGroup* _streakTextCanvasGroup = nullptr;
    platform::RectTransform* _streakTextRectTransform = nullptr;
    platform::CanvasGroup* _progressGroupCanvasGroup = nullptr;
    platform::RectTransform* _progressBarRectTransform = nullptr;
    platform::CanvasGroup* _progressBarCanvasGroup = nullptr;
    std::array<DailyStreakCounterDayElement*, 7> _daysList{};
    platform::Text* _rewardCoinsValueLabel = nullptr;
    platform::CanvasGroup* _rewardCoinsCanvasGroup = nullptr;
    platform::RectTransform* _rewardCoinsRectTransform = nullptr;
    platform::CanvasGroup* _giftBoxCanvasGroup = nullptr;
    platform::RectTransform* _giftBoxRectTransform = nullptr;
    platform::RectTransform* _giftTopRectTransform = nullptr;
    platform::RectTransform* _shopCoinsIconRectTransform = nullptr;
    platform::CanvasGroup* _buttonsGroupCanvasGroup = nullptr;
    platform::RectTransform* _buttonsGroupRectTransform = nullptr;
    platform::GameObject* _continueGameButtonObject = nullptr;
    platform::GameObject* _collectRewardButtonObject = nullptr;
    platform::GameObject* _collectRewardDoubleButtonObject = nullptr;
    GameResultScreenController* _gameResultScreen = nullptr;
    DailyStreakCounterResultSO* _dailyStreakResult = nullptr;

    // Resets and fills the group and runs its animation.
    void ShowGroup();
    void Button_Continue();
    void Button_CollectRewardSingle();
    void Button_CollectRewardDouble();
    // Animated in full and waiting for one of its buttons.
    bool IsWaitingForContinue() const { return _isWaiting; }
    int32_t CompletedDaysAmount() const { return _completedDaysAmount; }
    int32_t CompletedDayIndex() const { return _completedDayIndex; }
    void OnDisable() override;

  private:
    void ResetGroup();
    void FillGroup();
    platform::Routine C_Animate();
    // The coins fly to the counter, the buttons fade and the group hides.
    void RunCollect();
    void HideAnim();

    int32_t _completedDaysAmount = 0;
    int32_t _completedDayIndex = -1;
    bool _isWaiting = false;
    bool _isCollected = false;
    platform::RoutineHandle _animHandle;
};

// Builds the group under the result screen's object that shows it.
DailyStreakCounterResult* BuildDailyStreakCounterResult(platform::GameObject* p_group,
                                                        GameResultScreenController* p_screen);

}  // namespace gridlark

#pragma once
// The result screen's daily-streak part: shown before the reveal when the game just won completed
// today's day of the weekly streak; its continue button fades it out and hands back to the reveal. The
// week's flames and its reward arrive with the weekly streak.
#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform

class GameResultScreenController;

class DailyStreakCounterResult final : public platform::Component {
  public:
    static constexpr const char* TWEEN_ID = "DailyStreakCounter_Result";

    // Set in the scene.
    platform::GameObject* _groupObject = nullptr;
    platform::CanvasGroup* _groupCanvasGroup = nullptr;
    platform::Text* _streakValueText = nullptr;
    platform::GameObject* _continueGameButtonObject = nullptr;
    GameResultScreenController* _gameResultScreen = nullptr;

    // Resets and fills the part and fades it in.
    void ShowGroup();
    void Button_Continue();
    // Shown in full and waiting for its continue button.
    bool IsWaitingForContinue() const;
};

// Builds the part under the result screen's group that shows it.
DailyStreakCounterResult* BuildDailyStreakCounterResult(platform::GameObject* p_group,
                                                        GameResultScreenController* p_screen);

}  // namespace gridlark

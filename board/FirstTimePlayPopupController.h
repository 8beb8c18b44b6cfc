#pragma once
// The question a new player gets at the first tap on New Game: learn the game in the how-to-play lesson,
// or go on to the new-game menu. Either answer is stored, and so is any opening of the lesson, so the
// question never comes back.
#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class GameObject;
}

class FirstTimePlayPopupController final : public ScreenBase {
  public:
    // No board ever started or won, and neither an answer nor the lesson seen.
    static bool IsDue();
    // The player needs the question no more.
    static void MarkAnswered();

    void ButtonLearnToPlay();
    void ButtonPlayedBefore();
};

FirstTimePlayPopupController* BuildFirstTimePlayPopup(platform::GameObject* p_parent);

}  // namespace gridlark

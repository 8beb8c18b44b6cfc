/*
 * Each look is a component that reads the shared SudokuGameSO and writes its own view in
 * UpdateData, while the manager decides which look is visible and refreshed. The pointers start
 * null and are filled in from outside, which has to happen before the first UpdateGroup or mistake
 * event.
 */
#pragma once
// The mistakes box of the info bar in its three looks (plain text, a heart with the mistakes left,
// three hearts), chosen by an experiment.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SudokuGameSO;

class BoardInfoMistakesControl final : public platform::Component {
  public:
    platform::Text* _mistakesLabel = nullptr;
    SudokuGameSO* _gameData = nullptr;
    void UpdateData();
};

class BoardInfoMistakesHeartsCounter final : public platform::Component {
  public:
    // Places for _groupPivot: x is 0 while the timer is on and 95 while it is off.
    static constexpr platform::Vector2 AlignLeftPos{-95, 0}, AlignCenterPos{0, 0}, AlignRightPos{95, 0};
    platform::Text* _mistakesLabel = nullptr;
    platform::RectTransform* _groupPivot = nullptr;
    SudokuGameSO* _gameData = nullptr;
    void UpdateData();
};

class BoardInfoMistakesThreeHearts final : public platform::Component {
  public:
    static constexpr platform::Vector2 AlignLeftPos{-55, 0}, AlignCenterPos{0, 0}, AlignRightPos{55, 0};
    // Index order is the order of loss: the last heart goes out first, the one at index 0 last.
    std::array<platform::GameObject*, 3> _heartsList{};
    platform::RectTransform* _groupPivot = nullptr;
    SudokuGameSO* _gameData = nullptr;
    void UpdateData();
};

class BoardInfoMistakesManager final : public platform::Component {
  public:
    platform::GameObject* _controlGroup = nullptr;
    BoardInfoMistakesControl* _mistakesControl = nullptr;
    platform::GameObject* _heartsCounterGroup = nullptr;
    BoardInfoMistakesHeartsCounter* _mistakesHeartsCounter = nullptr;
    platform::GameObject* _threeHeartsGroup = nullptr;
    BoardInfoMistakesThreeHearts* _mistakesThreeHearts = nullptr;

    void Awake() override;
    // Shows the look for the current variant and refreshes it; Awake does not call it.
    void UpdateGroup();

  private:
    void UpdateChosenLook();
};

}  // namespace gridlark

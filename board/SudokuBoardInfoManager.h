#pragma once
// The bar above the board: the puzzle's label, the experience earned, the mistakes, and the game timer
// with its play and pause control; it lays these out by which are shown and follows the display
// settings live.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class BoardInfoMistakesManager;
class BoardInfoScore;
class BoardInfoSudokuStreak;

class SudokuBoardInfoManager final : public platform::Component {
  public:
    // Set in the scene.
    BoardInfoSudokuStreak* _sudokuStreakManager = nullptr;
    BoardInfoScore* _scoreManager = nullptr;
    platform::GameObject* _difficultyGroup = nullptr;
    platform::Text* _difficultyLabel = nullptr;
    platform::GameObject* _experienceGroup = nullptr;
    platform::RectTransform* _experienceGroupRect = nullptr;
    platform::Text* _experienceText = nullptr;
    platform::RectTransform* _bonusExperienceTooltip = nullptr;
    platform::Text* _bonusExperienceLabel = nullptr;
    platform::GameObject* _mistakesGroup = nullptr;
    platform::RectTransform* _mistakesGroupRect = nullptr;
    BoardInfoMistakesManager* _mistakesManager = nullptr;
    platform::GameObject* _timerGroup = nullptr;
    platform::GameObject* _timerTextGroup = nullptr;
    platform::Text* _timerText = nullptr;
    platform::RectTransform* _timerTextRect = nullptr;
    platform::GameObject* _playPauseGroup = nullptr;
    platform::GameObject* _timerPlayIcon = nullptr;
    platform::GameObject* _timerPauseIcon = nullptr;
    platform::GameObject* _boardPlayButton = nullptr;
    platform::CanvasGroup* _boardPlayCanvasGroup = nullptr;

    void Awake() override;

    void InitData();
    void ShowBonusTimer();
    void ShowTimer(bool p_state);
    void AlignElementsUpdate();
    void PlayPauseButton();

  private:
    void UpdateLabel();
    void UpdateMistakesVisibility();
    void GamePauseHandle(bool p_paused);
    bool IsMistakesBoxShown() const;

    float _currentPoints = 0;
};

}  // namespace gridlark

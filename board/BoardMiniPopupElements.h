#pragma once
// The small labels that rise from a board square that earned something: experience, score, combo. A
// label is taken from its pool, placed above the square, fades in while it rises, holds, fades out and
// gives itself back; a label given back is clean (no routine, no tween, transparent) for its next show.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class BoardMiniPopupElement : public platform::Component {
  public:
    static constexpr float kRise = 50;
    static constexpr double kFadeInTime = 0.5, kHoldTime = 1, kFadeOutTime = 0.25;

    // Set in the scene.
    platform::RectTransform* _pivot = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    // Set by the pool: gives this label back.
    std::function<void(BoardMiniPopupElement*)> _pool;
    // Set per show.
    platform::Vector2 _spawnPosition;

    platform::RectTransform* PopupRectTransform() const { return _pivot; }
    bool IsShowing() const { return _showHandle.IsRunning(); }

    void Awake() override;
    // Stops the show and leaves the label transparent at its spawn point; the pool calls it on return.
    void ResetPopup();

  protected:
    void Play(platform::Routine p_show);
    // Transparent at the spawn point.
    void Place(platform::Vector2 p_spawn);
    // Moves the label inside its board over its whole rise and clear of the other labels showing there
    // (those of every kind share the board); where no clear spot is left, the labels in its way go.
    void PlaceOnBoard();
    // Fades in while rising, both at once.
    void Rise();
    // Holds the risen label, fades it out and gives it back.
    platform::Routine C_HoldAndReturn();

  private:
    platform::RoutineHandle _showHandle;
    std::string _tweenId;
};

class BoardMiniPopupExperienceElement final : public BoardMiniPopupElement {
  public:
    void ShowPopup(platform::Vector2 p_spawn);

  private:
    platform::Routine C_Show(platform::Vector2 p_spawn);
};

class BoardMiniPopupScoreElement final : public BoardMiniPopupElement {
  public:
    static constexpr float kFontSize = 46, kMinFontSize = 24;

    // Set in the scene.
    platform::Text* _scoreText = nullptr;

    void ShowPopup(platform::Vector2 p_spawn, int32_t p_score);

  private:
    platform::Routine C_Show(platform::Vector2 p_spawn, int32_t p_score);
};

class BoardMiniPopupComboElement final : public BoardMiniPopupElement {
  public:
    static constexpr float kTextPadding = 44;

    // Set in the scene: the text and the pill around it, sized to the text.
    platform::Text* _comboText = nullptr;
    platform::RectTransform* _textContainer = nullptr;

    void ShowPopup(platform::Vector2 p_spawn, int32_t p_combo);

  private:
    platform::Routine C_Show(platform::Vector2 p_spawn, int32_t p_combo);
    void FitContainerToText();
};

}  // namespace gridlark

/*
 * Runs the life of a rising label as one routine per show: place it transparent, find it a clear
 * spot, start the rise, hold, fade and hand it back. The shared steps live in the base class and
 * each kind adds its own text work between them. _spawnPosition links the steps: Place sets it,
 * PlaceOnBoard may move it, and Rise and the other labels' searches read it.
 */
#include "board/BoardMiniPopupElements.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "board/MiniPopupPlacement.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Routine;
using platform::Vector2;
using platform::Wait;

// One id per instance, so killing a label's tweens leaves the other labels' tweens running.
void BoardMiniPopupElement::Awake() { _tweenId = fmt::format("BoardMiniPopup_{}", GetInstanceID()); }

void BoardMiniPopupElement::ResetPopup() {
    // The routine stops before the tweens, so it cannot start a new fade after they are killed;
    // Place then undoes what they changed.
    _showHandle.Kill();
    platform::Tweens::Current().Kill(_tweenId);
    Place(_spawnPosition);
}

void BoardMiniPopupElement::Play(Routine p_show) { _showHandle.Start(this, std::move(p_show)); }

void BoardMiniPopupElement::Place(Vector2 p_spawn) {
    _spawnPosition = p_spawn;
    _canvasGroup->SetAlpha(0);
    _pivot->SetAnchoredPosition(p_spawn);
}

void BoardMiniPopupElement::PlaceOnBoard() {
    const platform::GameObject* board = _pivot->gameObject()->parent();
    if (!board) return;
    const Vector2 boardSize = board->rectTransform().rect().size();
    const Vector2 size = _pivot->sizeDelta();
    // The labels of every kind share the board: each one still showing keeps what its rise covers.
    std::vector<BoardMiniPopupElement*> others;
    // Runs parallel to others: taken[i] is the area of others[i].
    std::vector<platform::Rect> taken;
    for (size_t i = 0; i < board->childCount(); ++i) {
        const platform::GameObject* sibling = board->GetChild(i);
        auto* other = sibling->activeSelf() ? sibling->GetComponent<BoardMiniPopupElement>() : nullptr;
        // A label counts from the start of its routine, even while still transparent.
        if (!other || other == this || !other->IsShowing()) continue;
        others.push_back(other);
        taken.push_back(
            MiniPopupPlacement::Footprint(other->_spawnPosition, other->_pivot->sizeDelta(), kRise));
    }
    std::optional<Vector2> spot = MiniPopupPlacement::FreeSpot(_spawnPosition, size, boardSize, kRise, taken);
    if (!spot) {
        // A crowded board: the labels in the way make room, so no two ever cover each other.
        spot = MiniPopupPlacement::InsideBoard(_spawnPosition, size, boardSize, kRise);
        const platform::Rect mine = MiniPopupPlacement::Footprint(*spot, size, kRise);
        for (size_t i = 0; i < others.size(); ++i)
            if (MiniPopupPlacement::Overlap(mine, taken[i]) && others[i]->_pool) others[i]->_pool(others[i]);
    }
    _spawnPosition = *spot;
    _pivot->SetAnchoredPosition(*spot);
}

void BoardMiniPopupElement::Rise() {
    platform::tween::Fade(_canvasGroup, 1, kFadeInTime).SetEase(Ease::OutQuad).SetId(_tweenId);
    // From a spawn at y 200 the label settles at 250; OutBack carries it slightly past that first.
    platform::tween::MoveY(*_pivot, _spawnPosition.y + kRise, kFadeInTime)
        .SetEase(Ease::OutBack)
        .SetId(_tweenId);
}

Routine BoardMiniPopupElement::C_HoldAndReturn() {
    // Rise does not wait for its tweens, so this second includes the 0.5 of fading in: about half
    // a second at rest, then 0.25 of fading out.
    co_await Wait::Seconds(kHoldTime);
    platform::tween::Fade(_canvasGroup, 0, kFadeOutTime).SetEase(Ease::OutQuad).SetId(_tweenId);
    co_await Wait::Seconds(kFadeOutTime);
    // Has to be the last step: the pool resets the label, which kills this very routine.
    if (_pool) _pool(this);
}

void BoardMiniPopupExperienceElement::ShowPopup(Vector2 p_spawn) { Play(C_Show(p_spawn)); }

Routine BoardMiniPopupExperienceElement::C_Show(Vector2 p_spawn) {
    Place(p_spawn);
    PlaceOnBoard();
    Rise();
    co_await C_HoldAndReturn();
}

void BoardMiniPopupScoreElement::ShowPopup(Vector2 p_spawn, int32_t p_score) {
    Play(C_Show(p_spawn, p_score));
}

Routine BoardMiniPopupScoreElement::C_Show(Vector2 p_spawn, int32_t p_score) {
    Place(p_spawn);
    PlaceOnBoard();
    _scoreText->SetText("+ " + Notation::SpacedNumber(p_score));
    // Fitted to its box once; a rising label keeps its size.
    _scoreText->SetAutoSize(true, kMinFontSize, kFontSize);
    Rise();
    // Gives the text a frame to work out its fitted size, which is then fixed with fitting turned
    // off.
    co_await Wait::Frames(1);
    _scoreText->SetFontSize(_scoreText->usedFontSize());
    _scoreText->SetAutoSize(false);
    co_await C_HoldAndReturn();
}

void BoardMiniPopupComboElement::ShowPopup(Vector2 p_spawn, int32_t p_combo) {
    Play(C_Show(p_spawn, p_combo));
}

Routine BoardMiniPopupComboElement::C_Show(Vector2 p_spawn, int32_t p_combo) {
    Place(p_spawn);
    std::string text = LocalizationManager::GetKeyValue("combo_value");
    if (const size_t at = text.find("{amount}"); at != std::string::npos)
        text.replace(at, 8, std::to_string(p_combo));
    _comboText->SetText(text);
    // Before PlaceOnBoard, which reads the pivot's size to find a spot; the label stays
    // transparent through the wait.
    FitContainerToText();
    co_await Wait::Frames(2);
    PlaceOnBoard();
    Rise();
    co_await C_HoldAndReturn();
}

void BoardMiniPopupComboElement::FitContainerToText() {
    const Vector2 size = _textContainer->sizeDelta();
    // A text 156 wide gives a pill 200 wide; the height is kept.
    _textContainer->SetSizeDelta({_comboText->renderedSize().x + kTextPadding, size.y});
    _pivot->SetSizeDelta(_textContainer->sizeDelta());
}

}  // namespace gridlark

#include "board/BoardMiniPopupElements.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Routine;
using platform::Vector2;
using platform::Wait;

void BoardMiniPopupElement::Awake() { _tweenId = fmt::format("BoardMiniPopup_{}", GetInstanceID()); }

void BoardMiniPopupElement::ResetPopup() {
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

void BoardMiniPopupElement::KeepInsideScreen() {
    const platform::Canvas* root = platform::Canvas::RootOf(gameObject());
    const platform::GameObject* parent = _pivot->gameObject()->parent();
    if (!root || !parent) return;
    const auto screen = root->rectTransform().GetWorldCorners();
    const auto label = _pivot->GetWorldCorners();
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const float overLeft = screen[0].x - label[0].x, overRight = label[2].x - screen[2].x;
    const float offset = overLeft > 0 ? overLeft : (overRight > 0 ? -overRight : 0);
    if (offset == 0) return;
    const platform::RectTransform& space = parent->rectTransform();
    const Vector2 world = _pivot->position();
    const Vector2 from = space.InverseTransformPoint(world);
    const Vector2 to = space.InverseTransformPoint({world.x + offset, world.y});
    const Vector2 at = _pivot->anchoredPosition();
    _pivot->SetAnchoredPosition({at.x + to.x - from.x, at.y + to.y - from.y});
}

void BoardMiniPopupElement::Rise() {
    platform::tween::Fade(_canvasGroup, 1, kFadeInTime).SetEase(Ease::OutQuad).SetId(_tweenId);
    platform::tween::MoveY(*_pivot, _spawnPosition.y + kRise, kFadeInTime)
        .SetEase(Ease::OutBack)
        .SetId(_tweenId);
}

Routine BoardMiniPopupElement::C_HoldAndReturn() {
    co_await Wait::Seconds(kHoldTime);
    platform::tween::Fade(_canvasGroup, 0, kFadeOutTime).SetEase(Ease::OutQuad).SetId(_tweenId);
    co_await Wait::Seconds(kFadeOutTime);
    if (_pool) _pool(this);
}

void BoardMiniPopupExperienceElement::ShowPopup(Vector2 p_spawn) { Play(C_Show(p_spawn)); }

Routine BoardMiniPopupExperienceElement::C_Show(Vector2 p_spawn) {
    Place(p_spawn);
    KeepInsideScreen();
    Rise();
    co_await C_HoldAndReturn();
}

void BoardMiniPopupScoreElement::ShowPopup(Vector2 p_spawn, int32_t p_score) {
    Play(C_Show(p_spawn, p_score));
}

Routine BoardMiniPopupScoreElement::C_Show(Vector2 p_spawn, int32_t p_score) {
    Place(p_spawn);
    KeepInsideScreen();
    _scoreText->SetText("+ " + Notation::SpacedNumber(p_score));
    // Fitted to its box once; a rising label keeps its size.
    _scoreText->SetAutoSize(true, kMinFontSize, kFontSize);
    Rise();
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
    FitContainerToText();
    co_await Wait::Frames(2);
    KeepInsideScreen();
    Rise();
    co_await C_HoldAndReturn();
}

void BoardMiniPopupComboElement::FitContainerToText() {
    const Vector2 size = _textContainer->sizeDelta();
    _textContainer->SetSizeDelta({_comboText->renderedSize().x + kTextPadding, size.y});
    _pivot->SetSizeDelta(_textContainer->sizeDelta());
}

}  // namespace gridlark

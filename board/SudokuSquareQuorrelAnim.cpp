/*
 * Plays the completion effect as a routine that changes shapes in steps while tweens handle scale,
 * opacity and text colour. InitSquare is the common starting point: it runs on waking, when the
 * cell is bound and at the head of each run. Without a pivot the effect is switched off, and the
 * text skin is optional.
 */
#include "board/SudokuSquareQuorrelAnim.h"

#include <fmt/format.h>

#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Wait;

void SudokuSquareQuorrelAnim::Awake() {
    _animId = fmt::format("square_quorrel_{}", GetInstanceID());
    InitSquare();
}

void SudokuSquareQuorrelAnim::InitSquare() {
    if (!_pivotRectTransform) return;
    // InitSquare is public and can be called before Awake has made the id, hence the check for an
    // empty one.
    if (!_animId.empty()) platform::Tweens::Current().Kill(_animId);
    _pivotRectTransform->SetLocalScale({0.5f, 0.5f});
    _pivotRectTransform->gameObject()->SetActive(false);
    _canvasGroup->SetAlpha(0);
    if (_textSkin) _textSkin->ForceChangeColor(E_SkinGroup::board_text);
    for (platform::GameObject* shape : Shapes()) shape->SetActive(false);
}

void SudokuSquareQuorrelAnim::Animate(E_SkinGroup p_InitialSkinGroup) {
    if (!_pivotRectTransform) return;
    _animHandler.Start(this, C_Animate(p_InitialSkinGroup), platform::StartMode::Ignore);
}

std::array<platform::GameObject*, 5> SudokuSquareQuorrelAnim::Shapes() const {
    return {_circleObject, _boxRoundedObject_36, _boxRoundedObject_24, _boxRoundedObject_12, _boxObject};
}

void SudokuSquareQuorrelAnim::Swap(platform::GameObject* p_from, platform::GameObject* p_to) {
    p_from->SetActive(false);
    p_to->SetActive(true);
}

platform::Routine SudokuSquareQuorrelAnim::C_Animate(E_SkinGroup p_InitialSkinGroup) {
    InitSquare();
    _pivotRectTransform->gameObject()->SetActive(true);
    platform::tween::Scale(*_pivotRectTransform, 1, 0.4).SetId(_animId);
    platform::tween::Fade(_canvasGroup, 1, 0.4).SetId(_animId);
    if (_textSkin) _textSkin->FadeColor(E_SkinGroup::text_secondary, 0.4f);
    // The circle squares its corners step by step into the box, and rounds them again on the way out.
    const auto shapes = Shapes();
    shapes.front()->SetActive(true);
    for (size_t i = 1; i < shapes.size(); ++i) {
        // The steps take 0.25 + 3 x 0.05 = 0.4 s, so the box is reached just as the scale and fade
        // tweens end.
        co_await Wait::Seconds(i == 1 ? 0.25 : 0.05);
        Swap(shapes[i - 1], shapes[i]);
    }
    co_await Wait::Seconds(0.4);
    platform::tween::Scale(*_pivotRectTransform, 0.25f, 0.25).SetId(_animId);
    platform::tween::Fade(_canvasGroup, 0, 0.25).SetId(_animId);
    if (_textSkin) _textSkin->FadeColor(p_InitialSkinGroup, 0.2f);
    // Here the swap comes before the wait, so the corners start to round at once. The waits add up
    // to 3 x 0.05 + 0.1 = 0.25 s, the length of the closing tweens, and the pivot is switched off
    // only when they are done.
    for (size_t i = shapes.size() - 1; i > 0; --i) {
        Swap(shapes[i], shapes[i - 1]);
        co_await Wait::Seconds(i == 1 ? 0.1 : 0.05);
    }
    _pivotRectTransform->gameObject()->SetActive(false);
}

}  // namespace gridlark

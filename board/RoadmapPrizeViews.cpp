/*
 * Works out where a prize starts and plays its way to the middle. PlaceAt must come before
 * C_Entrance, which moves the group from wherever it stands and leaves the buttons hidden for the
 * caller to bring in.
 */
#include "board/RoadmapPrizeViews.h"

#include "foundation/MasterCanvasManager.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;

void BlockRoadmapInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

void RoadmapPrizeViews::PlaceAt(platform::Vector2 p_world) const {
    groupRT->SetAnchoredPosition(mainGroupRT->InverseTransformPoint(p_world));
}

platform::Routine RoadmapPrizeViews::C_Entrance(float p_startScale, std::string p_tweenId) const {
    underlayCG->SetAlpha(0);
    groupCG->SetAlpha(1);
    groupRT->SetLocalScale({p_startScale, p_startScale});
    sunrayCG->SetAlpha(0);
    buttonsCG->SetAlpha(0);
    buttonsCG->SetInteractable(false);
    buttonsCG->SetBlocksRaycasts(false);
    // Ends tweens left from an earlier run under the same id, which would fight the new ones.
    platform::Tweens::Current().Kill(p_tweenId);
    platform::tween::Fade(underlayCG, 1, 1).SetEase(Ease::OutQuad).SetId(p_tweenId);
    co_await Wait::Seconds(0.4);
    platform::tween::Scale(*groupRT, 2.0f, 0.5).SetEase(Ease::OutBack).SetId(p_tweenId);
    platform::tween::MoveX(*groupRT, 0, 1).SetEase(Ease::OutBack).SetId(p_tweenId);
    platform::tween::MoveY(*groupRT, 0, 1).SetEase(Ease::OutBack).SetId(p_tweenId);
    co_await Wait::Seconds(0.5);
    // The move began at 0.4 s and takes 1 s, so it ends with this shrink at 1.4 s; the routine
    // ends at 1.9 s.
    platform::tween::Scale(*groupRT, 1.0f, 0.5).SetEase(Ease::OutBack).SetId(p_tweenId);
    co_await Wait::Seconds(0.5);
    platform::tween::Fade(sunrayCG, 1, 0.5).SetId(p_tweenId);
    co_await Wait::Seconds(0.5);
}

}  // namespace gridlark

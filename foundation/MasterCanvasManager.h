#pragma once
// The root canvas of the whole interface: switches all touch input off and on (for a flow, or for a
// fixed time), flies reward icons to the top bar and shows the fade-up notice. Its anchors are the usual
// start and end points of flying icons.
#include "engine/E_ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace platform
class FadeUpTextManager;
class FlyingItemsManager;

class MasterCanvasManager final : public platform::Component {
  public:
    static inline MasterCanvasManager* Instance = nullptr;
    static FadeUpTextManager* FadeUpText() { return Instance ? Instance->_fadeUpText : nullptr; }

    // Set with the scene.
    FadeUpTextManager* _fadeUpText = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::RectTransform* canvasRectTransform = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;
    platform::RectTransform* screenCenterRectTransform = nullptr;
    platform::RectTransform* coinsIconRectTransform = nullptr;
    platform::RectTransform* profileIconRectTransform = nullptr;
    FlyingItemsManager* flyingItemsManager = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // True blocks every touch on the interface until a call with false, whoever makes it.
    void BlockInteraction(bool p_state);
    // Blocks touches now and lets them through after p_time seconds, unless a flow blocked them
    // explicitly meanwhile; a later call replaces a timed block still running.
    void BlockInteractionByTime(float p_time);
    bool IsInteractionBlocked() const;

    void ShowFlyingItems(E_ItemType p_rewardType, int p_amount, platform::RectTransform* p_start,
                         platform::RectTransform* p_target, float p_delay);

  private:
    platform::Routine C_BlockByTime(float p_time);
    void SetRaycasts(bool p_on);

    platform::RoutineHandle _blockByTimeHandle;
    bool _explicitBlock = false;
};

// The master canvas with its anchors, the flying-icon layer and the fade-up notice, above which the
// screens hang. Returns the manager (its object is the canvas).
MasterCanvasManager* BuildMasterCanvas();

}  // namespace gridlark

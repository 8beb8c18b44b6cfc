#pragma once
// The root canvas of the whole interface: switches all touch input off and on (for a flow, or for a
// fixed time), flies reward icons to the top bar and shows the fade-up notice. Its anchors are the usual
// start and end points of flying icons.
#include <string>

#include "foundation/E_ItemType.h"
#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class TextContainerSizeFitter;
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

// A root canvas of the game: the reference portrait, never wider than a tablet held upright; a wider or
// square window shows it centred at the largest size that fits, the sides in the skin's background.
platform::Canvas* BuildPortraitCanvas(const std::string& p_name);

// The master canvas with its anchors, the flying-icon layer and the fade-up notice, above which the
// screens hang. Returns the manager (its object is the canvas).
MasterCanvasManager* BuildMasterCanvas();

// A layer drawn above the screens, at the given order of the "UI" sorting layer (flying icons, notices).
platform::GameObject* BuildTopLayer(platform::GameObject* p_parent, const std::string& p_name, int p_order);
// A rounded pill with a one-line label ("Label") across it; the fitter keeps the pill as wide as the text
// and the side margins.
platform::TextContainerSizeFitter* BuildLabelPill(platform::GameObject* p_parent, const std::string& p_name,
                                                  E_SkinGroup p_face, E_SkinGroup p_text, float p_leftMargin,
                                                  float p_rightMargin);

}  // namespace gridlark

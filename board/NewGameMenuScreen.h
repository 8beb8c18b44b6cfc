#pragma once
// What the two new-game menus share: a column of difficulty buttons that grows out from under the menu's
// own new-game button, over a dimming underlay whose tap cancels, and the hide animation. The menus'
// buttons call the new-game buttons' handlers.
#include "foundation/ScreenBase.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"

namespace gridlark {

class MultiTargetButtonConfigs;
class NewGameButtonsManager;

class NewGameMenuScreen : public ScreenBase {
  public:
    static constexpr const char* SHOW_HIDE_TWEEN_ID = "ShowHideNewGameScreenAnim";

    // Set in the scene.
    platform::CanvasGroup* _underlayCanvasGroup = nullptr;
    MultiTargetButtonConfigs* _underlayButtonConfigs = nullptr;
    platform::CanvasGroup* _newGameMenuCanvasGroup = nullptr;
    platform::RectTransform* _buttonsGroupRectTransform = nullptr;
    platform::RectTransform* _newGameButtonRectTransform = nullptr;
    // Holds the menu's new-game button and the column; it places and scales the whole menu.
    platform::RectTransform* _menuAnchorRectTransform = nullptr;
    NewGameButtonsManager* _newGameButtons = nullptr;

  protected:
    static bool SavedGameInProgress();
    void SetColumnHeight(float p_height);
    // The underlay fades in and the column grows from collapsed to its open height.
    void Unroll(float p_collapsed, float p_height);
    // The menu lets touches through, its underlay rests through its cool-down (a second tap on it would
    // close the screen beneath), the column folds up, the underlay fades out and the screen goes.
    void PlayHide(float p_collapsed);
};

}  // namespace gridlark

/*
 * Shows a tab's state through its caption, sprite, skin colours, marker and canvas group. The
 * scene's pointers must be set before the first call.
 */
#include "foundation/ScreenTabController.h"

#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gridlark {

void ScreenTabController::SetData(const std::string& p_caption, bool p_selected) {
    _tabText->SetText(p_caption);
    SetAsSelected(p_selected);
}

// Changes this tab alone: whoever selects it must also unselect the previous one.
void ScreenTabController::SetAsSelected(bool p_selected) {
    _tabImage->SetSprite(p_selected ? _selectedSprite : _unselectedSprite);
    _tabSkinModifier->ChangeColor(p_selected ? E_SkinGroup::tab_selected : E_SkinGroup::tab_unselected);
    _textSkinModifier->ChangeColor(p_selected ? E_SkinGroup::text_primary_dark : E_SkinGroup::grayscale_dark);
}

// Leaves the sprite and skin colours as they are, so a tab can be selected and closed to touches.
void ScreenTabController::AllowInteraction(bool p_on) {
    _tabCanvasGroup->SetInteractable(p_on);
    _tabCanvasGroup->SetBlocksRaycasts(p_on);
}

void ScreenTabController::ShowMarker(bool p_on) { _markerObject->SetActive(p_on); }

}  // namespace gridlark

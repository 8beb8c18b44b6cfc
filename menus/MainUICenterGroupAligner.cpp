/*
 * Fits the height of the main-button group to one or two buttons when the centre is enabled, with
 * the optional vertical layout switched on just for that.
 */
#include "menus/MainUICenterGroupAligner.h"

#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutGroup.h"

namespace gridlark {

void MainUICenterGroupAligner::OnEnable() { _align.Start(this, C_Align(), platform::StartMode::Replace); }

platform::Routine MainUICenterGroupAligner::C_Align() {
    if (verticalLayout) verticalLayout->SetEnabled(true);
    const bool saved = DataManager::SudokuSavedData()->IsSavedGameInProgress();
    platform::RectTransform& group = *mainButtonsGroupRectTransform;
    group.SetSizeDelta({group.sizeDelta().x, saved ? kTwoButtonsHeight : kOneButtonHeight});
    // The layout stays on for a frame to take in the new height before it is switched off.
    co_await platform::Wait::Frames(1);
    if (verticalLayout) verticalLayout->SetEnabled(false);
}

}  // namespace gridlark

/*
 * Passes a pop-up's close request on to the screens manager, doing nothing while there is none.
 */
#include "foundation/CloseScreenHelper.h"

#include "foundation/ScreensManager.h"

namespace gridlark {

void CloseScreenHelper::CloseCurrentScreen() {
    if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
}

}  // namespace gridlark

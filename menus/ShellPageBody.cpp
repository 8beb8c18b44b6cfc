/*
 * Moves the body's lower edge to the bottom menu's current height, or to zero in game mode or
 * without a groups manager.
 */
#include "menus/ShellPageBody.h"

#include "menus/MainUIGroupsManager.h"
#include "platform/core/RectTransform.h"

namespace gridlark {

float ShellPageBody::BottomRoom() {
    const MainUIGroupsManager* groups = MainUIGroupsManager::Instance;
    if (!groups || groups->GroupMode() == E_UIGroupMode::Game) return 0;
    return groups->BottomMenuHeight();
}

void ShellPageBody::SetAxis(int p_axis) {
    if (p_axis != 1) return;
    platform::RectTransform& body = rectTransform();
    const float bottom = BottomRoom();
    // Writes only on a real change and leaves the left offset alone.
    if (body.offsetMin().y != bottom) body.SetOffsetMin({body.offsetMin().x, bottom});
}

}  // namespace gridlark

#pragma once
// Builders of the main UI's two bars: the top bar and the bottom menu, each on its own canvas, which the
// screen stack places among the screens.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class MainUIBottomGroupManager;
class MainUITopGroupManager;

MainUITopGroupManager* BuildTopBar(platform::GameObject* p_parent);
MainUIBottomGroupManager* BuildBottomMenu(platform::GameObject* p_parent);

}  // namespace gridlark

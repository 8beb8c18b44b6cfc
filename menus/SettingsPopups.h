#pragma once
// The two pop-ups the settings page shows over itself, outside the screen stack: the confirmation
// before unlinking a platform account and the note that a game past the mistake limit stays unlimited.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class SettingsScreenController;

void BuildSettingsPopups(SettingsScreenController& p_screen, platform::GameObject* p_parent);

}  // namespace gridlark

/*
 * Builds the settings page's two pop-ups under the given parent, wires their buttons and hands
 * them to the screen controller, which keeps the pointers and opens them later.
 */
#include "menus/SettingsPopups.h"

#include "menus/AccountCard.h"
#include "menus/SettingsScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace gridlark {

using namespace platform;

void BuildSettingsPopups(SettingsScreenController& p_screen, GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    SettingsScreenController* screen = &p_screen;

    // The message is kept in _revokePopupMessage because AskToRevoke writes the provider's name
    // into it before each showing.
    const AccountCard revoke =
        AccountCard::Build(p_parent, "RevokePopup", "link_off", "settings_unlink_title", "");
    auto* revokePopup = revoke.frame.root->AddComponent<ScreenBase>();
    revoke.Finish(*revokePopup, E_ScreenName::None);
    // The handlers hold a plain pointer to the controller, so it has to outlive these buttons.
    revoke.AddButton("Decline", "no", false, -200, 370)->onClick.AddListener([screen] {
        screen->ButtonDeclineRevoke();
    });
    revoke.AddButton("Confirm", "settings_unlink_confirm", true, 200, 370)->onClick.AddListener([screen] {
        screen->ButtonRevokeAccount();
    });
    p_screen._revokePopup = revokePopup;
    p_screen._revokePopupMessage = revoke.message;

    const AccountCard blocked =
        AccountCard::Build(p_parent, "MistakesBlockedPopup", "favorite", "settings_mistakes_blocked_title",
                           "settings_mistakes_blocked_message", {900, 900});
    auto* blockedPopup = blocked.frame.root->AddComponent<ScreenBase>();
    blocked.Finish(*blockedPopup, E_ScreenName::None);
    // Closes the pop-up directly: unlike the unlink question, this note does not lock the back
    // button, so there is nothing to restore.
    blocked.AddButton("Close", "ok", true, 0, 500)->onClick.AddListener([blockedPopup] {
        blockedPopup->ShowScreen(false);
    });
    p_screen.mistakesBlockedPopup = blockedPopup;
}

}  // namespace gridlark

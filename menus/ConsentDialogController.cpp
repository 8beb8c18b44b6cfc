/*
 * Holds the start of the game behind one accept button. BuildConsentDialog puts the component on
 * the card's root, wires three buttons to it and returns it, so the caller can set
 * _loadingSceneManager. Two buttons open a page and change nothing here; accepting stores the
 * consent, closes the dialog and then hands control to _loadingSceneManager, in that order.
 */
#include "menus/ConsentDialogController.h"

#include "foundation/DataManager.h"
#include "menus/AccountCard.h"
#include "menus/PrivacyOptionsScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

// Above the loading scene's logo and bar.
constexpr int kSortingOrder = 100;

}  // namespace

void ConsentDialogController::TermsOfServiceButton() { OpenPage("termsOfService"); }
void ConsentDialogController::PrivacyPolicyButton() { OpenPage("privacyPolicy"); }

void ConsentDialogController::AcceptAndPlayButton() {
    // A second tap that arrives once the dialog is closed ends here, so the consent is not stored
    // twice and the loading is not started twice.
    if (!IsScreenOpen()) return;
    DataManager::UserData()->SetConsentData(false);
    platform::Log::Info("[ConsentDialog] The player accepted the terms and the privacy policy");
    ShowScreen(false);
    // Calling an empty std::function throws, so a dialog without a starter just closes.
    if (_loadingSceneManager) _loadingSceneManager();
}

ConsentDialogController* BuildConsentDialog(platform::GameObject* p_parent) {
    platform::SceneManager::WakeBatch batch;
    const AccountCard card =
        AccountCard::Build(p_parent, "ConsentDialog", "verified_user", "consent_dialog_title",
                           "consent_dialog_message", {900, 1100}, 420);
    card.frame.root->GetComponent<platform::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* dialog = card.frame.root->AddComponent<ConsentDialogController>();
    card.Finish(*dialog, E_ScreenName::None);
    card.AddButton("Terms", "settings_terms_of_service", false, -200, 390, 230)
        ->onClick.AddListener([dialog] { dialog->TermsOfServiceButton(); });
    card.AddButton("Privacy", "consent_dialog_privacy_policy", false, 200, 390, 230)
        ->onClick.AddListener([dialog] { dialog->PrivacyPolicyButton(); });
    card.AddButton("AcceptAndPlay", "consent_dialog_accept", true, 0, 760, 60)->onClick.AddListener([dialog] {
        dialog->AcceptAndPlayButton();
    });
    return dialog;
}

}  // namespace gridlark

/*
 * Switches a rewarded-ad button between its loader and its active look by polling for an ad in a
 * routine. Each round shows the loader, waits for an ad, and either activates the button or
 * reports that no video is available and requests one. What follows a failed round depends on the
 * optional notice and on _keepChecking. The builder makes both looks and wires them to the
 * component, and the owner then starts the check.
 */
#include "services/ButtonStatusAd.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"

namespace gridlark {

void ButtonStatusAd::InitButtonStatus() {
    if (_activeGroup) _activeGroup->SetActive(false);
    if (_loaderGroup) _loaderGroup->SetActive(false);
}

void ButtonStatusAd::CheckButtonStatus() {
    // Replace restarts the polling from zero, so two checks never switch the same looks against
    // each other.
    _buttonStatusHandle.Start(this, C_CheckButtonStatus(), platform::StartMode::Replace);
}

// The two groups are always set to opposite states, and clicks are allowed only together with the
// active look.
void ButtonStatusAd::ShowActive(bool p_active) {
    if (_activeGroup) _activeGroup->SetActive(p_active);
    if (_loaderGroup) _loaderGroup->SetActive(!p_active);
    if (_button) _button->SetInteractable(p_active);
}

platform::Routine ButtonStatusAd::C_CheckButtonStatus() {
    while (true) {
        ShowActive(false);
        _retryCount = 0;
        while (!DataManager::Ads()->IsRewardedAdAvailable() && _retryCount < MAX_POLLS) {
            co_await platform::Wait::Seconds(1);
            ++_retryCount;
        }
        // A count below ten means that the loop ended because an ad is available: one found after
        // four waits leaves 4 here, while ten waits leave 10 and go on to the no-video handling.
        if (_retryCount < MAX_POLLS) break;
        // With a notice the routine ends here, so polling resumes only when CheckButtonStatus is
        // called again.
        if (_noVideoNotice) {
            _noVideoNotice->SetActive(true);
            DataManager::Ads()->RequestRewardedAd();
            co_return;
        }
        ScreensManager* screens = ScreensManager::Instance;
        // Rounds repeat while no ad comes, so the queue is checked to keep a pop-up the player has
        // not closed from being stacked.
        if (screens && !screens->IsScreenAtQueue(E_ScreenName::Popup_NoVideoAvailable))
            screens->ShowScreen(E_ScreenName::Popup_NoVideoAvailable);
        DataManager::Ads()->RequestRewardedAd();
        if (!_keepChecking) {
            if (_loaderGroup) _loaderGroup->SetActive(false);
            co_return;
        }
    }
    // Reached only through the break above, that is, with an ad available.
    ShowActive(true);
}

ButtonStatusAd* BuildVideoButtonLooks(MultiTargetButton* p_video, const std::string& p_labelKey,
                                      float p_fontSize, float p_labelRight, float p_iconRight) {
    using namespace platform;
    using G = E_SkinGroup;
    GameObject* active = ui::CreateStretched(p_video->gameObject(), "Active");
    Text* label =
        boardui::KeyText(active, "Label", p_labelKey, p_fontSize, G::dialog_background_primary, true);
    ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-p_labelRight, 0});
    Image* play = boardui::Icon(active, "Video", "smart_display", 72, G::dialog_background_primary);
    ui::Place(play->gameObject(), {1, 0.5f}, {-p_iconRight, 0}, {72, 72});
    GameObject* loader = ui::CreateStretched(p_video->gameObject(), "Loader");
    boardui::Icon(loader, "Wait", "hourglass_top", 72, G::dialog_background_primary);
    p_video->targetConfigs->targetTextList = {label};
    auto* status = p_video->gameObject()->AddComponent<ButtonStatusAd>();
    status->_activeGroup = active;
    status->_loaderGroup = loader;
    status->_button = p_video;
    // The check is not running yet: the caller starts it, and may first set _noVideoNotice or turn
    // off _keepChecking.
    return status;
}

}  // namespace gridlark

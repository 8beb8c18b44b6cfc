#include "services/ButtonStatusAd.h"

#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "services/AdsManager.h"

namespace gridlark {

void ButtonStatusAd::InitButtonStatus() {
  if (_activeGroup)
    _activeGroup->SetActive(false);
  if (_loaderGroup)
    _loaderGroup->SetActive(false);
}

void ButtonStatusAd::CheckButtonStatus() {
  _buttonStatusHandle.Start(this, C_CheckButtonStatus(),
                            platform::StartMode::Replace);
}

void ButtonStatusAd::ShowActive(bool p_active) {
  if (_activeGroup)
    _activeGroup->SetActive(p_active);
  if (_loaderGroup)
    _loaderGroup->SetActive(!p_active);
  if (_button)
    _button->SetInteractable(p_active);
}

platform::Routine ButtonStatusAd::C_CheckButtonStatus() {
  while (true) {
    ShowActive(false);
    _retryCount = 0;
    while (!DataManager::Ads()->IsRewardedAdAvailable() &&
           _retryCount < MAX_POLLS) {
      co_await platform::Wait::Seconds(1);
      ++_retryCount;
    }
    if (_retryCount < MAX_POLLS)
      break;
    ScreensManager *screens = ScreensManager::Instance;
    if (screens &&
        !screens->IsScreenAtQueue(E_ScreenName::Popup_NoVideoAvailable))
      screens->ShowScreen(E_ScreenName::Popup_NoVideoAvailable);
    DataManager::Ads()->RequestRewardedAd();
  }
  ShowActive(true);
}

} // namespace gridlark

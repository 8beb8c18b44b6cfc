#pragma once
// The first start's terms dialog (where the settings ask for it): the terms of service and the privacy
// policy open in the browser, and accepting records the consent and starts the loading.
#include <functional>

#include "foundation/ScreenBase.h"

namespace gridlark {

class ConsentDialogController final : public ScreenBase {
  public:
    // Set in the scene: starts the loading scene's flow.
    std::function<void()> _loadingSceneManager;

    void TermsOfServiceButton();
    void PrivacyPolicyButton();
    void AcceptAndPlayButton();
};

ConsentDialogController* BuildConsentDialog(platform::GameObject* p_parent);

}  // namespace gridlark

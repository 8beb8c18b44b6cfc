#pragma once
// The two paid second chances of a lost game's screen, one above the other: coins (label, coin and
// price) and a rewarded video (label and play icon, or a loader while no video can be shown), with the
// no-video notice that covers them inside the card. While the screen is open the video button checks
// for a video once a second; after ten failed looks the notice shows and the check waits for its Ok.
// The banner hides while the offer is open.
#include <functional>

#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class GameObject;
}  // namespace platform

class ButtonStatusAd;
class MultiTargetButton;

class SecondChanceOffer final : public platform::Component {
  public:
    // Set by the builder.
    MultiTargetButton* coinsButton = nullptr;
    MultiTargetButton* videoButton = nullptr;
    ButtonStatusAd* videoStatus = nullptr;
    platform::GameObject* noVideoNotice = nullptr;

    // The screen opened: the notice hidden, the video check started, the banner hidden.
    void Open();
    // The screen closed: the check stopped, the banner back.
    void Close();
    // The video check again, from the start (after the notice or a video that did not pay out).
    void CheckVideo();
    // The notice's Ok: the notice goes and the check starts over.
    void DismissNotice();
    bool IsCheckingVideo() const;
    // The notice, built after the screen's other buttons so that it lies over them.
    void BuildNoVideoNotice(platform::GameObject* p_card);
};

struct SecondChanceButtonNames {
    const char* coins = "";
    const char* video = "";
};

// Builds the offer in the card, its coin button's top edge p_top below the card's top; each button's
// tap runs its action.
SecondChanceOffer* BuildSecondChanceOffer(platform::GameObject* p_card, SecondChanceButtonNames p_names,
                                          float p_top, std::function<void()> p_coinsAction,
                                          std::function<void()> p_videoAction);

}  // namespace gridlark

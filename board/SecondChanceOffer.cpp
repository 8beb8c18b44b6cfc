/*
 * Puts the two offers on the card and ties the video check, the notice and the banner to the
 * screen's opening and closing. The actions go straight into the buttons, so this component
 * handles only what is shown. Order matters: BuildSecondChanceOffer, the screen's other buttons,
 * BuildNoVideoNotice, then Open, which uses the notice and the check without testing for null.
 */
#include "board/SecondChanceOffer.h"

#include <utility>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"

namespace gridlark {

void SecondChanceOffer::Open() {
    // Close doesn't hide the notice, so one left showing from the last time goes here.
    noVideoNotice->SetActive(false);
    CheckVideo();
    DataManager::Ads()->ShowBanner(false);
}

void SecondChanceOffer::Close() {
    videoStatus->StopCheck();
    DataManager::Ads()->ShowBanner(true);
}

void SecondChanceOffer::CheckVideo() { videoStatus->CheckButtonStatus(); }

void SecondChanceOffer::DismissNotice() {
    noVideoNotice->SetActive(false);
    CheckVideo();
}

bool SecondChanceOffer::IsCheckingVideo() const { return videoStatus->IsChecking(); }

void SecondChanceOffer::BuildNoVideoNotice(platform::GameObject* p_card) {
    using namespace platform;
    using G = E_SkinGroup;
    Image* notice = boardui::SkinImage(p_card, "NoVideo", G::dialog_background_secondary, 48);
    // From a little above the coin button down to near the card's bottom: no button shows half covered.
    const float top = coinsButton->rectTransform().anchoredPosition().y + 20;
    // With the coin button at -500 the notice reaches from 480 below the card's top to 40 above
    // its bottom. It is 820 wide, 30 more on each side than the 760 wide buttons.
    ui::SetRect(notice->gameObject(), {0.5f, 0}, {0.5f, 1}, {-410, 40}, {410, top});
    // Catches taps so that they don't fall through to the buttons it covers.
    notice->SetRaycastTarget(true);
    Image* icon = boardui::Icon(notice->gameObject(), "Icon", "videocam_off", 90, G::grayscale_dark);
    ui::Place(icon->gameObject(), {0.5f, 1}, {0, -50}, {90, 90});
    Text* noVideo =
        boardui::KeyText(notice->gameObject(), "Message", "no_video_available", 44, G::dialog_message_text);
    noVideo->SetWrap(true);
    ui::Place(noVideo->gameObject(), {0.5f, 0.5f}, {0, 10}, {740, 120});
    MultiTargetButton* ok = boardui::MultiButton(notice->gameObject(), "Ok", "ok", G::primary,
                                                 G::dialog_background_primary, 50, 46);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 50}, {440, 120});
    ok->onClick.AddListener([this] { DismissNotice(); });
    noVideoNotice = notice->gameObject();
    notice->gameObject()->SetActive(false);
    // The check gets the same object that Open and DismissNotice hide, so it can show the notice
    // itself.
    videoStatus->_noVideoNotice = noVideoNotice;
}

SecondChanceOffer* BuildSecondChanceOffer(platform::GameObject* p_card, SecondChanceButtonNames p_names,
                                          float p_top, std::function<void()> p_coinsAction,
                                          std::function<void()> p_videoAction) {
    using namespace platform;
    using G = E_SkinGroup;
    auto* offer = p_card->AddComponent<SecondChanceOffer>();

    MultiTargetButton* coins =
        boardui::MultiButton(p_card, p_names.coins, "", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(coins->gameObject(), {0.5f, 1}, {0, p_top}, {760, 140});
    Text* coinsLabel = boardui::KeyText(coins->gameObject(), "Label", "second_chance", 46,
                                        G::dialog_background_primary, true);
    // The right margin of 230 keeps the label clear of the coin, whose left edge is 160 + 64 = 224
    // from the button's right edge.
    ui::SetRect(coinsLabel->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-230, 0});
    Image* coinIcon =
        boardui::Icon(coins->gameObject(), "Coin", "monetization_on", 64, G::dialog_background_primary);
    ui::Place(coinIcon->gameObject(), {1, 0.5f}, {-160, 0}, {64, 64});
    Text* price =
        boardui::SkinText(coins->gameObject(), "Price", "100", 46, G::dialog_background_primary, true);
    ui::Place(price->gameObject(), {1, 0.5f}, {-40, 0}, {110, 80});
    coins->targetConfigs->targetTextList = {coinsLabel, price};
    coins->onClick.AddListener(std::move(p_coinsAction));
    offer->coinsButton = coins;

    MultiTargetButton* video =
        boardui::MultiButton(p_card, p_names.video, "", G::success, G::dialog_background_primary, 50, 46);
    // 170 is the coin button's height of 140 and a gap of 30: a p_top of -500 puts this one at
    // -670.
    ui::Place(video->gameObject(), {0.5f, 1}, {0, p_top - 170}, {760, 140});
    video->onClick.AddListener(std::move(p_videoAction));
    offer->videoButton = video;
    offer->videoStatus = BuildVideoButtonLooks(video, "second_chance", 46, 150, 70);
    return offer;
}

}  // namespace gridlark

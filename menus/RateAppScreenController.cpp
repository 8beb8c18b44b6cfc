/*
 * Asks the player for a star rating and chooses what follows from it. Each opening fades the popup
 * in and clears the previous choice; tapping a star stores its index and swaps the inactive rate
 * button for the working one. Rating closes the popup, then leads one to four stars to a thank-you
 * popup and five stars to the Android review. Leaving by the corner button or the back key takes a
 * separate path that tells AskForReviewManager about the dismissal.
 */
#include "menus/RateAppScreenController.h"

#include "foundation/BoardUi.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "menus/ShopUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/AskForReviewManager.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr const char* kEmptyStar = "star_border";
constexpr const char* kFilledStar = "star";
constexpr G kEmptyStarColor = G::grayscale;
constexpr G kFilledStarColor = G::text_shop_offer;

// The shape and the colour change together. The colour is set as a skin group through the image's
// skin modifier, not as a fixed colour.
void SetStar(Image* p_star, bool p_filled) {
    p_star->SetSprite(SpriteRegistry::Shared().Icon(p_filled ? kFilledStar : kEmptyStar));
    boardui::SkinOf(p_star)->ChangeColor(p_filled ? kFilledStarColor : kEmptyStarColor);
}

}  // namespace

void RateAppScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) InitScreen();
}

void RateAppScreenController::InitScreen() {
    // Both groups are set to transparent before the fades start, because an earlier opening left
    // them fully visible.
    underlayCanvasGroup->SetAlpha(0);
    popUpCanvasGroup->SetAlpha(0);
    tween::Fade(underlayCanvasGroup, 1, 0.3).SetId("[RateApp underlayCanvasGroup]");
    tween::Fade(popUpCanvasGroup, 1, 0.3).SetId("[RateApp popUpCanvasGroup]");
    // -1 means no star chosen. The working button stays hidden until StarButton stores a real
    // index, so RateAppButton is not reached from it with -1.
    _cachedSelectedRate = -1;
    buttonActiveObject->SetActive(false);
    buttonInactiveObject->SetActive(true);
    for (Image* star : starsImageList) SetStar(star, false);
}

// Redraws the whole row, so a lower second choice also empties stars: index 2 fills stars 0 to 2
// and clears 3 and 4.
void RateAppScreenController::StarButton(int32_t p_starIndex) {
    for (size_t i = 0; i < starsImageList.size(); ++i)
        SetStar(starsImageList[i], static_cast<int32_t>(i) <= p_starIndex);
    buttonActiveObject->SetActive(true);
    buttonInactiveObject->SetActive(false);
    _cachedSelectedRate = p_starIndex;
}

void RateAppScreenController::RateAppButton() {
    AskForReviewManager* review = AskForReviewManager::Instance;
    if (review) review->SetAskForReviewViewed();
    // The popup closes before anything else opens; called later, this would close the thank-you
    // popup instead.
    ScreensManager::Instance->CloseCurrentScreen();
    // The index counts from zero, so 0 to 3 are one to four stars and 4 is five stars. Without a
    // review manager a five-star rating just closes the popup.
    if (_cachedSelectedRate >= 0 && _cachedSelectedRate <= 3)
        ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_RateAppThankYou);
    else if (review)
        review->ShowAndroidReview();
}

void RateAppScreenController::CloseRateAppScreen() {
    if (AskForReviewManager* review = AskForReviewManager::Instance) review->CloseAskForReviewAction();
    ScreensManager::Instance->CloseCurrentScreen();
}

ScreenBase* BuildRateAppScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "RateAppScreen", {880, 860});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<RateAppScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::RateApp;
    // The back key takes the same path as the corner button, so the review manager hears of either
    // dismissal.
    screen->OnBackButtonClose = [screen] { screen->CloseRateAppScreen(); };
    // InitScreen sets the alpha of both groups without a null check, so they must be added before
    // the screen is first shown.
    screen->underlayCanvasGroup = frame.underlay->gameObject()->AddComponent<CanvasGroup>();
    screen->popUpCanvasGroup = card->AddComponent<CanvasGroup>();
    boardui::MessagePopupHead(card, {.badgeColor = G::primary,
                                     .glyph = "thumb_up",
                                     .badgeTop = -50,
                                     .badgeSize = 150,
                                     .iconSize = 96,
                                     .titleKey = "rate_app_title",
                                     .titleTop = -220,
                                     .titleFontSize = 58,
                                     .titleHeight = 90,
                                     .messageKey = "rate_app_message",
                                     .messageTop = -310,
                                     .messageWidth = 760,
                                     .messageHeight = 110});
    shopui::CornerCloseButton(card, [screen] { screen->CloseRateAppScreen(); });
    for (int i = 0; i < 5; ++i) {
        Image* star = boardui::Icon(card, "Star" + std::to_string(i), kEmptyStar, 120, kEmptyStarColor);
        // Centres the row on the middle star: offsets run -280, -140, 0, 140 and 280, with gaps of
        // 20 between stars 120 wide.
        ui::Place(star->gameObject(), {0.5f, 1}, {(i - 2) * 140.0f, -480}, {120, 120});
        // The star picture is itself the tap area of its button, so it has to receive raycasts.
        star->SetRaycastTarget(true);
        auto* button = star->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(star);
        button->onClick.AddListener([screen, i] { screen->StarButton(i); });
        screen->starsImageList[i] = star;
    }
    MultiTargetButton* rate = boardui::MultiButton(card, "Rate", "rate_app_button", G::primary,
                                                   G::dialog_background_primary, 50, 48);
    ui::Place(rate->gameObject(), {0.5f, 0}, {0, 50}, {520, 130});
    rate->onClick.AddListener([screen] { screen->RateAppButton(); });
    screen->buttonActiveObject = rate->gameObject();
    // A lookalike with the same place and size as the working button but no click listener.
    // InitScreen and StarButton switch the two so that one of them shows at a time.
    Image* inactive = boardui::SkinImage(card, "RateInactive", G::grayscale_light, 50);
    ui::Place(inactive->gameObject(), {0.5f, 0}, {0, 50}, {520, 130});
    Text* inactiveLabel =
        boardui::KeyText(inactive->gameObject(), "Label", "rate_app_button", 48, G::grayscale_dark, true);
    inactiveLabel->rectTransform().Stretch();
    screen->buttonInactiveObject = inactive->gameObject();
    return screen;
}

}  // namespace gridlark

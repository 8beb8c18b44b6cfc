/*
 * Builds and runs the dialog for a finished month. The builder wires the widgets, InitScreenData
 * fills them for one month and keeps the date, ShowScreen plays the trophy's entrance, and
 * ThankYouButton hands the kept date to the trophies view. InitScreenData has to run before the
 * dialog is used, as the builder leaves the message empty and sets no date.
 */
#include "events/MonthChallengeCompletedScreenController.h"

#include <string>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/IMonthTrophiesView.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
namespace tween = platform::tween;

namespace {

// Every "{name}" placeholder of the text replaced by plain text.
std::string ReplacePlaceholder(std::string p_text, std::string_view p_placeholder, std::string_view p_value) {
    // The search resumes behind the inserted value, so a value that contains the placeholder
    // itself cannot loop for ever.
    for (size_t at = p_text.find(p_placeholder); at != std::string::npos;
         at = p_text.find(p_placeholder, at + p_value.size()))
        p_text.replace(at, p_placeholder.size(), p_value);
    return p_text;
}

}  // namespace

void MonthChallengeCompletedScreenController::InitScreenData(platform::DateTime p_MonthDate) {
    std::string message = LocalizationManager::GetKeyValue("daily_challenge_month_completed");
    // The style marks become rich-text tags, which set part of the translated sentence in bold and
    // in the skin's colour. A translation without a placeholder passes through unchanged.
    message = ReplacePlaceholder(message, "{style_open}",
                                 "<b><color=#" + boardui::SkinColorHex(E_SkinGroup::text_primary_dark) + ">");
    message = ReplacePlaceholder(message, "{style_close}", "</color></b>");
    message =
        ReplacePlaceholder(message, "{month}", LocalizationManager::GetMonthName(p_MonthDate.Month(), false));
    message = ReplacePlaceholder(message, "{year}", std::to_string(p_MonthDate.Year()));
    screenMessageLabel->SetText(message);
    trophyImage->SetSprite(DataManager::GameLocalDatabase()->GetTrophySprite(p_MonthDate.Month()));
    _monthDate = p_MonthDate;
}

void MonthChallengeCompletedScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return;
    // The start state is set again on each opening, because the tweens wait 0.3 seconds and the
    // trophy would otherwise stand there finished until they begin.
    trophyRectTransform->SetLocalScale({0.8f, 0.8f});
    trophyImage->SetColor({1, 1, 1, 0});
    // OutBack runs past its target and settles back, which gives the scale a small bounce. The
    // scale ends 0.9 seconds after opening, the fade after 1.3.
    tween::Scale(*trophyRectTransform, 1.0f, 0.6).SetDelay(0.3).SetEase(Ease::OutBack).SetId(TWEEN_ID);
    tween::Color(trophyImage, {1, 1, 1, 1}, 1).SetDelay(0.3).SetEase(Ease::OutBack).SetId(TWEEN_ID);
}

void MonthChallengeCompletedScreenController::ThankYouButton() {
    ScreensManager* screens = ScreensManager::Instance;
    // Closes this dialog, which leaves the calendar as the current screen for the second close
    // below.
    screens->CloseCurrentScreen();
    // The trophies view lives on the profile screen; without it the calendar stays.
    if (!ScreenCatalog::Find(E_ScreenName::TrophiesAwards)) return;
    screens->CloseCurrentScreen();
    screens->ShowScreen(E_ScreenName::TrophiesAwards);
    // The date goes in before the animation starts, so that it plays for the finished month. With
    // no view found, the trophies screen just opens.
    if (IMonthTrophiesView* trophies = IMonthTrophiesView::Find(screens)) {
        trophies->ForceTrophiesDate(_monthDate);
        trophies->PlayMonthCompletedAnimation();
    }
}

MonthChallengeCompletedScreenController* BuildMonthChallengeCompletedScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Held until the function returns, so it ends only after the screen's fields and the button's
    // listener are set.
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "MonthChallengeCompleted", {900, 1000});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<MonthChallengeCompletedScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::MonthChallengeCompleted;
    // This icon is only a first picture; InitScreenData replaces the sprite with the month's
    // trophy.
    screen->trophyImage = boardui::Icon(card, "Trophy", "emoji_events", 360, G::text_primary_dark);
    ui::Place(screen->trophyImage->gameObject(), {0.5f, 1}, {0, -60}, {400, 400});
    screen->trophyRectTransform = &screen->trophyImage->rectTransform();
    screen->screenMessageLabel = boardui::SkinText(card, "Message", "", 46, G::dialog_message_text);
    ui::Place(screen->screenMessageLabel->gameObject(), {0.5f, 1}, {0, -500}, {800, 200});
    screen->screenMessageLabel->SetWrap(true);
    Button* thanks =
        boardui::SkinButton(card, "ThankYou", "thank_you", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(thanks->gameObject(), {0.5f, 0}, {0, 60}, {600, 140});
    thanks->onClick.AddListener([screen] { screen->ThankYouButton(); });
    return screen;
}

}  // namespace gridlark

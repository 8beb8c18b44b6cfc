/*
 * Shows the state of one day's challenge on the dashboard and starts, resumes or reviews it when
 * pressed. UpdateVisibility decides whether the box shows and, if so, reads the day's state into
 * members that pick one of three faces. A press acts on those stored members and not on a new
 * lookup, so the box has to be refreshed after the challenge changes. The builder at the end
 * creates the box and fills in the fields these methods use.
 */
#include "menus/MainUIDailyChallengeBox.h"

#include <string>

#include "engine/SudokuGameSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyChallengeScreenController.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

// Every "{name}" of the text replaced.
std::string Replaced(std::string p_text, std::string_view p_placeholder, std::string_view p_value) {
    if (const size_t at = p_text.find(p_placeholder); at != std::string::npos)
        p_text.replace(at, p_placeholder.size(), p_value);
    return p_text;
}

}  // namespace

void MainUIDailyChallengeBox::Awake() {
    // The day is held in a member and not read from the clock at each use, so the label, the state
    // and the challenge that starts agree even if midnight passes in between.
    _dailyChallengeDate = platform::Time::Now();
    SoftCloseManager::OnAfterSoftClose.Subscribe(*this, [this] {
        _dailyChallengeDate = platform::Time::Now();
        // A hidden box takes over only the new date; the dashboard's next UpdateDashboardData
        // brings its face up to date.
        if (gameObject()->activeInHierarchy()) UpdateVisibility();
    });
}

// The same threshold as the bottom menu's DailyChallenge item; the two should change together.
bool MainUIDailyChallengeBox::CanShowDailyChallenges() {
    return DataManager::Tutorial()->currentTutorialStep > 0;
}

void MainUIDailyChallengeBox::UpdateVisibility() {
    const bool show = CanShowDailyChallenges() && ScreenCatalog::Find(E_ScreenName::DailyChallenge);
    // The group is the box's own object, so a hidden box depends on a call from outside, such as
    // the centre manager's, to come back.
    _dailyChallengeGroup->SetActive(show);
    if (show) UpdateDailyChallengeBox();
}

void MainUIDailyChallengeBox::UpdateDailyChallengeBox() {
    // The translation decides the order of the parts: on the fifth of May "{month} {day}" becomes
    // "May {day}" and then "May 5".
    std::string date = Replaced(LocalizationManager::GetKeyValue("month_day_value"), "{month}",
                                LocalizationManager::GetMonthNameInDate(_dailyChallengeDate.Month()));
    date = Replaced(date, "{day}", std::to_string(_dailyChallengeDate.Day()));
    for (platform::Text* label : _dailyDateLabelsList) label->SetText(date);
    const DailyChallengeSO& calendar = *DataManager::DailyChallenge();
    // Also fills _challengeStatus, which the faces below and DailyChallengeBoxAction go by.
    _isDayChallengeCompleted = calendar.IsDayCompleted(_dailyChallengeDate, _challengeStatus);
    // Receives the call's other result; only the play time matters for the faces.
    float percentage = 0;
    calendar.GetChallengeStatus(_dailyChallengeDate, percentage, _challengePlayTime);
    const bool inProgress = _challengeStatus == E_DailyChallengeStatus::InProgress;
    // The three conditions exclude each other, so the faces, which share one place, never overlap.
    // A challenge in progress with a play time of 0 still offers Play; it turns to Continue once
    // some time has been played.
    _completedChallengeGroup->SetActive(_isDayChallengeCompleted);
    _continueChallengeGroup->SetActive(!_isDayChallengeCompleted && inProgress && _challengePlayTime > 0);
    _notCompletedChallengeGroup->SetActive(
        !_isDayChallengeCompleted &&
        (_challengeStatus == E_DailyChallengeStatus::NotCreated || (inProgress && _challengePlayTime <= 0)));
}

void MainUIDailyChallengeBox::DailyChallengeBoxButton() {
    TutorialSO& tutorial = *DataManager::Tutorial();
    // Pressing the box while the tutorial is pointing at the daily challenge completes that
    // introduction.
    if (tutorial.tutorialStepToShow == E_TutorialStep::dailyChallenge) tutorial.DailyChallengeIntroduced();
    ScreensManager& screens = *ScreensManager::Instance;
    // A completed day has nothing left to play, so the press opens the calendar on that day.
    if (_isDayChallengeCompleted) {
        // The calendar is given its day before it is shown; if there is no such controller, the
        // screen is still requested.
        if (auto* calendar = screens.GetScreen<DailyChallengeScreenController>(E_ScreenName::DailyChallenge))
            calendar->InitScreenData(_dailyChallengeDate, false, false);
        screens.ShowScreen(E_ScreenName::DailyChallenge);
        return;
    }
    UserDataSO& user = *DataManager::UserData();
    // A player back after more than 48 hours goes straight to the game without an ad. The trigger
    // is reset afterwards, so that later presses take the ad path again.
    if (user.HasPassed48hFromLastSession()) {
        DailyChallengeBoxAction();
        user.Reset48hSessionTrigger();
        return;
    }
    // The game starts from the ad's callback, which uses this box, so the box must still exist
    // when the call comes.
    DataManager::Ads()->ShowInterstitialAd([this] { DailyChallengeBoxAction(); });
}

void MainUIDailyChallengeBox::DailyChallengeBoxAction() {
    DailyChallengeSO& calendar = *DataManager::DailyChallenge();
    // Both playable states select the day first. CreateNewChallenge takes no date, so the
    // selection has to come before it.
    switch (_challengeStatus) {
        case E_DailyChallengeStatus::InProgress:
            calendar.SetSelectedDay(_dailyChallengeDate.Date());
            break;
        case E_DailyChallengeStatus::NotCreated:
            calendar.SetSelectedDay(_dailyChallengeDate.Date());
            calendar.CreateNewChallenge();
            break;
        case E_DailyChallengeStatus::Completed:
        case E_DailyChallengeStatus::CompletedInProgress:
            // Leaves before the game is started, so a finished challenge is not played again from
            // here.
            return;
    }
    // The game data is switched to the daily challenge before the game screen opens on it.
    DataManager::GameData()->PlayDailyChallenge();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
}

// Builds the box under p_parent and returns its manager; the caller sets the position. The whole
// box is a single button, and the faces on it are only pictures of its state.
MainUIDailyChallengeBox* BuildDailyChallengeBox(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    MultiTargetButton* button = boardui::MultiButton(p_parent, "DailyChallengeBox", "",
                                                     G::dialog_background_primary, G::text_primary, 40, 30);
    button->GetComponent<Image>()->SetShadow(
        boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -6}, 24);
    GameObject* box = button->gameObject();
    auto* manager = box->AddComponent<MainUIDailyChallengeBox>();
    manager->_dailyChallengeGroup = box;
    Image* calendar = boardui::Icon(box, "Calendar", "event", 88, G::primary);
    ui::Place(calendar->gameObject(), {0, 0.5f}, {36, 0}, {88, 88});
    Text* title = boardui::KeyText(box, "Title", "daily_challenge", 38, G::text_primary, true);
    // The title takes the upper half and the date the lower. The 150 units at the left leave room
    // for the calendar icon, the 260 at the right for the 210-unit face.
    ui::SetRect(title->gameObject(), {0, 0.5f}, {1, 1}, {150, 0}, {-260, -14});
    // Longer translations shrink from 38 down to 24 to fit between the icon and the face.
    title->SetAutoSize(true, 24, 38);
    Text* date = boardui::SkinText(box, "Date", "", 34, G::grayscale_dark);
    ui::SetRect(date->gameObject(), {0, 0}, {1, 0.5f}, {150, 14}, {-260, 0});
    manager->_dailyDateLabelsList.push_back(date);
    // Makes one face: a coloured pill with an icon and a translated label. The three made below
    // take the same place, because UpdateDailyChallengeBox shows at most one at a time.
    const auto face = [&](const char* p_name, const char* p_key, const char* p_glyph, E_SkinGroup p_color) {
        Image* pill = boardui::SkinImage(box, p_name, p_color, 36);
        ui::Place(pill->gameObject(), {1, 0.5f}, {-30, 0}, {210, 88});
        Image* icon = boardui::Icon(pill->gameObject(), "Icon", p_glyph, 44, G::dialog_background_primary);
        ui::Place(icon->gameObject(), {0, 0.5f}, {16, 0}, {44, 44});
        Text* label =
            boardui::KeyText(pill->gameObject(), "Label", p_key, 34, G::dialog_background_primary, true);
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {64, 0}, {-12, 0});
        label->SetAutoSize(true, 20, 34);
        return pill->gameObject();
    };
    // Play and Continue differ only in their label; the completed face also changes its icon and
    // colour.
    manager->_notCompletedChallengeGroup = face("Play", "play", "play_arrow", G::primary);
    manager->_continueChallengeGroup = face("Continue", "continue", "play_arrow", G::primary);
    manager->_completedChallengeGroup =
        face("Completed", "daily_challenge_box_completed", "check", G::success);
    button->onClick.AddListener([manager] { manager->DailyChallengeBoxButton(); });
    return manager;
}

}  // namespace gridlark

/*
 * Keeps the middle of the dashboard in step with the player's data and the screen's shape.
 * UpdateDashboardData is the full refresh, run at Start; between refreshes, events update the
 * experience and the unlocked events, and the layout pass calls FitToHeight when the size changes.
 * The button handlers only pass on to the screens and to the new-game buttons component.
 */
#include "menus/MainUICenterGroupManager.h"

#include <algorithm>

#include "board/ContinueGameButtonElement.h"
#include "board/FirstTimePlayPopupController.h"
#include "board/NewGameButtonsManager.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/SidebarEventsManager.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "menus/DailyStreakCounterSidebar.h"
#include "menus/MainUICenterGroupAligner.h"
#include "menus/MainUICenterLayout.h"
#include "menus/MainUIDailyChallengeBox.h"
#include "menus/MainUIGroupsManager.h"
#include "menus/MainUIRoadmapEventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void MainUICenterGroupManager::Awake() {
    UserInventorySO::OnExperienceModified.Subscribe(*this, [this](int32_t p_experience) {
        _experienceLabel->SetText(Notation::SpacedNumber(p_experience));
    });
    // The progress data is reached through DataManager, so this subscription needs its instance;
    // the static experience event above does not.
    if (DataManager::Instance)
        DataManager::UserProgress()->OnTotalCompletedGamesChanged.Subscribe(
            *this, [this] { UpdateUnlockedEvents(); });
    // A resized window, and the first dashboard (built before its canvas has the window's shape), are
    // fitted in the same frame the canvas takes its size.
    _contentObject->AddComponent<MainUICenterLayout>()->layOut = [this] { FitToHeight(); };
}

void MainUICenterGroupManager::UpdateDashboardData() {
    FitToHeight();
    UpdateButtonsState();
    _experienceLabel->SetText(Notation::SpacedNumber(DataManager::UserInventory()->Experience()));
    if (_dailyChallengeBox) _dailyChallengeBox->UpdateVisibility();
    if (_dailyStreakCounter) {
        // Players in the control group of the test see no streak button, and its data is then not
        // refreshed either.
        const bool shown = DataManager::ABTest()->DailyStreakCounter() != AB_DailyStreakCounter::A_Control;
        _dailyStreakCounter->gameObject()->SetActive(shown);
        if (shown) _dailyStreakCounter->UpdateData();
    }
}

void MainUICenterGroupManager::FitToHeight() {
    constexpr float kDesignHeight = 1920;
    platform::RectTransform& content = _contentObject->rectTransform();
    // Taking off the size delta of an earlier fit gives back the parent's size, so repeated fits
    // do not build on each other.
    const platform::Vector2 screen = content.rect().size() - content.sizeDelta();  // the stretched parent's
    // The canvas may have no size yet, and a scale of 0 would be divided by below.
    if (screen.y <= 0) return;
    const float scale = std::min(1.0f, screen.y / kDesignHeight);
    content.SetPivot({0.5f, 0.5f});
    // A parent of 1200 by 1600 gives a scale of 0.833 and a box of 1440 by 1920, so the delta is
    // (240, 320); scaled down, the box covers the parent exactly. From 1920 units up the scale is
    // 1 and the delta 0.
    content.SetSizeDelta(screen * (1 / scale) - screen);
    content.SetLocalScale({scale, scale});
    // The bottom menu keeps its 200 units while the centre scales down: the daily box stays above it,
    // and the main buttons above the box.
    if (!_dailyChallengeBox) return;
    constexpr float kBoxHeight = 180, kGap = 20;
    const float menuHeight =
        MainUIGroupsManager::Instance ? MainUIGroupsManager::Instance->BottomMenuHeight() : 0;
    // Dividing by the scale turns the menu's height into the centre's own units. With a menu of
    // 200, full scale gives max(240, 220) = 240, and a scale of 0.833 gives max(240, 260) = 260,
    // which lands about 217 units up the screen, still clear of the menu.
    const float boxY = std::max(menuHeight + 2 * kGap, menuHeight / scale + kGap);
    _dailyChallengeBox->gameObject()->rectTransform().SetAnchoredPosition({0, boxY});
    if (auto* aligner = _contentObject->GetComponent<MainUICenterGroupAligner>())
        aligner->mainButtonsGroupRectTransform->SetAnchoredPosition({0, boxY + kBoxHeight});
}

void MainUICenterGroupManager::UpdateUnlockedEvents() {
    if (!_contentObject->activeInHierarchy()) return;  // a dashboard that shows again looks at them then
    if (_roadmapBox) _roadmapBox->UpdateRoadmapVisibility();
    if (_eventsSidebar) _eventsSidebar->InitEventsSidebar();
}

void MainUICenterGroupManager::ActivateGroup(bool p_state) { _contentObject->SetActive(p_state); }

void MainUICenterGroupManager::UpdateButtonsState() {
    const bool saved = DataManager::SudokuSavedData()->IsSavedGameInProgress();
    // Makes room for the continue button, which sits at +120 in the same group.
    _newGameButtonRectTransform->SetAnchoredPosition({0, saved ? -120.0f : 0.0f});
    _continueGameButtonObject->SetActive(saved);
    if (saved) _continueGameButton->UpdateButtonData();
}

void MainUICenterGroupManager::NewGameButton() {
    // Stored before the screen opens, so that the new-game menu can find which button it was
    // called from.
    DataManager::NewGameSO()->SetNewGamePositionType(E_NewGamePositionType::dashboard,
                                                     _newGameButtonRectTransform);
    // A new player is first asked whether to learn the game; the menu follows the answer.
    ScreensManager::Instance->ShowScreen(FirstTimePlayPopupController::IsDue()
                                             ? E_ScreenName::Popup_FirstTimePlay
                                             : E_ScreenName::NewGameWithProgress);
}

void MainUICenterGroupManager::ContinueButton() { _newGameButtons->ButtonContinueGame(); }

}  // namespace gridlark

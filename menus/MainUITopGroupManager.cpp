#include "menus/MainUITopGroupManager.h"

#include "engine/SudokuGameSO.h"
#include "engine/UserInventorySO.h"
#include "foundation/DataManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gridlark {

void MainUITopGroupManager::Awake() {
    UserInventorySO::OnCoinsModified.Subscribe(
        *this, [this](int32_t p_coins) { _coinsValueLabel->SetText(Notation::SpacedNumber(p_coins)); });
}

void MainUITopGroupManager::ChangeGroupMode(E_UIGroupMode p_groupMode) {
    const bool game = p_groupMode == E_UIGroupMode::Game;
    _TopGroupObject->SetActive(p_groupMode != E_UIGroupMode::Other);
    _backButtonObject->SetActive(game);
    _logoGroup->SetActive(game);
    _pauseButtonObject->SetActive(game);
    _coinsGroup->SetActive(!game);
}

void MainUITopGroupManager::UpdateCoinsValue() {
    _coinsValueLabel->SetText(Notation::SpacedNumber(DataManager::UserInventory()->Coins()));
}

void MainUITopGroupManager::BackToDashboardButton() {
    ScreensManager::Instance->CloseAllScreens();
    SudokuGameSO* game = DataManager::GameData();
    game->SaveCurrentGame();
    game->FinishGameTimer();
    MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Dashboard);
}

void MainUITopGroupManager::PauseButton() {
    ScreensManager::Instance->ShowScreen(E_ScreenName::BackPauseGame);
}

}  // namespace gridlark

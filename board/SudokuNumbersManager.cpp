/*
 * Keeps the looks of a number pad in step with the game. InitButtons lays the pad out and sets up
 * the buttons, UpdateNumberButtons refreshes their data and looks, and the SudokuGameSO events
 * drive the handlers while the component is enabled. Mode, number and settings changes lead to
 * ButtonsStatusHandle, which reads the input mode and works each look out afresh, so no button
 * state is stored here.
 */
#include "board/SudokuNumbersManager.h"

#include "board/SudokuNumberButtonsLayout.h"
#include "board/SudokuNumberController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"

namespace gridlark {

void SudokuNumbersManager::Awake() {
    // OnDisable does not drop this subscription as it does the three game ones, so
    // ButtonStatusChangedHandle checks for itself that the game screen is in the queue.
    SettingsSO::OnHideUsedNumbersChanged.Subscribe(*this, [this](bool) { ButtonStatusChangedHandle(); });
}

void SudokuNumbersManager::OnEnable() {
    _numberUpdated = SudokuGameSO::OnNumberUpdated.Subscribe([this] { ButtonsStatusHandle(); });
    _inputMode = SudokuGameSO::OnInputModeChange.Subscribe(
        [this](E_NumberInputMode p_mode) { ChangeInputModeHandle(p_mode); });
    _selectedInput = SudokuGameSO::OnSelectedSquareInput.Subscribe(
        [this](int32_t p_number) { EvaluateInputNumberHandle(p_number); });
}

void SudokuNumbersManager::OnDisable() {
    _numberUpdated.Reset();
    _inputMode.Reset();
    _selectedInput.Reset();
}

void SudokuNumbersManager::InitButtons() {
    if (_numberButtonsLayout) _numberButtonsLayout->InitButtonsLayout();
    for (SudokuNumberController* button : _numberButtonsList) button->InitNumberData();
}

void SudokuNumbersManager::UpdateNumberButtons() {
    for (SudokuNumberController* button : _numberButtonsList) button->UpdateNumberData();
    ButtonsStatusHandle();
}

void SudokuNumbersManager::ButtonsStatusHandle() {
    SudokuGameSO* game = DataManager::GameData();
    if (game->NumberInputMode() == E_NumberInputMode::Note) {
        for (SudokuNumberController* button : _numberButtonsList)
            button->SetButtonStatus(E_NumberButtonStatus::NoteActive);
        return;
    }
    // Index i stands for number i + 1 (index 0 is number 1, index 8 is number 9), so the list has
    // to stay in number order without gaps.
    for (size_t i = 0; i < _numberButtonsList.size(); ++i) {
        const bool hidden = game->IsNumberAvailableForInput(static_cast<int32_t>(i) + 1);
        _numberButtonsList[i]->SetButtonStatus(hidden ? E_NumberButtonStatus::Inactive
                                                      : E_NumberButtonStatus::Active);
    }
}

void SudokuNumbersManager::ChangeInputModeHandle(E_NumberInputMode p_mode) {
    if (p_mode == E_NumberInputMode::Note) {
        for (SudokuNumberController* button : _numberButtonsList)
            button->SetButtonStatus(E_NumberButtonStatus::NoteActive);
    } else {
        ButtonsStatusHandle();
    }
}

void SudokuNumbersManager::EvaluateInputNumberHandle(int32_t p_correctNumber) {
    if (DataManager::GameData()->NumberInputMode() == E_NumberInputMode::Note) return;
    for (SudokuNumberController* button : _numberButtonsList) {
        const bool correct = button->_number == p_correctNumber;
        button->ExpandButtonArea(correct);
        // With nine buttons the match goes to sibling index 8. Only the sibling order changes:
        // _numberButtonsList keeps its number order, which ButtonsStatusHandle counts on.
        if (correct) button->gameObject()->SetSiblingIndex(static_cast<int>(_numberButtonsList.size()) - 1);
    }
}

void SudokuNumbersManager::ButtonStatusChangedHandle() {
    if (ScreensManager::Instance && ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Game))
        ButtonsStatusHandle();
}

}  // namespace gridlark

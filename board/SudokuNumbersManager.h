#pragma once
// One number pad (nine buttons for 9x9, six for 6x6): lays the buttons out and gives each its look
// from the engine's state after every change.
#include <vector>

#include "engine/E_NumberInputMode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

class SudokuNumberController;
class SudokuNumberButtonsLayout;

class SudokuNumbersManager final : public platform::Component {
  public:
    // Set in the scene: the buttons in number order, 1 first.
    std::vector<SudokuNumberController*> _numberButtonsList;
    SudokuNumberButtonsLayout* _numberButtonsLayout = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitButtons();
    void UpdateNumberButtons();

  private:
    void ButtonsStatusHandle();
    void ChangeInputModeHandle(E_NumberInputMode p_mode);
    void EvaluateInputNumberHandle(int32_t p_correctNumber);
    void ButtonStatusChangedHandle();

    platform::Subscription _numberUpdated, _inputMode, _selectedInput;
};

}  // namespace gridlark

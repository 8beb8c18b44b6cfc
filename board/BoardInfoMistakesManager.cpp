/*
 * Shows how many mistakes were made or are left, in one of three looks. UpdateGroup switches on
 * the group the experiment picks and fills it in; after that each mistake event refreshes the same
 * look through UpdateChosenLook. The looks read the game data on every refresh, so no count is
 * kept here.
 */
#include "board/BoardInfoMistakesManager.h"

#include <fmt/format.h>

#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

bool TimerOn() { return DataManager::Settings()->UseTimer(); }

// Swaps only the first p_key; a text without the key comes back unchanged.
std::string Replace(std::string p_text, std::string_view p_key, std::string_view p_value) {
    if (const size_t at = p_text.find(p_key); at != std::string::npos)
        p_text.replace(at, p_key.size(), p_value);
    return p_text;
}

}  // namespace

void BoardInfoMistakesControl::UpdateData() {
    const std::string value =
        fmt::format("{}/{}", _gameData->MistakesMade(), SudokuGameSO::MaxMistakesAllowed());
    _mistakesLabel->SetText(Replace(LocalizationManager::GetKeyValue("mistakes_value"), "{value}", value));
    // The setting is read on each refresh, so a changed timer option moves the label at the next
    // mistake or UpdateGroup.
    _mistakesLabel->SetAlignment(TimerOn() ? platform::TextAlignH::Center : platform::TextAlignH::Right,
                                 platform::TextAlignV::Middle);
}

void BoardInfoMistakesHeartsCounter::UpdateData() {
    _mistakesLabel->SetText(std::to_string(SudokuGameSO::MaxMistakesAllowed() - _gameData->MistakesMade()));
    _groupPivot->SetAnchoredPosition(TimerOn() ? AlignCenterPos : AlignRightPos);
}

void BoardInfoMistakesThreeHearts::UpdateData() {
    const int32_t left = SudokuGameSO::MaxMistakesAllowed() - _gameData->MistakesMade();
    // With 3 allowed and 1 made, left is 2: hearts 0 and 1 stay on, heart 2 goes off. The signed
    // cast matters for a negative left, which then turns every heart off.
    for (size_t i = 0; i < _heartsList.size(); ++i) _heartsList[i]->SetActive(static_cast<int32_t>(i) < left);
    _groupPivot->SetAnchoredPosition(TimerOn() ? AlignCenterPos : AlignRightPos);
}

void BoardInfoMistakesManager::Awake() {
    // Refreshes the numbers only; which group is visible is decided in UpdateGroup, called from
    // outside.
    SudokuGameSO::OnMistakeMade.Subscribe(*this, [this](int32_t) { UpdateChosenLook(); });
}

void BoardInfoMistakesManager::UpdateGroup() {
    // All three go off first, so a changed variant leaves no earlier look on screen.
    _controlGroup->SetActive(false);
    _heartsCounterGroup->SetActive(false);
    _threeHeartsGroup->SetActive(false);
    switch (DataManager::ABTest()->ChangeMistakesToHearts()) {
        case AB_ChangeMistakesToHearts::B_HeartsCounter:
            _heartsCounterGroup->SetActive(true);
            break;
        case AB_ChangeMistakesToHearts::C_ThreeHearts:
            _threeHeartsGroup->SetActive(true);
            break;
        default:
            _controlGroup->SetActive(true);
            break;
    }
    UpdateChosenLook();
}

// Must map variants as UpdateGroup does, or a mistake would be written into a hidden look.
void BoardInfoMistakesManager::UpdateChosenLook() {
    switch (DataManager::ABTest()->ChangeMistakesToHearts()) {
        case AB_ChangeMistakesToHearts::B_HeartsCounter:
            return _mistakesHeartsCounter->UpdateData();
        case AB_ChangeMistakesToHearts::C_ThreeHearts:
            return _mistakesThreeHearts->UpdateData();
        default:
            return _mistakesControl->UpdateData();
    }
}

}  // namespace gridlark

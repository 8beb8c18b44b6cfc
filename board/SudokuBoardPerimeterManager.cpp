/*
 * Switches all three border objects off and then exactly one on, so repeated calls leave a single
 * border whatever was shown before.
 */
#include "board/SudokuBoardPerimeterManager.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"

namespace gridlark {

void SudokuBoardPerimeterManager::InitPerimeter() {
    for (platform::GameObject* look : {_controlObject, _darkerObject, _bolderObject}) look->SetActive(false);
    switch (DataManager::ABTest()->DarkerBorderAroundGrid()) {
        case AB_DarkerBorderAroundGrid::B_DarkerBorder:
            return _darkerObject->SetActive(true);
        case AB_DarkerBorderAroundGrid::C_BolderBorder:
            return _bolderObject->SetActive(true);
        // The control look also serves every variant not named above.
        default:
            return _controlObject->SetActive(true);
    }
}

}  // namespace gridlark

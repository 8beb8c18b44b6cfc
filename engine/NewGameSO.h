/*
 * Keeps one value in memory for a later reader: it starts as none, and the setter replaces it
 * without a check or a notification.
 */
#pragma once
// Where the new-game menu was opened from.
#include <cstdint>

#include "platform/core/DataAsset.h"

namespace gridlark {

enum class E_NewGamePositionType : int32_t { none = 0, dashboard = 1, gameOver = 2, result = 3 };

class NewGameSO final : public platform::DataAsset {
public:
    E_NewGamePositionType CurrentPositionType() const { return _currentPositionType; }
    void SetNewGamePositionType(E_NewGamePositionType p_type) { _currentPositionType = p_type; }

private:
    E_NewGamePositionType _currentPositionType = E_NewGamePositionType::none;
};

}  // namespace gridlark

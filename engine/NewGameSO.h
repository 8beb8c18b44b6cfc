#pragma once
// Where the new-game menu was opened from and which button it grows from; in memory only.
#include <cstdint>

#include "platform/core/DataAsset.h"

namespace gridlark {

namespace platform {
class RectTransform;
}

enum class E_NewGamePositionType : int32_t { none = 0, dashboard = 1, gameOver = 2, result = 3 };

class NewGameSO final : public platform::DataAsset {
  public:
    // The position type authored with the asset, before the first menu opens.
    explicit NewGameSO(E_NewGamePositionType p_authoredPositionType = E_NewGamePositionType::none)
        : _currentPositionType(p_authoredPositionType) {}

    // Called right before the new-game menu opens.
    void SetNewGamePositionType(E_NewGamePositionType p_PositionType,
                                platform::RectTransform* p_SpawnTransform) {
        _currentPositionType = p_PositionType;
        _buttonSpawnPosition = p_SpawnTransform;
    }

    E_NewGamePositionType CurrentPositionType() const { return _currentPositionType; }
    // The button the menu grows from; none before the first call.
    platform::RectTransform* ButtonSpawnPosition() const { return _buttonSpawnPosition; }
    void SetButtonSpawnPosition(platform::RectTransform* p_transform) { _buttonSpawnPosition = p_transform; }

  private:
    E_NewGamePositionType _currentPositionType;
    platform::RectTransform* _buttonSpawnPosition = nullptr;
};

}  // namespace gridlark

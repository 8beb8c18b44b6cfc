#pragma once
// The score of one saved game: the points and the squares that have already scored.
#include <cstdint>
#include <vector>

#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class GameScoreSavedData {
  public:
    GameScoreSavedData() = default;
    GameScoreSavedData(int32_t p_score, std::vector<platform::Vector2Int> p_usedCells)
        : _score(p_score), _usedCells(std::move(p_usedCells)) {}

    int32_t Score() const { return _score; }
    const std::vector<platform::Vector2Int>& UsedCells() const { return _usedCells; }

    void Fields(auto& v) {
        v("_score", _score);
        v("_usedCells", _usedCells);
    }

  private:
    int32_t _score = 0;
    std::vector<platform::Vector2Int> _usedCells;
};

}  // namespace gridlark

#pragma once
// Turns a solve time into the result screen's tag naming the top share of players (1, 10, 30 or 50 %)
// with its colour. The four colours are authored with the asset.
#include <cstdint>
#include <string>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/DataAsset.h"
#include "platform/geometry/Color.h"

namespace gridlark {

struct TimerTopTagData {
    std::string tagText;
    platform::Color tagColor = platform::Color::Clear();
};

class ResultTimerTopTagSO final : public platform::DataAsset {
  public:
    ResultTimerTopTagSO(platform::Color p_colorTop1, platform::Color p_colorTop10,
                        platform::Color p_colorTop30, platform::Color p_colorTop50)
        : _colorTop1(p_colorTop1),
          _colorTop10(p_colorTop10),
          _colorTop30(p_colorTop30),
          _colorTop50(p_colorTop50) {}

    // Clears the tag, then fills it for the time; false (the tag left empty) when the time is slower than
    // the difficulty's top half.
    bool TryGetTimerTagData(E_SudokuDifficulty p_Difficulty, int32_t p_TimeSeconds,
                            TimerTopTagData& o_TagData) const;

  private:
    platform::Color _colorTop1;
    platform::Color _colorTop10;
    platform::Color _colorTop30;
    platform::Color _colorTop50;
};

}  // namespace gridlark

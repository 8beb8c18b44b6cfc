/*
 * Compares a solve time with four rising limits chosen by difficulty and builds the tag for the
 * first limit it meets. The limits, share texts and colours are parallel arrays, so index i must
 * mean the same share in all three.
 */
#include "engine/ResultTimerTopTagSO.h"

#include <array>

#include "foundation/LocalizedText.h"

namespace gridlark {
namespace {

// The slowest time, in whole seconds, that still earns the top 1, 10, 30 and 50 % tags.
using TagBounds = std::array<int32_t, 4>;

TagBounds BoundsOf(E_SudokuDifficulty p_difficulty) {
    switch (p_difficulty) {
        case E_SudokuDifficulty::medium:
            return {180, 210, 240, 300};
        case E_SudokuDifficulty::hard:
            return {336, 360, 408, 480};
        case E_SudokuDifficulty::expert:
            return {420, 450, 510, 600};
        default:
            return {168, 180, 204, 240};
    }
}

constexpr std::array<const char*, 4> kTopShares{"1", "10", "30", "50"};

}  // namespace

bool ResultTimerTopTagSO::TryGetTimerTagData(E_SudokuDifficulty p_Difficulty, int32_t p_TimeSeconds,
                                             TimerTopTagData& o_TagData) const {
    o_TagData = {};
    const TagBounds bounds = BoundsOf(p_Difficulty);
    const std::array<platform::Color, 4> colors{_colorTop1, _colorTop10, _colorTop30, _colorTop50};
    for (size_t i = 0; i < bounds.size(); ++i) {
        // Limits are inclusive and run from best to worst, so the first one met is the best tag.
        // On medium, 200 seconds misses 180 but meets 210 and earns the top 10 tag; 301 earns
        // none.
        if (p_TimeSeconds > bounds[i]) continue;
        o_TagData.tagText = LocalizedText::Get("top_tag_value", {{"{value}", kTopShares[i]}});
        o_TagData.tagColor = colors[i];
        return true;
    }
    return false;
}

}  // namespace gridlark

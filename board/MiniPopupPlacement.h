#pragma once
// Where a rising board label goes: inside the board over its whole rise, clear of the labels already
// showing, as near its square as that allows. Positions are a label's centre in its board's space
// (anchored at the board's top-left corner, y growing upward, so the board spans y 0 down to -height).
#include <optional>
#include <span>

#include "platform/geometry/Rect.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::MiniPopupPlacement {

// What a label at p_at covers from its spawn to the top of its rise.
platform::Rect Footprint(platform::Vector2 p_at, platform::Vector2 p_size, float p_rise);

// p_wanted moved inside the board over the whole rise.
platform::Vector2 InsideBoard(platform::Vector2 p_wanted, platform::Vector2 p_size, platform::Vector2 p_board,
                              float p_rise);

// The spot nearest p_wanted, inside the board, whose footprint meets none of p_taken; nothing when the
// board has no such spot beside them.
std::optional<platform::Vector2> FreeSpot(platform::Vector2 p_wanted, platform::Vector2 p_size,
                                          platform::Vector2 p_board, float p_rise,
                                          std::span<const platform::Rect> p_taken);

bool Overlap(const platform::Rect& p_a, const platform::Rect& p_b);

}  // namespace gridlark::MiniPopupPlacement

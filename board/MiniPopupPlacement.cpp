/*
 * Places a label by reserving the whole area it sweeps while rising, not just where it starts.
 * FreeSpot moves the wanted point inside the board, tries it and positions beside the taken
 * footprints, and keeps the nearest free one. Nothing is stored here, so the caller must supply
 * the current footprints.
 */
#include "board/MiniPopupPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace gridlark::MiniPopupPlacement {

using platform::Rect;
using platform::Vector2;

namespace {

// Room between two labels, and the share of the rise that its springy ease overshoots.
constexpr float kGap = 6, kOvershoot = 1.15f;

// When the label doesn't fit, the limits cross and the middle is used; std::clamp requires the
// lower limit not to exceed the upper.
float Within(float p_value, float p_min, float p_max) {
    return p_min > p_max ? (p_min + p_max) / 2 : std::clamp(p_value, p_min, p_max);
}

}  // namespace

// Only the top edge includes the rise: a label 20 high at y -100 with a rise of 40 covers y -110
// up to -100 + 46 + 10 = -44.
Rect Footprint(Vector2 p_at, Vector2 p_size, float p_rise) {
    return Rect::MinMax(p_at.x - p_size.x / 2, p_at.y - p_size.y / 2, p_at.x + p_size.x / 2,
                        p_at.y + p_rise * kOvershoot + p_size.y / 2);
}

Vector2 InsideBoard(Vector2 p_wanted, Vector2 p_size, Vector2 p_board, float p_rise) {
    return {Within(p_wanted.x, p_size.x / 2, p_board.x - p_size.x / 2),
            Within(p_wanted.y, -p_board.y + p_size.y / 2, -p_rise * kOvershoot - p_size.y / 2)};
}

// The comparisons are strict, so footprints that only share an edge don't overlap.
bool Overlap(const Rect& p_a, const Rect& p_b) {
    return p_a.xMin() < p_b.xMax() && p_b.xMin() < p_a.xMax() && p_a.yMin() < p_b.yMax() &&
           p_b.yMin() < p_a.yMax();
}

std::optional<Vector2> FreeSpot(Vector2 p_wanted, Vector2 p_size, Vector2 p_board, float p_rise,
                                std::span<const Rect> p_taken) {
    const Vector2 start = InsideBoard(p_wanted, p_size, p_board, p_rise);
    // Beside each taken footprint: left of it, right of it, above it, below it.
    const float height = p_rise * kOvershoot + p_size.y;
    std::vector<float> xs{start.x}, ys{start.y};
    for (const Rect& taken : p_taken) {
        xs.push_back(taken.xMin() - kGap - p_size.x / 2);
        xs.push_back(taken.xMax() + kGap + p_size.x / 2);
        ys.push_back(taken.yMax() + kGap + p_size.y / 2);
        // Lowered by the full swept height, so that the top of the rise, not the starting label,
        // stays kGap below the taken footprint.
        ys.push_back(taken.yMin() - kGap - height + p_size.y / 2);
    }
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    // Every x is paired with every y, so three taken footprints give 7 x 7 = 49 candidates.
    for (float x : xs) {
        for (float y : ys) {
            // Moving a candidate inside the board can push it back onto a taken footprint, so
            // overlap is tested afterwards.
            const Vector2 spot = InsideBoard({x, y}, p_size, p_board, p_rise);
            const Rect footprint = Footprint(spot, p_size, p_rise);
            if (std::any_of(p_taken.begin(), p_taken.end(),
                            [&](const Rect& p_other) { return Overlap(footprint, p_other); }))
                continue;
            const float distance = std::hypot(spot.x - start.x, spot.y - start.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = spot;
            }
        }
    }
    return best;
}

}  // namespace gridlark::MiniPopupPlacement

/*
 * Counts solutions by backtracking over bit masks. CountSolutions checks the shape, Place loads
 * the givens, and Run starts the recursion; Run relies on Place having returned true. Each row,
 * column and box has a mask of the digits it already uses, and a square's candidates are the
 * digits missing from all three. The search stops at the limit, so a result equal to the limit
 * means "at least that many".
 */
#include "engine/SudokuSolver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace gridlark {
namespace {

constexpr int kMaxSquares = 81;
// The arrays in Search have these fixed sizes, so CountSolutions turns away a width above 9 before
// it builds one.
constexpr int kMaxUnits = 9;

// Set bits of every 10-bit candidate mask (digits 1 to 9 sit in bits 1 to 9).
constexpr std::array<uint8_t, 1024> kBitCounts = [] {
    std::array<uint8_t, 1024> counts{};
    for (int mask = 0; mask < 1024; ++mask)
        counts[mask] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(mask)));
    return counts;
}();

// Depth-first search that always branches on the empty square with the fewest candidates. The empty
// squares are kept in one array; the ones from position `depth` on are still open.
class Search {
  public:
    // _all holds one bit for each digit of the board: width 6 gives (64 - 1) << 1 = 126, which is
    // bits 1 to 6. The row, column and box of each square are worked out once here, so the search
    // only looks them up.
    Search(const SudokuBoardShape& p_shape, int p_limit, std::string* o_solution)
        : _squares(p_shape.SquareCount()),
          _limit(p_limit),
          _solution(o_solution),
          _all(static_cast<uint16_t>(((1u << p_shape.width) - 1) << 1)) {
        for (int k = 0; k < _squares; ++k) {
            const int x = k % p_shape.width, y = k / p_shape.width;
            _row[k] = static_cast<uint8_t>(y);
            _col[k] = static_cast<uint8_t>(x);
            _box[k] = static_cast<uint8_t>(p_shape.BoxIndex(x, y));
        }
    }

    // False when the givens are malformed or clash.
    bool Place(std::string_view p_puzzle, int p_width) {
        if (p_puzzle.size() != static_cast<size_t>(_squares)) return false;
        for (int k = 0; k < _squares; ++k) {
            const char c = p_puzzle[k];
            if (c < '0' || c > '0' + p_width) return false;
            _digits[k] = static_cast<uint8_t>(c - '0');
            if (c == '0') {
                _open[_openCount++] = static_cast<uint8_t>(k);
                continue;
            }
            const uint16_t bit = static_cast<uint16_t>(1u << (c - '0'));
            // The clash test has to come before Toggle: a repeated digit would flip its bit back
            // to unused instead of being noticed.
            if ((_rows[_row[k]] | _cols[_col[k]] | _boxes[_box[k]]) & bit) return false;
            Toggle(k, bit);
        }
        return true;
    }

    int Run() {
        Solve(0);
        return _found;
    }

  private:
    // The same call places and takes back a digit, because XOR undoes itself. This holds only if
    // the bit is clear in all three masks before placing, which Place and the candidate mask
    // ensure.
    void Toggle(int k, uint16_t bit) {
        _rows[_row[k]] ^= bit;
        _cols[_col[k]] ^= bit;
        _boxes[_box[k]] ^= bit;
    }

    void Solve(int depth) {
        if (depth == _openCount) {
            // Only the first solution is written, and at once, because backtracking overwrites
            // _digits afterwards.
            if (++_found == 1 && _solution) Write();
            return;
        }
        int best = depth;
        // Higher than any candidate count (at most 9), so the first open square is always taken as
        // the starting best.
        int bestCount = 99;
        uint16_t bestCandidates = 0;
        for (int i = depth; i < _openCount; ++i) {
            const int k = _open[i];
            const uint16_t candidates = _all & ~(_rows[_row[k]] | _cols[_col[k]] | _boxes[_box[k]]);
            const int count = kBitCounts[candidates];
            if (count < bestCount) {
                best = i;
                bestCount = count;
                bestCandidates = candidates;
                // No later square can give less branching than one candidate, and zero already
                // proves a dead end.
                if (count <= 1) break;
            }
        }
        if (bestCount == 0) return;
        // Moves the chosen square to position depth, so deeper calls scan only the squares after
        // it. The swap needs no undoing: the order of the open squares does not affect the count.
        std::swap(_open[depth], _open[best]);
        const int k = _open[depth];
        // Takes candidates from the lowest bit up. With digits 2 and 4 open, rest is 20: bit 4
        // gives digit 2, then rest becomes 16 and gives digit 4. The _found test drops the
        // remaining branches once the limit is reached.
        for (uint16_t rest = bestCandidates; rest != 0 && _found < _limit; rest &= rest - 1) {
            const uint16_t bit = rest & -rest;
            _digits[k] = static_cast<uint8_t>(std::countr_zero(bit));
            Toggle(k, bit);
            Solve(depth + 1);
            // Frees the digit again so that the next candidate starts from the same masks.
            Toggle(k, bit);
        }
        _digits[k] = 0;
    }

    void Write() {
        _solution->assign(_squares, '0');
        for (int k = 0; k < _squares; ++k) (*_solution)[k] = static_cast<char>('0' + _digits[k]);
    }

    int _squares;
    int _limit;
    std::string* _solution;
    uint16_t _all;
    int _found = 0;
    int _openCount = 0;
    std::array<uint8_t, kMaxSquares> _digits{}, _open{}, _row{}, _col{}, _box{};
    std::array<uint16_t, kMaxUnits> _rows{}, _cols{}, _boxes{};
};

}  // namespace

int SudokuSolver::CountSolutions(std::string_view p_puzzle, const SudokuBoardShape& p_shape, int p_limit,
                                 std::string* o_solution) {
    // The box must hold exactly as many squares as the board is wide: 3 x 2 fits width 6, and 3 x
    // 3 fits width 9.
    const bool soundShape = p_shape.width >= 1 && p_shape.width <= kMaxUnits && p_shape.boxWidth >= 1 &&
                            p_shape.boxHeight >= 1 && p_shape.boxWidth * p_shape.boxHeight == p_shape.width &&
                            p_shape.width % p_shape.boxWidth == 0;
    if (p_limit < 1 || !soundShape) return 0;
    Search search(p_shape, p_limit, o_solution);
    if (!search.Place(p_puzzle, p_shape.width)) return 0;
    return search.Run();
}

}  // namespace gridlark

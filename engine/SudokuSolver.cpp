#include "engine/SudokuSolver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace gridlark {
namespace {

constexpr int kMaxSquares = 81;
constexpr int kMaxUnits = 9;

// Depth-first search that always branches on the empty square with the fewest candidates.
class Search {
public:
    Search(const SudokuBoardShape& p_shape, int p_limit, std::string* o_solution)
        : _shape(p_shape), _limit(p_limit), _solution(o_solution) {}

    // False when the givens are malformed or clash.
    bool Place(std::string_view p_puzzle) {
        if (p_puzzle.size() != static_cast<size_t>(_shape.SquareCount())) return false;
        for (int k = 0; k < _shape.SquareCount(); ++k) {
            const char c = p_puzzle[k];
            if (c < '0' || c > '0' + _shape.width) return false;
            const int digit = c - '0';
            _digits[k] = digit;
            if (digit == 0) continue;
            const uint16_t bit = static_cast<uint16_t>(1u << digit);
            if (Used(k) & bit) return false;
            Mark(k, bit);
        }
        return true;
    }

    int Run() {
        Solve();
        return _found;
    }

private:
    int Row(int k) const { return k / _shape.width; }
    int Col(int k) const { return k % _shape.width; }
    int Box(int k) const { return _shape.BoxIndex(Col(k), Row(k)); }
    uint16_t Used(int k) const { return _rows[Row(k)] | _cols[Col(k)] | _boxes[Box(k)]; }
    void Mark(int k, uint16_t bit) {
        _rows[Row(k)] ^= bit;
        _cols[Col(k)] ^= bit;
        _boxes[Box(k)] ^= bit;
    }

    void Solve() {
        const uint16_t all = static_cast<uint16_t>(((1u << _shape.width) - 1) << 1);
        int best = -1;
        int bestCount = 99;
        uint16_t bestCandidates = 0;
        for (int k = 0; k < _shape.SquareCount(); ++k) {
            if (_digits[k] != 0) continue;
            const uint16_t candidates = all & ~Used(k);
            const int count = std::popcount(candidates);
            if (count < bestCount) {
                best = k;
                bestCount = count;
                bestCandidates = candidates;
                if (count <= 1) break;
            }
        }
        if (best < 0) {
            if (++_found == 1 && _solution) Write();
            return;
        }
        for (uint16_t rest = bestCandidates; rest != 0 && _found < _limit; rest &= rest - 1) {
            const uint16_t bit = rest & -rest;
            _digits[best] = std::countr_zero(bit);
            Mark(best, bit);
            Solve();
            Mark(best, bit);
        }
        _digits[best] = 0;
    }

    void Write() {
        _solution->assign(_shape.SquareCount(), '0');
        for (int k = 0; k < _shape.SquareCount(); ++k) (*_solution)[k] = static_cast<char>('0' + _digits[k]);
    }

    SudokuBoardShape _shape;
    int _limit;
    std::string* _solution;
    int _found = 0;
    std::array<int, kMaxSquares> _digits{};
    std::array<uint16_t, kMaxUnits> _rows{}, _cols{}, _boxes{};
};

}  // namespace

int SudokuSolver::CountSolutions(std::string_view p_puzzle, const SudokuBoardShape& p_shape, int p_limit,
                                 std::string* o_solution) {
    if (p_limit < 1) return 0;
    Search search(p_shape, p_limit, o_solution);
    if (!search.Place(p_puzzle)) return 0;
    return search.Run();
}

}  // namespace gridlark

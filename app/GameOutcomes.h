#pragma once
// What a solved board counts in, in the order each takes its part: the board announces it once and the
// game's composition wires the consequences here, so that each lives in its own folder and the order of
// their saves and reports is written down in one place.
namespace gridlark {

class SudokuGameSO;

void WireGameOutcomes(SudokuGameSO& p_board);

}  // namespace gridlark

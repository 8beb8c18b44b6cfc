/*
 * Gives each kind of game its value name through a switch.
 */
#include "foundation/E_SudokuType.h"

namespace gridlark {

std::string_view SudokuTypeName(E_SudokuType p_type) {
    switch (p_type) {
        case E_SudokuType::normal:
            return "normal";
        case E_SudokuType::daily_challenges:
            // Plural here, while the description table of E_SudokuType has "daily_challenge"; the
            // two texts are not interchangeable.
            return "daily_challenges";
        case E_SudokuType::roadmap_event:
            return "roadmap_event";
        case E_SudokuType::win_streak_event:
            return "win_streak_event";
        case E_SudokuType::unknown:
            break;
    }
    return "unknown";
}

}  // namespace gridlark

/*
 * Puts the balances back to their starting amounts, without writing them.
 */
#include "engine/UserInventorySO.h"

namespace gridlark {

void UserInventorySO::ResetData() {
    _experience = 0;
    _coins = 1000;
    _hints = 5;
    _bombs = 3;
    _magicNotes = 5;
}

}  // namespace gridlark

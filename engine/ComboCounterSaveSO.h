#pragma once
// The combo counter of the saved game.
#include "foundation/SaveLoadObject.h"

namespace gridlark {

class ComboCounterSaveSO final : public SaveLoadObject {
public:
    GRIDLARK_SERIALIZABLE(ComboCounterSaveSO)
    void Fields(auto&) {}
};

}  // namespace gridlark

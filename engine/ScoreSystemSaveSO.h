#pragma once
// The score of the saved game.
#include "foundation/SaveLoadObject.h"

namespace gridlark {

class ScoreSystemSaveSO final : public SaveLoadObject {
public:
    GRIDLARK_SERIALIZABLE(ScoreSystemSaveSO)
    void Fields(auto&) {}
};

}  // namespace gridlark

/*
 * Holds whole-number balances that are read through getters and passed to the serializer by
 * Fields. OnEnable resets them, so stored balances have to be loaded after enabling or they are
 * overwritten.
 */
#pragma once
// The player's experience, coins, hints, bombs and magic notes.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class UserInventorySO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(UserInventorySO)
    void Fields(auto& v) {
        v("_experience", _experience);
        v("_coins", _coins);
        v("_hints", _hints);
        v("_bombs", _bombs);
        v("_magicNotes", _magicNotes);
    }
    void ResetData() override;

    int32_t Experience() const { return _experience; }
    int32_t Coins() const { return _coins; }
    int32_t Hints() const { return _hints; }
    int32_t Bombs() const { return _bombs; }
    int32_t MagicNotes() const { return _magicNotes; }

protected:
    void OnEnable() override { ResetData(); }

private:
    // These initial values match the ones in ResetData; change both together, because OnEnable
    // replaces these with those.
    int32_t _experience = 0;
    int32_t _coins = 1000;
    int32_t _hints = 5;
    int32_t _bombs = 3;
    int32_t _magicNotes = 5;
};

}  // namespace gridlark

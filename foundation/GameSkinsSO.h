#pragma once
// The skins of the game (bright and dark) with their colour values, read from assets/skins.json.
#include "foundation/E_SkinGroup.h"
#include "platform/core/DataAsset.h"
#include "platform/render/SkinTable.h"
#include "platform/ui/Color.h"

namespace gridlark {

class GameSkinsSO final : public platform::DataAsset {
public:
    // The group's colour in the skin in force; white for a value that is not a group.
    platform::Color GetSkinColor(E_SkinGroup p_group) const;
    // The colour of the skin in force, or of a given one; without a registry the bright skin.
    static platform::Color Lookup(E_SkinGroup p_group);

private:
    const platform::SkinTable& Table() const;
    mutable platform::SkinTable _table;
    mutable bool _loaded = false;
};

}  // namespace gridlark

/*
 * Looks up the lid and box pictures by gift type in a list that the first request fills from the
 * packaged art. Later requests use the same list, so pointers into it stay valid.
 */
#include "events/WinStreakDatabase.h"

#include <filesystem>
#include <string>

#include "foundation/GameLocalDatabase.h"
#include "platform/core/Log.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

// A packaged picture; null (logged once) when the art is missing, so the views draw their own shape.
std::shared_ptr<const platform::Sprite> PackagedArt(const std::string& p_path) {
    // Checked before loading, so that a missing file gives null here and LoadArtSprite is not
    // called for it.
    if (!std::filesystem::exists(platform::Paths::AssetsFolder() / p_path)) {
        platform::Log::WarningOnce("[WinStreakDatabase] The tower's gift art is missing: " + p_path);
        return nullptr;
    }
    return LoadArtSprite(p_path);
}

const WinStreakGiftsSprites* EntryOf(const std::vector<WinStreakGiftsSprites>& p_list, E_GiftType p_type) {
    for (const WinStreakGiftsSprites& entry : p_list)
        if (entry.giftType == p_type) return &entry;
    return nullptr;
}

}  // namespace

const std::vector<WinStreakGiftsSprites>& WinStreakDatabase::GiftSpriteList() const {
    // An empty list means not loaded yet. The loop below adds its three entries even when their
    // art is missing, so the files are looked for only once.
    if (!giftSpriteList.empty()) return giftSpriteList;
    for (auto [type, name] : {std::pair{E_GiftType::bronze, "bronze"},
                              std::pair{E_GiftType::silver, "silver"}, std::pair{E_GiftType::gold, "gold"}}) {
        // For bronze this leads to art/winstreak/gift_bronze_top.png and
        // art/winstreak/gift_bronze_box.png.
        const std::string base = std::string("art/winstreak/gift_") + name;
        giftSpriteList.push_back({type, PackagedArt(base + "_top.png"), PackagedArt(base + "_box.png")});
    }
    return giftSpriteList;
}

std::shared_ptr<const platform::Sprite> WinStreakDatabase::GetGiftTopSprite(E_GiftType p_type) const {
    const WinStreakGiftsSprites* entry = EntryOf(GiftSpriteList(), p_type);
    return entry ? entry->topSprite : nullptr;
}

std::shared_ptr<const platform::Sprite> WinStreakDatabase::GetGiftBoxSprite(E_GiftType p_type) const {
    const WinStreakGiftsSprites* entry = EntryOf(GiftSpriteList(), p_type);
    return entry ? entry->boxSprite : nullptr;
}

}  // namespace gridlark

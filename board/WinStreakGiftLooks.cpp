/*
 * Dress looks up a lid picture and a box picture for the gift type, and Show puts each on its
 * image or tints the image through its skin. TowerPart decides the same way while it creates an
 * image, by looking for the file in the assets folder. Lid and box are settled separately, so one
 * may have art while the other is tinted.
 */
#include "board/WinStreakGiftLooks.h"

#include <filesystem>

#include "events/WinStreakDatabase.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace gridlark::WinStreakGiftLooks {
namespace {

// Bronze and none leave the switch by break and share the secondary tint.
E_SkinGroup FallbackTint(E_GiftType p_type) {
    switch (p_type) {
        case E_GiftType::silver:
            return E_SkinGroup::grayscale;
        case E_GiftType::gold:
            return E_SkinGroup::win_streak_event_gift_glow;
        case E_GiftType::bronze:
        case E_GiftType::none:
            break;
    }
    return E_SkinGroup::secondary;
}

// With a picture the skin is switched off first and the colour set to white, so the art shows in
// its own colours instead of a theme tint.
void Show(platform::Image* p_image, std::shared_ptr<const platform::Sprite> p_picture, E_GiftType p_type) {
    SkinModifier* skin = boardui::SkinOf(p_image);
    if (p_picture) {
        if (skin) skin->SetEnabled(false);
        p_image->SetColor(platform::Color::White());
        p_image->SetSprite(std::move(p_picture));
        return;
    }
    if (skin) skin->ForceChangeColor(FallbackTint(p_type));
}

}  // namespace

void Dress(E_GiftType p_type, platform::Image* p_top, platform::Image* p_box) {
    const WinStreakDatabase& art = *DataManager::WinStreakDatabase();
    Show(p_top, art.GetGiftTopSprite(p_type), p_type);
    Show(p_box, art.GetGiftBoxSprite(p_type), p_type);
}

platform::Image* TowerPart(platform::GameObject* p_parent, const std::string& p_name,
                           const std::string& p_part) {
    // "tower_cell" gives "art/winstreak/tower_cell.png". A file that is absent, or present but not
    // loadable, ends at the skinned image below, so the caller gets an image either way.
    const std::string path = "art/winstreak/" + p_part + ".png";
    if (std::filesystem::exists(platform::Paths::AssetsFolder() / path)) {
        if (auto picture = LoadArtSprite(path)) {
            platform::Image* image = platform::ui::CreateImage(p_parent, p_name, platform::Color::White());
            image->SetSprite(std::move(picture));
            return image;
        }
    }
    return boardui::SkinImage(p_parent, p_name, E_SkinGroup::win_streak_event_background, 24);
}

}  // namespace gridlark::WinStreakGiftLooks

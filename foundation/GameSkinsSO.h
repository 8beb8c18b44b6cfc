#pragma once
// The bright and the dark skin with their 63 colours each (assets/skins.json), and the lookup of a skin
// group's colour in the skin in force. The experiment of dark-mode changes swaps six board colours for
// brighter or higher-contrast ones, in both skins.
#include <array>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/ABTestTypes.h"
#include "foundation/E_SkinGroup.h"
#include "foundation/E_SkinType.h"
#include "platform/core/DataAsset.h"
#include "platform/geometry/Color.h"

namespace gridlark {

// One colour field of a skin and the group that reads it.
struct SkinField {
    std::string_view name;  // the key in assets/skins.json
    E_SkinGroup group;
};
inline constexpr size_t kSkinColorCount = 63;
// In the skin's field order; a group read by two fields lists its default first and its variant next.
std::span<const SkinField, kSkinColorCount> SkinFields();

struct SkinData {
    E_SkinType skinType = E_SkinType::Bright;
    std::array<platform::Color, kSkinColorCount> colors{};  // in SkinFields() order
};

class GameSkinsSO final : public platform::DataAsset {
  public:
    std::vector<SkinData> skinsDataList;

    // The group's colour in the player's skin under the player's experiment variant; white for a value
    // that is no group.
    platform::Color GetSkinColor(E_SkinGroup p_group) const;
    // The same for a given skin and variant.
    platform::Color GetSkinColor(E_SkinGroup p_group, E_SkinType p_skin, AB_DarkModeChanges p_variant) const;

    // Replaces the skins with those of a skins file; colours it lacks stay white (logged).
    void LoadSkins(const std::filesystem::path& p_file);

  protected:
    void OnEnable() override;
};

}  // namespace gridlark

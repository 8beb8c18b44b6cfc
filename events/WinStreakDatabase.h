#pragma once
// The win-streak tower's gift pictures, a lid and a box for each gift type, from the packaged art
// (assets/art/winstreak, made by the art tool).
#include <memory>
#include <vector>

#include "events/WinStreakEventSO.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

namespace platform {
struct Sprite;
}

struct WinStreakGiftsSprites {
    E_GiftType giftType = E_GiftType::none;
    std::shared_ptr<const platform::Sprite> topSprite;
    std::shared_ptr<const platform::Sprite> boxSprite;
};

class WinStreakDatabase final : public platform::DataAsset {
  public:
    // Read from the packaged art when a picture is first asked for, not at start.
    const std::vector<WinStreakGiftsSprites>& GiftSpriteList() const;

    // The first entry's picture of that type; null when the type has none.
    std::shared_ptr<const platform::Sprite> GetGiftTopSprite(E_GiftType p_type) const;
    std::shared_ptr<const platform::Sprite> GetGiftBoxSprite(E_GiftType p_type) const;

  private:
    mutable std::vector<WinStreakGiftsSprites> giftSpriteList;
};

}  // namespace gridlark

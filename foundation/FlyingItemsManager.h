#pragma once
// Reward icons (coins, hints, bombs) that burst out of one place and fly one after another to a target
// such as the coin counter, which pulses as each arrives (coins with a clink).
#include <memory>
#include <string>
#include <vector>

#include "foundation/E_ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2.h"
#include "platform/render/Sprite.h"

namespace gridlark {

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class Pool;

class FlyingItemController final : public platform::Component {
  public:
    platform::Image* itemImage = nullptr;  // set with the scene
    float burstRadius = 160;               // canvas units

    // Scale 1.5, the icon, active, then the flight (a second start during a flight is ignored; a flight
    // ends when the item is deactivated, so a reused item starts clean).
    void AnimateFlyingItem(std::shared_ptr<const platform::Sprite> p_icon, platform::Vector2 p_start,
                           platform::RectTransform* p_target, E_ItemType p_type);

  private:
    platform::Routine C_Fly(platform::Vector2 p_start, platform::RectTransform* p_target,
                            platform::LifeToken p_targetLife, E_ItemType p_type);
    void PlaceAt(platform::Vector2 p_world);
    platform::RoutineHandle _flyingAnimationHandle;
    std::string ScaleTweenId() const;  // this item's own scale tween
};

class FlyingItemsManager final : public platform::Component {
  public:
    // Set with the scene: coins, hint, bomb; and the pool of flying items.
    std::vector<std::shared_ptr<const platform::Sprite>> itemsSpriteList;
    Pool* flyingItemsPool = nullptr;

    void ShowFlyingItems(E_ItemType p_rewardType, int p_amount, platform::RectTransform* p_start,
                         platform::RectTransform* p_target, float p_delay);
    std::shared_ptr<const platform::Sprite> GetRewardIcon(E_ItemType p_type) const;

  private:
    platform::Routine C_Spawn(E_ItemType p_type, int p_count, platform::Vector2 p_start,
                              platform::RectTransform* p_target, float p_delay);
};

}  // namespace gridlark

/*
 * Sends reward icons from a start point to a target, one after another. ShowFlyingItems reads the
 * start position and starts C_Spawn, which takes an item from the pool for each icon and hands it
 * to AnimateFlyingItem. Each item then runs its own C_Fly: a short burst to a random point, the
 * flight to the target, and at the end it deactivates itself and pulses the target. Positions are
 * passed in world space, and PlaceAt converts them for the item's parent.
 */
#include "foundation/FlyingItemsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/AudioManager.h"
#include "foundation/Pool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using namespace platform;

namespace {
constexpr double kBurstSeconds = 0.3;
constexpr double kFlightSeconds = 0.35;
}  // namespace

void FlyingItemsManager::ShowFlyingItems(E_ItemType p_rewardType, int p_amount, RectTransform* p_start,
                                         RectTransform* p_target, float p_delay) {
    // An amount of 0 still sends one icon, and an amount of 50 sends six.
    const int count = std::clamp(p_amount, 1, 6);
    const Vector2 start = p_start ? p_start->position() : Vector2{};
    Scheduler::Current().Start(this, C_Spawn(p_rewardType, count, start, p_target, p_delay));
}

std::shared_ptr<const Sprite> FlyingItemsManager::GetRewardIcon(E_ItemType p_type) const {
    const auto index = static_cast<size_t>(p_type);
    // The type's value is the index into the list, so only these three types may reach the lookup.
    if (p_type != E_ItemType::coins && p_type != E_ItemType::hint && p_type != E_ItemType::bomb)
        return nullptr;
    return index < itemsSpriteList.size() ? itemsSpriteList[index] : nullptr;
}

Routine FlyingItemsManager::C_Spawn(E_ItemType p_type, int p_count, Vector2 p_start, RectTransform* p_target,
                                    float p_delay) {
    for (int i = 0; i < p_count; ++i) {
        co_await Wait::Frames(1);
        GameObject* object = flyingItemsPool ? flyingItemsPool->GetObject(true) : nullptr;
        auto* item = object ? object->GetComponent<FlyingItemController>() : nullptr;
        if (!item) {
            Log::Error("[FlyingItemsManager] The pool gave no flying item");
            co_return;
        }
        item->AnimateFlyingItem(GetRewardIcon(p_type), p_start, p_target, p_type);
        co_await Wait::Frames(1);
        item->gameObject()->SetActive(true);
        // Spaces the icons: with a delay of 0.1 the next one sets off 0.1 s plus two frames later.
        co_await Wait::Seconds(p_delay);
    }
}

std::string FlyingItemController::ScaleTweenId() const {
    return fmt::format("FlyingItemScale_{}", GetInstanceID());
}

void FlyingItemController::AnimateFlyingItem(std::shared_ptr<const Sprite> p_icon, Vector2 p_start,
                                             RectTransform* p_target, E_ItemType p_type) {
    // A scale tween left from an earlier flight would keep changing the size set below.
    Tweens::Current().Kill(ScaleTweenId());
    rectTransform().SetLocalScale({1.5f, 1.5f});
    if (itemImage) {
        itemImage->SetSprite(p_icon);
        // No icon: nothing to see, but the item still flies and pulses its target.
        itemImage->SetEnabled(p_icon != nullptr);
    }
    gameObject()->SetActive(true);
    const LifeToken life = p_target ? p_target->gameObject()->Lifetime() : LifeToken{};
    _flyingAnimationHandle.Start(this, C_Fly(p_start, p_target, life, p_type), StartMode::Ignore,
                                 OwnerBinding::WhileActive);
}

void FlyingItemController::PlaceAt(Vector2 p_world) {
    if (RectTransform* parent = rectTransform().parent()) {
        // With a parent area centred at x 200, a local x of 260 becomes an anchored x of 60.
        const Vector2 local = parent->InverseTransformPoint(p_world);
        const Rect area = parent->rect();
        // Anchored at the parent's centre: the position is the offset from that centre.
        rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rectTransform().SetAnchoredPosition(local - area.center());
    }
}

Routine FlyingItemController::C_Fly(Vector2 p_start, RectTransform* p_target, LifeToken p_targetLife,
                                    E_ItemType p_type) {
    PlaceAt(p_start);
    // With the default radius this is up to 160 to either side and 0 to -160 in y, so a corner
    // lies about 226 away.
    const Vector2 burst =
        p_start + Vector2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 0.0f)} * burstRadius;
    tween::Scale(rectTransform(), 1, 0.4).SetDelay(0.15).SetId(ScaleTweenId());

    // The pass that exceeds 1 is not drawn: frames of 0.12 s give 0, 0.4 and 0.8, and the next
    // loop then starts exactly at the burst point.
    for (double progress = 0; progress <= 1; progress += Time::deltaTime() / kBurstSeconds) {
        PlaceAt(p_start + (burst - p_start) * static_cast<float>(std::clamp(progress, 0.0, 1.0)));
        co_await Wait::Frames(1);
    }
    Vector2 target{};
    for (double progress = 0; progress <= 1; progress += Time::deltaTime() / kFlightSeconds) {
        // Read each frame, so the item follows a moving target; once the target is gone, the last
        // position read is kept.
        if (p_target && IsAlive(p_targetLife)) target = p_target->position();
        PlaceAt(burst + (target - burst) * static_cast<float>(std::clamp(progress, 0.0, 1.0)));
        co_await Wait::Frames(1);
    }
    // The routine is bound to the active item, so no wait may follow this line; pulse and sound
    // belong to the same step.
    gameObject()->SetActive(false);
    if (p_target && IsAlive(p_targetLife)) {
        tween::Scale(*p_target, 1.2f, 0.1);
        tween::Scale(*p_target, 1, 0.1).SetDelay(0.1);
    }
    if (p_type == E_ItemType::coins && AudioManager::Instance) {
        AudioManager::Instance->PlaySound(E_AudioClipType::sfx_coin_hit_ui, false);
    }
}

}  // namespace gridlark

#pragma once
// The gift of a tower level: claimed the moment the screen opens (so leaving the app mid-animation keeps
// it), then the gift flies from its shelf to the middle, opens and shows its items over a bar of the
// player's balances before the gain. The claim button flies the items into the bar, rolls the balances
// and leaves: back to the tower while the run goes on, else to the event's card.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "events/WinStreakEventSO.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class WinStreakRewardScreenController final : public ScreenBase {
  public:
    static constexpr float kBarSlotWidth = 260;  // one kind of item in the balance bar

    // One kind of item: its group in the balance bar and its item in the middle.
    struct ItemViews {
        E_ItemType type = E_ItemType::none;
        platform::GameObject* infoGroupGO = nullptr;
        platform::RectTransform* infoIconRT = nullptr;
        platform::Text* infoValueTXT = nullptr;
        platform::CanvasGroup* rewardCG = nullptr;
        platform::RectTransform* rewardIconRT = nullptr;
        platform::Text* rewardValueTXT = nullptr;
        platform::CanvasGroup* rewardValueCG = nullptr;
    };

    // Set in the scene.
    platform::CanvasGroup* _underlayCG = nullptr;
    platform::CanvasGroup* _messageCG = nullptr;
    platform::Text* _positionMessageTXT = nullptr;
    platform::CanvasGroup* _rewardInfoCanvasGroup = nullptr;
    platform::RectTransform* _rewardMainGroupRectTransform = nullptr;
    platform::CanvasGroup* _rewardGroupCanvasGroup = nullptr;
    platform::RectTransform* _rewardGroupRectTransform = nullptr;
    platform::GameObject* _normalGiftGO = nullptr;
    platform::GameObject* _grandGiftGO = nullptr;
    platform::RectTransform* _normalGiftTopRectTransform = nullptr;
    platform::RectTransform* _grandGiftTopRectTransform = nullptr;
    platform::Image* _normalGiftBoxImage = nullptr;
    platform::Image* _normalGiftTopImage = nullptr;
    platform::Image* _grandGiftBoxImage = nullptr;
    platform::Image* _grandGiftTopImage = nullptr;
    platform::CanvasGroup* _sunrayGroupCG = nullptr;
    platform::CanvasGroup* _buttonsCanvasGroup = nullptr;
    // Coins, bombs, hints.
    std::array<ItemViews, 3> _items;

    void Awake() override;
    void ShowScreen(bool p_open) override;
    void InitScreen();
    void ButtonClaim();

    // What this opening claimed; empty when the claim was refused.
    const std::vector<WinStreakCachedReward>& ClaimedItems() const { return _cachedRewardListToClaim; }

  private:
    platform::Routine C_Opening();
    platform::Routine C_Claim();
    void SetRewardsInitialPosition(platform::Vector2 p_world);
    ItemViews* ViewsOf(E_ItemType p_type);
    std::vector<ItemViews*> ShownItems();

    E_GiftType _cachedGiftType = E_GiftType::none;
    platform::RoutineHandle _screenAnimHandle;
    const std::string _screenAnimId = "WinStreakRewardScreenAnim";
    std::vector<WinStreakCachedReward> _cachedRewardListToClaim;
};

WinStreakRewardScreenController* BuildWinStreakRewardScreen(platform::GameObject* p_parent);

}  // namespace gridlark

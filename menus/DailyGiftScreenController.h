#pragma once
// The daily gift: three bouncing boxes; the one the player taps opens and shows the drawn reward, which
// is collected as it is or doubled by a rewarded video. The gift counts as taken from the tap.
#include <array>

#include "foundation/DailyReward.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ButtonStatusAd;

class DailyGiftScreenController final : public ScreenBase {
  public:
    static constexpr const char* BOUNCE_TWEEN_ID = "daily_reward_bouncing_boxes";
    static constexpr const char* OPEN_TWEEN_ID = "daily_gift_open_reward";
    static constexpr int kBoxes = 3;

    struct GiftBox {
        platform::Button* button = nullptr;
        platform::CanvasGroup* group = nullptr;
        platform::RectTransform* rect = nullptr;
        platform::RectTransform* topRect = nullptr;
        platform::Image* body = nullptr;
        platform::Image* top = nullptr;
    };

    // Set by the builder.
    std::array<GiftBox, kBoxes> boxes{};
    platform::CanvasGroup* pickGiftTextCanvasGroup = nullptr;
    platform::CanvasGroup* rewardCanvasGroup = nullptr;
    platform::RectTransform* rewardRectTransform = nullptr;
    platform::CanvasGroup* congratulationsTextCanvasGroup = nullptr;
    platform::CanvasGroup* itemValueTextCanvasGroup = nullptr;
    platform::Image* rewardImage = nullptr;
    platform::Text* rewardValueText = nullptr;
    platform::CanvasGroup* _doubleRewardCanvasGroup = nullptr;
    platform::GameObject* _doubleRewardGroup = nullptr;
    platform::GameObject* _loaderAdGroup = nullptr;
    platform::Button* _doubleRewardButton = nullptr;
    ButtonStatusAd* _doubleRewardStatus = nullptr;  // the video check of the double button

    void Awake() override;
    void ShowScreen(bool p_Open) override;

    void ClickedGiftButton(int p_GiftIndex);
    void ButtonCollectReward();
    void ButtonGetAdDoubleReward();

    const DailyReward& RewardGenerated() const { return _rewardGenerated; }
    // The box looks in box order (0, 1, 2: each used once).
    const std::array<int, kBoxes>& BoxLooks() const { return _boxLooks; }

  private:
    void InitScreen();
    void RandomizeGiftBoxes();
    void InitDoubleRewardButton();
    // Applies the gift once, flies its icons and closes the screen.
    void Collect(int32_t p_Multiplier);
    platform::Routine C_OpenReward(int p_GiftIndex);
    platform::Routine C_CloseAfterCollect();

    std::array<platform::Vector2, kBoxes> giftBoxInitialPositionList{};
    std::array<int, kBoxes> _boxLooks{0, 1, 2};
    DailyReward _rewardGenerated;
    bool _isRewardCollected = true;
    platform::RoutineHandle _openRewardHandle;
    platform::RoutineHandle _closeHandle;
};

// Registers the gift screen.
void RegisterDailyGiftScreen();

}  // namespace gridlark

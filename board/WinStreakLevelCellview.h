#pragma once
// One level of the win-streak tower: its number (selected when it is the level shown), a shelf on the
// levels that have one, and the gift on that shelf, open once claimed.
#include <cstdint>

#include "events/WinStreakEventSO.h"
#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SnapshotGroup;
class Text;
}  // namespace platform

class WinStreakLevelCellview final : public platform::Component {
  public:
    static constexpr float kHeight = 285;

    // Set in the scene.
    platform::GameObject* _unselectedNumberObject = nullptr;
    platform::Text* _unselectedNumberText = nullptr;
    platform::GameObject* _selectedNumberObject = nullptr;
    platform::Text* _selectedNumberText = nullptr;
    platform::GameObject* _normalShelfObject = nullptr;
    platform::GameObject* _grandShelfObject = nullptr;
    platform::RectTransform* normalGiftGroupRT = nullptr;
    platform::Image* _normalGiftTopImage = nullptr;
    platform::Image* _normalGiftBoxImage = nullptr;
    platform::GameObject* _normalGiftGlowObject = nullptr;
    platform::CanvasGroup* normalGiftCG = nullptr;
    platform::RectTransform* grandGiftGroupRT = nullptr;
    platform::Image* _grandGiftTopImage = nullptr;
    platform::Image* _grandGiftBoxImage = nullptr;
    platform::GameObject* _grandGiftGlowObject = nullptr;
    platform::GameObject* _sunrayObject = nullptr;
    platform::RectTransform* avatarAnchorRT = nullptr;
    platform::SnapshotGroup* _picture = nullptr;  // the storey as drawn, made again on each change

    int32_t Level() const { return _cachedLevelData.level; }
    void SetData(const WinStreaklevelData& p_data, int32_t p_currentLevel);
    void UpdateLevelState(bool p_selected);
    void HideGift();
    void FadeInOpenedGift();

  private:
    WinStreaklevelData _cachedLevelData;
};

// A level cell under the parent, hidden until the tower places it.
platform::GameObject* BuildWinStreakLevelCell(platform::GameObject* p_parent);

}  // namespace gridlark

#pragma once
// The queue that spaces the small labels rising from a square: the experience, score and combo systems
// register one action of each kind per square, and the board engine asks for the square's queue to run.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/DataAsset.h"
#include "platform/ui/Vector2Int.h"

namespace gridlark {

class BoardMiniPopupTrigger {
  public:
    // One slot per kind: registering again before the queue runs replaces the pending action.
    std::function<void()> _experienceTrigger;
    std::function<void()> _scoreTrigger;
    std::function<void(platform::Vector2Int, int32_t)> _comboTrigger;
    platform::Vector2Int _comboPosition;
    int32_t _comboValue = 0;
};

class BoardMiniPopupsTriggerSO final : public platform::DataAsset {
  public:
    void SubscribeExperiencePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action);
    void SubscribeScorePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action);
    void SubscribeComboPopup(int32_t p_x, int32_t p_y, int32_t p_comboValue,
                             std::function<void(platform::Vector2Int, int32_t)> p_action);

    // The square's trigger, made on first use.
    BoardMiniPopupTrigger& TriggerAt(int32_t p_x, int32_t p_y) { return _miniPopupsList[{p_x, p_y}]; }

  private:
    std::map<std::pair<int32_t, int32_t>, BoardMiniPopupTrigger> _miniPopupsList;
};

}  // namespace gridlark

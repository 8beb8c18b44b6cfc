/*
 * Stores the pending label actions by square and kind; nothing runs here.
 */
#include "board/BoardMiniPopupsTriggerSO.h"

namespace gridlark {

void BoardMiniPopupsTriggerSO::SubscribeExperiencePopup(int32_t p_x, int32_t p_y,
                                                        std::function<void()> p_action) {
    TriggerAt(p_x, p_y)._experienceTrigger = std::move(p_action);
}

void BoardMiniPopupsTriggerSO::SubscribeScorePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action) {
    TriggerAt(p_x, p_y)._scoreTrigger = std::move(p_action);
}

void BoardMiniPopupsTriggerSO::SubscribeComboPopup(
    int32_t p_x, int32_t p_y, int32_t p_comboValue,
    std::function<void(platform::Vector2Int, int32_t)> p_action) {
    BoardMiniPopupTrigger& trigger = TriggerAt(p_x, p_y);
    trigger._comboTrigger = std::move(p_action);
    // The combo action takes arguments, so they are stored beside it. All three are replaced
    // together, which keeps a newer action from running with an older count.
    trigger._comboPosition = {p_x, p_y};
    trigger._comboValue = p_comboValue;
}

}  // namespace gridlark

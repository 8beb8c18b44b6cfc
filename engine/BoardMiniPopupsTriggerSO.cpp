/*
 * Keeps one slot per label kind for every square used and plays a square's labels in a fixed
 * order: experience, score, combo. The Subscribe methods only fill slots; TriggerPopupsQueue
 * starts the square's coroutine, so registering has to come first. Each square has its own routine
 * handle, so the queues of different squares overlap freely.
 */
#include "engine/BoardMiniPopupsTriggerSO.h"

namespace gridlark {

namespace {

constexpr double kLabelGap = 0.5;

}  // namespace

void BoardMiniPopupTrigger::SubscribeComboTrigger(platform::Vector2Int p_position, int32_t p_value,
                                                  ComboAction p_action) {
    _comboTrigger = std::move(p_action);
    _comboPosition = p_position;
    _comboValue = p_value;
}

void BoardMiniPopupTrigger::TriggerQueue(const platform::Object* p_owner) {
    _popupTriggerHandler.Start(p_owner, C_TriggerQueue(), platform::StartMode::Ignore);
}

platform::Routine BoardMiniPopupTrigger::C_TriggerQueue() {
    // The slot is emptied before the call, so a label plays once, and an action that registers its
    // own kind again fills the slot for a later run. An empty slot costs no wait: a lone score
    // label shows at once.
    if (auto action = std::exchange(_experienceTrigger, nullptr)) {
        action();
        co_await platform::Wait::Seconds(kLabelGap);
    }
    if (auto action = std::exchange(_scoreTrigger, nullptr)) {
        action();
        co_await platform::Wait::Seconds(kLabelGap);
    }
    if (auto action = std::exchange(_comboTrigger, nullptr)) {
        action(_comboPosition, _comboValue);
        co_await platform::Wait::Seconds(kLabelGap);
    }
}

void BoardMiniPopupsTriggerSO::KillPopupTriggers() {
    for (auto& [position, trigger] : _miniPopupsList) trigger->KillTriggerQueue();
}

BoardMiniPopupTrigger& BoardMiniPopupsTriggerSO::TriggerAt(int32_t p_x, int32_t p_y) {
    // operator[] inserts a null pointer for a new square and the next line fills it, so
    // KillPopupTriggers can call through every entry. The returned reference holds until
    // InitPopupTriggers clears the map.
    auto& trigger = _miniPopupsList[platform::Vector2Int{p_x, p_y}];
    if (!trigger) trigger = std::make_unique<BoardMiniPopupTrigger>();
    return *trigger;
}

void BoardMiniPopupsTriggerSO::SubscribeExperiencePopup(int32_t p_x, int32_t p_y,
                                                        std::function<void()> p_action) {
    TriggerAt(p_x, p_y).SubscribeExperienceTrigger(std::move(p_action));
}

void BoardMiniPopupsTriggerSO::SubscribeScorePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action) {
    TriggerAt(p_x, p_y).SubscribeScoreTrigger(std::move(p_action));
}

void BoardMiniPopupsTriggerSO::SubscribeComboPopup(int32_t p_x, int32_t p_y, int32_t p_comboValue,
                                                   BoardMiniPopupTrigger::ComboAction p_action) {
    TriggerAt(p_x, p_y).SubscribeComboTrigger({p_x, p_y}, p_comboValue, std::move(p_action));
}

void BoardMiniPopupsTriggerSO::TriggerPopupsQueue(int32_t p_x, int32_t p_y) {
    TriggerAt(p_x, p_y).TriggerQueue(this);
}

}  // namespace gridlark

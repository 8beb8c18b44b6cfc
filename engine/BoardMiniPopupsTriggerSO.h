#pragma once
// Queues the mini labels over a board square (experience, score, combo) and plays them one after
// another, 0.5 seconds apart. The experience, score and combo systems register what is due; the
// engine asks for a square's queue after it placed a correct number there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/DataAsset.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

// The pending labels of one square, one slot per kind.
class BoardMiniPopupTrigger {
  public:
    using ComboAction = std::function<void(platform::Vector2Int, int32_t)>;

    void SubscribeExperienceTrigger(std::function<void()> p_action) {
        _experienceTrigger = std::move(p_action);
    }
    void SubscribeScoreTrigger(std::function<void()> p_action) { _scoreTrigger = std::move(p_action); }
    void SubscribeComboTrigger(platform::Vector2Int p_position, int32_t p_value, ComboAction p_action);
    // Starts the square's queue; a queue already running goes on.
    void TriggerQueue(const platform::Object* p_owner);
    void KillTriggerQueue() { _popupTriggerHandler.Kill(); }

    // The pending actions, one slot per kind: registering again before the queue runs replaces one.
    std::function<void()> _experienceTrigger;
    std::function<void()> _scoreTrigger;
    ComboAction _comboTrigger;
    platform::Vector2Int _comboPosition;
    int32_t _comboValue = 0;

  private:
    platform::Routine C_TriggerQueue();

    platform::RoutineHandle _popupTriggerHandler;
};

class BoardMiniPopupsTriggerSO final : public platform::DataAsset {
  public:
    // A new empty set of squares (the game screen opens).
    void InitPopupTriggers() { _miniPopupsList.clear(); }
    // Stops every running queue; pending labels wait for the next opening (the game screen closes).
    void KillPopupTriggers();

    void SubscribeExperiencePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action);
    void SubscribeScorePopup(int32_t p_x, int32_t p_y, std::function<void()> p_action);
    void SubscribeComboPopup(int32_t p_x, int32_t p_y, int32_t p_comboValue,
                             BoardMiniPopupTrigger::ComboAction p_action);
    void TriggerPopupsQueue(int32_t p_x, int32_t p_y);
    // The square's trigger, made on first use.
    BoardMiniPopupTrigger& TriggerAt(int32_t p_x, int32_t p_y);

  private:
    struct PositionOrder {
        bool operator()(platform::Vector2Int a, platform::Vector2Int b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };

    std::map<platform::Vector2Int, std::unique_ptr<BoardMiniPopupTrigger>, PositionOrder> _miniPopupsList;
};

}  // namespace gridlark

#pragma once
// The win-streak event and its tower: the server's tower (height, gifts by level, claimed levels), the
// tower as drawn, and the player's climb as two levels: the one reached and the one last shown.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/E_ItemType.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/geometry/Vector2.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

enum class E_EventBehaviour : int32_t { none = 0, firstTimeEnter = 1, levelWin = 2, levelfailed = 3 };
enum class E_ShelfType : int32_t { none = 0, normal = 1, grand = 2 };
enum class E_GiftType : int32_t { none = 0, bronze = 1, silver = 2, gold = 3 };

struct WinStreakReward {
    E_ItemType itemType = E_ItemType::none;
    int32_t amount = 0;
    void Fields(auto& v) {
        v("itemType", itemType);
        v("amount", amount);
    }
};

struct WinStreakRewardList {
    int32_t level = 0;
    std::vector<WinStreakReward> rewardList;
    void Fields(auto& v) {
        v("level", level);
        v("rewardList", rewardList);
    }
};

struct WinStreaklevelData {
    int32_t level = 0;
    E_ShelfType shelfType = E_ShelfType::none;
    E_GiftType giftType = E_GiftType::none;
    bool rewardClaimed = false;
    void Fields(auto& v) {
        v("level", level);
        v("shelfType", shelfType);
        v("giftType", giftType);
        v("rewardClaimed", rewardClaimed);
    }
};

struct WinStreakCachedReward {
    E_ItemType itemType = E_ItemType::none;
    int32_t previousAmount = 0;
    int32_t currentAmount = 0;
    int32_t EarnedAmount() const { return currentAmount - previousAmount; }
};

class WinStreakEventSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(WinStreakEventSO)
    void Fields(auto& v) {
        v("_towerHeight", _towerHeight);
        v("_introAnimWatched", _introAnimWatched);
        v("_currentStreakLevel", _currentStreakLevel);
        v("_nextStreakLevel", _nextStreakLevel);
        v("_currentEventBehaviour", _currentEventBehaviour);
        v("_startDate", _startDate);
        v("_endDate", _endDate);
        v("_rewardList", _rewardList);
        v("_rewardsClaimed", _rewardsClaimed);
        v("towerGeneratedDataList", towerGeneratedDataList);
        v("_hasEventFinished", _hasEventFinished);
        v("_hasUnseenActivity", _hasUnseenActivity);
        v("_isEventAlwaysActive", _isEventAlwaysActive);
    }
    void ResetData() override;
    // Reads the file, then keeps the levels inside the tower it holds (saved when it had to).
    void LoadData() override;

    // After every win_streak_event reply, applied or not.
    platform::Event<> OnEventDataProcessed;
    // The gift screen is done with a claimed gift.
    platform::Event<> OnRewardClaimed;

    int32_t TowerHeight() const { return _towerHeight; }
    bool IntroAnimWatched() const { return _introAnimWatched; }
    bool HasEventStarted() const { return _introAnimWatched; }
    // The level last shown on the tower; the next tower game is level CurrentStreaklevel() + 1.
    int32_t CurrentStreaklevel() const { return _currentStreakLevel; }
    // The level reached.
    int32_t NextStreaklevel() const { return _nextStreakLevel; }
    E_EventBehaviour CurrentEventBehaviour() const { return _currentEventBehaviour; }
    bool HasEventFinished() const { return _hasEventFinished; }
    bool HasUnseenActivity() const { return _hasUnseenActivity; }
    platform::Vector2 RewardInTowerPosition() const { return _rewardInTowerPosition; }
    const std::vector<WinStreaklevelData>& TowerLevels() const { return towerGeneratedDataList; }

    // True while the event's start is reached and its end not yet passed (whole seconds, UTC).
    bool IsEventActive() const;
    int64_t SecondsToStart() const;
    int64_t SecondsToEnd() const;
    // The developer switch: the sidebar shows the event whatever its dates. A flip is saved with the
    // store's next save.
    bool IsEventAlwaysActive() const { return _isEventAlwaysActive; }
    void ToggleEventAlwaysActive() { _isEventAlwaysActive = !_isEventAlwaysActive; }

    bool HasTowerGeneratedData() const { return !towerGeneratedDataList.empty(); }
    // A gift not yet claimed stands on the level reached; false while there is no tower.
    bool HasRewardToClaim() const;
    // The top is reached and its gift claimed.
    bool IsEventComplete() const;
    bool PlayerMadeProgress() const { return _currentStreakLevel < _nextStreakLevel; }
    bool IsEventLastReward() const { return _towerHeight == _nextStreakLevel; }
    bool IsLevelGift(int32_t p_level) const;
    std::vector<WinStreakReward> GetLevelReward(int32_t p_level) const;
    E_GiftType GetLevelGiftType(int32_t p_level) const;

    // The difficulty of a tower level; the difficulties repeat every 8 levels.
    E_SudokuDifficulty GetLevelDifficulty(int32_t p_level) const;
    // A tower game solved: one level up, never past the top. Saves.
    void LevelWon();
    // A tower game lost at its third mistake: back to the foot. Saves.
    void LevelFailed();
    // The loss taken back by a second chance. Saves.
    void SecondChanceUsed();

    // The "win_streak_event" object of a user_reload reply: the event's start and end; times that cannot
    // be read are logged and the stored ones kept. Saves.
    void UpdateUserReloadData(const platform::Json& p_data);
    // The win_streak_event reply: the tower anew, unless a gift waits on the kept one.
    void ProcessEventData(const platform::Json& p_data);
    // The win_streak_reward_claim reply: the claimed levels.
    void ProcessClaimReward(const platform::Json& p_data);

    // What the tower screen plays next: the intro, a climb or a fall (not saved).
    void UpdateCurrentScreenbehaviour();
    // The played behaviour takes effect. Saves.
    void FinishCurrentBehaviour();
    void SetTowerAnimWatched();
    void SetUnseenActivity(bool p_value);
    void SetCachedGiftPosition(platform::Vector2 p_position) { _rewardInTowerPosition = p_position; }
    // Claims the gift of the level reached: sends the claim, credits its items and lists them with the
    // balances before and after. False, with an empty list, when the tower is already complete or the
    // level's gift was claimed before.
    bool CanClaimReward(std::vector<WinStreakCachedReward>& o_rewards);
    void RewardClaimed() { OnRewardClaimed.Raise(); }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    void GenerateTowerData();
    void FinishEventData();

    int32_t _towerHeight = 0;
    bool _introAnimWatched = false;
    int32_t _currentStreakLevel = 0;
    int32_t _nextStreakLevel = 0;
    E_EventBehaviour _currentEventBehaviour = E_EventBehaviour::none;
    // UTC, "yyyy-MM-dd HH:mm:ss".
    std::string _startDate;
    std::string _endDate;
    std::vector<WinStreakRewardList> _rewardList;
    std::vector<int32_t> _rewardsClaimed;
    std::vector<WinStreaklevelData> towerGeneratedDataList;
    std::vector<WinStreakReward> _cachedLevelRewardList;
    platform::Vector2 _rewardInTowerPosition{};
    bool _hasEventFinished = false;
    bool _hasUnseenActivity = false;
    bool _isEventAlwaysActive = false;
};

}  // namespace gridlark

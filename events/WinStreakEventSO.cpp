/*
 * Keeps the player's place on the win-streak tower and pays its gifts. _nextStreakLevel follows
 * the game results at once, while _currentStreakLevel stays at the level last shown;
 * UpdateCurrentScreenbehaviour turns their difference into what the screen plays, and
 * FinishCurrentBehaviour then brings them together. ProcessEventData takes the tower's height,
 * gifts and claimed levels from the server and GenerateTowerData builds the levels from them.
 * CanClaimReward credits a gift and, at the top, clears the tower through FinishEventData.
 */
#include "events/WinStreakEventSO.h"

#include <algorithm>
#include <optional>

#include "events/EventWindow.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "services/ReplyFields.h"
#include "services/UserInventorySO.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {
namespace {

// A reply's item: "booster_" dropped once, then the item's value name; anything else is coins.
E_ItemType ItemOfServerText(std::string p_text) {
    // "booster_hint" is cut to "hint"; 8 is the length of "booster_".
    if (const size_t booster = p_text.find("booster_"); booster != std::string::npos)
        p_text.erase(booster, 8);
    for (E_ItemType type : {E_ItemType::coins, E_ItemType::hint, E_ItemType::bomb, E_ItemType::magic_note})
        if (ItemTypeName(type) == p_text) return type;
    return E_ItemType::coins;
}

// The whole numbers of a reply's array; entries of another kind are logged and skipped.
std::vector<int32_t> LevelsOf(const platform::Json& p_reply, const char* p_key) {
    std::vector<int32_t> levels;
    const platform::Json* list = PresentNodeOf(p_reply, p_key, true);
    if (!list) return levels;
    for (const platform::Json& entry : *list) {
        if (entry.is_number_integer()) {
            levels.push_back(entry.get<int32_t>());
        } else {
            platform::Log::Warningf("[WinStreakEvent] A claimed level is no whole number: {}",
                                    platform::DumpJson(entry));
        }
    }
    return levels;
}

std::vector<WinStreakRewardList> GiftsOf(const platform::Json& p_reply) {
    std::vector<WinStreakRewardList> gifts;
    const platform::Json* list = PresentNodeOf(p_reply, "rewards", true);
    if (!list) return gifts;
    for (const platform::Json& entry : *list) {
        if (!entry.is_object()) continue;
        WinStreakRewardList gift;
        // A gift without a readable position lands on level 0, the tower's foot.
        gift.level = PresentIntegerOf(entry, "position").value_or(0);
        if (const platform::Json* items = PresentNodeOf(entry, "rewards", true)) {
            for (const platform::Json& item : *items) {
                if (!item.is_object()) continue;
                gift.rewardList.push_back({ItemOfServerText(PresentTextOf(item, "item").value_or("")),
                                           PresentIntegerOf(item, "amount").value_or(0)});
            }
        }
        // Added even when none of its items could be read: the level still counts as a gift, with
        // nothing in it.
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

bool Contains(const std::vector<int32_t>& p_levels, int32_t p_level) {
    return std::find(p_levels.begin(), p_levels.end(), p_level) != p_levels.end();
}

}  // namespace

// Goes further than FinishEventData: the dates and the finished mark are forgotten too. Nothing is
// saved here.
void WinStreakEventSO::ResetData() {
    _towerHeight = 0;
    _introAnimWatched = false;
    _currentStreakLevel = 0;
    _nextStreakLevel = 0;
    _currentEventBehaviour = E_EventBehaviour::none;
    _startDate.clear();
    _endDate.clear();
    _rewardList.clear();
    _rewardsClaimed.clear();
    towerGeneratedDataList.clear();
    _cachedLevelRewardList.clear();
    _rewardInTowerPosition = {};
    _hasEventFinished = false;
    _hasUnseenActivity = false;
    _isEventAlwaysActive = false;
}

void WinStreakEventSO::LoadData() {
    IDataContainer::LoadData();
    // A file from a taller tower, or a hand-edited one, may hold levels above its top.
    if (_towerHeight < 0) _towerHeight = 0;
    // Nothing is trimmed or saved while both streak levels fit. With height 10, a next level of 14
    // and a current one of 12 both become 10, and a claimed level 12 is dropped.
    if (_nextStreakLevel <= _towerHeight && _currentStreakLevel <= _towerHeight) return;
    _nextStreakLevel = std::min(_nextStreakLevel, _towerHeight);
    _currentStreakLevel = std::min(_currentStreakLevel, _towerHeight);
    std::erase_if(_rewardsClaimed, [this](int32_t p_level) { return p_level > _towerHeight; });
    SaveData();
}

bool WinStreakEventSO::IsEventActive() const { return IsEventWindowOpen(_startDate, _endDate, TypeName()); }
int64_t WinStreakEventSO::SecondsToStart() const {
    return SecondsToEventDate(_startDate, "WinStreakEvent start");
}
int64_t WinStreakEventSO::SecondsToEnd() const { return SecondsToEventDate(_endDate, "WinStreakEvent end"); }

bool WinStreakEventSO::IsLevelGift(int32_t p_level) const {
    return std::any_of(_rewardList.begin(), _rewardList.end(),
                       [p_level](const WinStreakRewardList& p_gift) { return p_gift.level == p_level; });
}

// The first gift listed for the level counts; a level without a gift gives an empty list.
std::vector<WinStreakReward> WinStreakEventSO::GetLevelReward(int32_t p_level) const {
    for (const WinStreakRewardList& gift : _rewardList)
        if (gift.level == p_level) return gift.rewardList;
    return {};
}

// Reads the generated tower, whose gift types follow from the height, whereas IsLevelGift asks the
// server's reward list. Levels outside the tower have no type.
E_GiftType WinStreakEventSO::GetLevelGiftType(int32_t p_level) const {
    if (p_level < 0 || p_level >= static_cast<int32_t>(towerGeneratedDataList.size()))
        return E_GiftType::none;
    return towerGeneratedDataList[p_level].giftType;
}

// Looks at the level reached by the results, not the one last shown, so a gift can be waiting
// before the win has been played on screen.
bool WinStreakEventSO::HasRewardToClaim() const {
    return HasTowerGeneratedData() && IsLevelGift(_nextStreakLevel) &&
           !Contains(_rewardsClaimed, _nextStreakLevel);
}

// Standing at the top is not enough, its gift must be claimed too. The range check covers a tower
// that is not generated, where height and level may both be 0.
bool WinStreakEventSO::IsEventComplete() const {
    if (_nextStreakLevel != _towerHeight) return false;
    if (_nextStreakLevel < 0 || _nextStreakLevel >= static_cast<int32_t>(towerGeneratedDataList.size()))
        return false;
    return towerGeneratedDataList[_nextStreakLevel].rewardClaimed;
}

E_SudokuDifficulty WinStreakEventSO::GetLevelDifficulty(int32_t p_level) const {
    using D = E_SudokuDifficulty;
    static constexpr D kByLevel[8] = {D::easy, D::easy,   D::medium, D::easy,
                                      D::easy, D::medium, D::easy,   D::hard};
    // The pattern repeats every 8 levels: level 7 is hard, and level 10 has index 2, medium. A
    // remainder below zero, possible for negative levels, answers hard instead of reading before
    // the table.
    const int32_t index = p_level % 8;
    return index < 0 ? D::hard : kByLevel[index];
}

// _currentStreakLevel stays behind on purpose: the gap is what UpdateCurrentScreenbehaviour later
// reports as a win. At height 10, a win on level 9 leads to 10 and a win on 10 stays there.
void WinStreakEventSO::LevelWon() {
    // The top is the ceiling; a tower of height 0 keeps the player at its foot.
    _nextStreakLevel = std::max(0, std::min(_nextStreakLevel + 1, _towerHeight));
    _hasUnseenActivity = true;
    SaveData();
}

// The level last shown is kept, so SecondChanceUsed can still return to it until
// FinishCurrentBehaviour sets both to 0.
void WinStreakEventSO::LevelFailed() {
    _nextStreakLevel = 0;
    SaveData();
}

// Undoes LevelFailed: with level 4 last shown, the next level goes from 0 back to 4 and no failure
// is left to play.
void WinStreakEventSO::SecondChanceUsed() {
    _nextStreakLevel = _currentStreakLevel;
    SaveData();
}

void WinStreakEventSO::UpdateUserReloadData(const platform::Json& p_data) {
    if (std::optional<EventWindowTexts> window = ServerEventWindow(p_data, "WinStreakEvent")) {
        _startDate = window->start;
        _endDate = window->end;
    }
    SaveData();
}

void WinStreakEventSO::ProcessEventData(const platform::Json& p_data) {
    // A gift waiting on the kept tower keeps its level and contents until it is claimed.
    if (!(HasTowerGeneratedData() && HasRewardToClaim())) {
        // Without a readable height the tower has height 0, a single level that is foot and top at
        // once.
        const int32_t height = PresentIntegerOf(p_data, "tree_height").value_or(0);
        if (height < 0)
            platform::Log::Warningf("[WinStreakEvent] A tower of height {} is drawn as its foot", height);
        _towerHeight = std::max(0, height);
        _rewardList = GiftsOf(p_data);
        _rewardsClaimed = LevelsOf(p_data, "claimed");
        // The new tower may be lower than the one the streak was won on, so both levels are
        // brought under its top before the tower is built and saved.
        _nextStreakLevel = std::min(_nextStreakLevel, _towerHeight);
        _currentStreakLevel = std::min(_currentStreakLevel, _towerHeight);
        GenerateTowerData();
    }
    // Raised as well when the kept tower was left untouched, so listeners hear of every processed
    // reply.
    OnEventDataProcessed.Raise();
}

void WinStreakEventSO::ProcessClaimReward(const platform::Json& p_data) {
    // A reply without the list must leave the stored claims alone; reading it anyway would empty
    // them and let gifts be claimed again.
    if (!PresentNodeOf(p_data, "claimed", true)) return;
    _rewardsClaimed = LevelsOf(p_data, "claimed");
    SaveData();
}

void WinStreakEventSO::GenerateTowerData() {
    towerGeneratedDataList.clear();
    // Runs to the height inclusive, so the list has one entry more than the height and an entry's
    // index is its level.
    for (int32_t i = 0; i <= _towerHeight; ++i) {
        WinStreaklevelData level;
        level.level = i;
        // The top is tested first, so a height such as 10 gets its grand shelf there and not a
        // normal one. At height 12 the shelves stand at 2, 5, 10 and 12; the foot is left out
        // although 0 divides by 5.
        if (i == _towerHeight) {
            level.shelfType = E_ShelfType::grand;
        } else if (i != 0 && (i == 2 || i % 5 == 0)) {
            level.shelfType = E_ShelfType::normal;
        }
        if (level.shelfType != E_ShelfType::none) {
            // Height 0 has its one level at the top: gold, without a division by zero.
            const float x =
                _towerHeight > 0 ? static_cast<float>(i) / static_cast<float>(_towerHeight) : 1.0f;
            // At height 12, levels 2 and 5 (0.17 and 0.42) are bronze, level 10 (0.83) is silver
            // and the top, exactly 1, is gold. The limit itself belongs to silver: level 15 of 25.
            level.giftType = x < 0.6f ? E_GiftType::bronze : x < 1.0f ? E_GiftType::silver : E_GiftType::gold;
        }
        towerGeneratedDataList.push_back(level);
    }
    // The claimed levels come from the server and may lie off this tower, so each is checked
    // before it serves as an index.
    for (int32_t claimed : _rewardsClaimed)
        if (claimed >= 0 && claimed <= _towerHeight) towerGeneratedDataList[claimed].rewardClaimed = true;
    SaveData();
}

void WinStreakEventSO::UpdateCurrentScreenbehaviour() {
    _currentEventBehaviour = E_EventBehaviour::none;
    // The intro comes before a win or a failure. Their level gap stays, so they are reported by
    // the next call after SetTowerAnimWatched.
    if (!_introAnimWatched) {
        _hasEventFinished = false;
        _currentEventBehaviour = E_EventBehaviour::firstTimeEnter;
    } else if (_currentStreakLevel < _nextStreakLevel) {
        _currentEventBehaviour = E_EventBehaviour::levelWin;
    } else if (_nextStreakLevel < _currentStreakLevel) {
        _currentEventBehaviour = E_EventBehaviour::levelfailed;
    }
}

// Acts on the behaviour stored by UpdateCurrentScreenbehaviour, so that must have run first; with
// none stored the levels stay as they are. Several wins in a row are caught up in one step.
void WinStreakEventSO::FinishCurrentBehaviour() {
    switch (_currentEventBehaviour) {
        case E_EventBehaviour::levelWin:
            _currentStreakLevel = _nextStreakLevel;
            break;
        case E_EventBehaviour::levelfailed:
            _currentStreakLevel = 0;
            _nextStreakLevel = 0;
            break;
        case E_EventBehaviour::firstTimeEnter:
        case E_EventBehaviour::none:
            break;
    }
    _currentEventBehaviour = E_EventBehaviour::none;
    SaveData();
}

void WinStreakEventSO::SetTowerAnimWatched() {
    _introAnimWatched = true;
    SaveData();
}

void WinStreakEventSO::SetUnseenActivity(bool p_value) {
    _hasUnseenActivity = p_value;
    SaveData();
}

// Does more than ask: on true the gift has been credited, and o_rewards holds each item's amount
// before and after. On false o_rewards is empty.
bool WinStreakEventSO::CanClaimReward(std::vector<WinStreakCachedReward>& o_rewards) {
    o_rewards.clear();
    // A gift is credited once: a second claim of the same level (a second tap, a reopened screen) and a
    // level without a gift pay nothing.
    if (IsEventComplete() || !HasRewardToClaim()) return false;
    // Kept in a local because FinishCurrentBehaviour and FinishEventData can both change
    // _nextStreakLevel.
    const int32_t level = _nextStreakLevel;
    _cachedLevelRewardList = GetLevelReward(level);
    WinStreakEventAPI::ClaimReward(level, level == _towerHeight);
    if (!Contains(_rewardsClaimed, level)) _rewardsClaimed.push_back(level);
    if (level < static_cast<int32_t>(towerGeneratedDataList.size()))
        towerGeneratedDataList[level].rewardClaimed = true;
    // Saves the claim marks set above before the first item is credited, so the same level is
    // refused from here on. After a win it also makes the two streak levels equal, which the check
    // at the end needs.
    FinishCurrentBehaviour();
    UserInventorySO& inventory = *DataManager::UserInventory();
    for (const WinStreakReward& item : _cachedLevelRewardList) {
        // An item that the switch does not credit is still reported, with both amounts 0.
        WinStreakCachedReward claimed{item.itemType, 0, 0};
        switch (item.itemType) {
            case E_ItemType::coins:
                claimed.previousAmount = inventory.Coins();
                inventory.ModifyCoinsValue(item.amount, true);
                // Read back from the inventory instead of added up, so the reported amount is what
                // the player really holds.
                claimed.currentAmount = inventory.Coins();
                break;
            case E_ItemType::hint:
                claimed.previousAmount = inventory.Hints();
                inventory.ModifyHintsValue(item.amount, true);
                claimed.currentAmount = inventory.Hints();
                break;
            case E_ItemType::bomb:
                claimed.previousAmount = inventory.Bombs();
                inventory.ModifyBombsValue(item.amount, true);
                claimed.currentAmount = inventory.Bombs();
                break;
            case E_ItemType::magic_note:
            case E_ItemType::none:
                break;
        }
        o_rewards.push_back(claimed);
    }
    // Stays last, since it sets the levels and the height to 0. If the win had not been put up by
    // UpdateCurrentScreenbehaviour, the levels still differ here and the tower is kept.
    if (_currentStreakLevel == _nextStreakLevel && _nextStreakLevel == _towerHeight) FinishEventData();
    return true;
}

// The dates stay, so IsEventActive answers as before. With the intro unwatched again, the next
// UpdateCurrentScreenbehaviour reports a first entry and takes back the finished mark; the next
// ProcessEventData builds a new tower.
void WinStreakEventSO::FinishEventData() {
    _introAnimWatched = false;
    _hasEventFinished = true;
    _currentStreakLevel = 0;
    _nextStreakLevel = 0;
    _towerHeight = 0;
    _rewardsClaimed.clear();
    _rewardList.clear();
    towerGeneratedDataList.clear();
    SaveData();
}

}  // namespace gridlark

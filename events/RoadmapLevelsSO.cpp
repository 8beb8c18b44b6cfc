/*
 * Builds the level path in batches and moves the player along it. CreateEventLevels lays the first
 * long batch and CreateExtraLevels appends short ones; both fill _cachedDifficultyList first,
 * because CreateLevel takes each level's difficulty from it. _giftIntervalIndex points at the next
 * chest position and must stay ahead of the path's last level. CompleteLevel and FixLevelsTill
 * find their place with LastCompleteIndex, extend the path near its end and save.
 */
#include "events/RoadmapLevelsSO.h"

#include <algorithm>
#include <cmath>

#include "engine/LevelsDatabaseSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using E = E_SudokuDifficulty;
using T = E_RoadmapLevelType;

// The authored difficulty cycle of a batch and the levels after which the first chests stand; past the
// last entry a chest follows every third level.
const std::vector<E_SudokuDifficulty> kDifficultyCycle{E::easy, E::medium, E::easy, E::medium,
                                                       E::hard, E::medium, E::hard, E::expert};
// Must ascend and never be empty: PlaceGiftCursor searches it as a sorted list and CreateLevel
// extends it from its last entry.
const std::vector<int32_t> kGiftLevels{2, 5, 9, 14, 20, 27, 35};
constexpr int32_t kGiftStepAfterList = 3;

int32_t Breakpoint(float p_divisor) {
    const float average = DataManager::UserProgress()->TotalAverageGamesLifeTime();
    // An average of 2.5 games gives 35 for gold, 14 for silver and 7 for bronze. An average of 0
    // gives 0 for all three, so no medal is placed, as levels start at 1.
    return static_cast<int32_t>(std::ceil(average * RoadmapLevelsSO::MEDALS_BASE_MULT / p_divisor));
}

}  // namespace

void RoadmapLevelsSO::OnEnable() {
    _customIntervalDifficulty = kDifficultyCycle;
    _customIntervalGifts = kGiftLevels;
    ResetData();
}

void RoadmapLevelsSO::ResetData() {
    roadmapLevels.clear();
    _cachedDifficultyList.clear();
    _giftIntervalIndex = 0;
}

void RoadmapLevelsSO::LoadData() {
    IDataContainer::LoadData();
    if (_customIntervalDifficulty.empty()) {
        platform::Log::Warning(
            "[RoadmapLevels] The saved difficulty cycle is empty; the authored one is used");
        _customIntervalDifficulty = kDifficultyCycle;
    }
    if (_customIntervalGifts.empty()) {
        platform::Log::Warning(
            "[RoadmapLevels] The saved chest levels are empty; the authored ones are used");
        _customIntervalGifts = kGiftLevels;
    }
    PlaceGiftCursor();
}

void RoadmapLevelsSO::PlaceGiftCursor() {
    const int32_t last = roadmapLevels.empty() ? 0 : roadmapLevels.back().levelIndex;
    // The first entry strictly above the last level: a path ending at 10 continues with the chest
    // at 14. With no such entry the cursor equals the list's size, and CreateLevel appends the
    // next position.
    const auto next = std::upper_bound(_customIntervalGifts.begin(), _customIntervalGifts.end(), last);
    _giftIntervalIndex = static_cast<size_t>(next - _customIntervalGifts.begin());
}

int32_t RoadmapLevelsSO::GoldBreakpoint() const { return Breakpoint(1.0f); }
int32_t RoadmapLevelsSO::SilverBreakpoint() const { return Breakpoint(2.5f); }
int32_t RoadmapLevelsSO::BronzeBreakpoint() const { return Breakpoint(5.0f); }

int32_t RoadmapLevelsSO::LastCompleteIndex() {
    for (size_t i = 0; i < roadmapLevels.size(); ++i) {
        RoadmapLevelData& row = roadmapLevels[i];
        if (row.levelType == T::completed) continue;
        // This lookup changes the path: it is what unlocks the level after a completed one. A
        // chest or medal also stops the search but keeps its type.
        if (row.levelType == T::locked) row.levelType = T::current;
        return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(roadmapLevels.size()) - 1;
}

RoadmapLevelData RoadmapLevelsSO::CurrentLevelData() {
    const int32_t index = LastCompleteIndex();
    return index < 0 ? RoadmapLevelData() : roadmapLevels[static_cast<size_t>(index)];
}

void RoadmapLevelsSO::CompleteLevel() {
    const int32_t index = LastCompleteIndex();
    if (index < 0) {
        platform::Log::Warning("[RoadmapLevels] The path is empty; there is no level to complete");
        return;
    }
    RoadmapLevelData& row = roadmapLevels[static_cast<size_t>(index)];
    if (row.IsLevel())
        row.levelType = T::completed;
    else
        roadmapLevels.erase(roadmapLevels.begin() + index);
    // With 130 rows, index 118 or later adds a batch. The cast keeps the subtraction signed, so a
    // path shorter than the threshold gives a negative limit and is extended too. The lookup also
    // makes the next locked level current before the save.
    if (LastCompleteIndex() >= static_cast<int32_t>(roadmapLevels.size()) - INFINITE_LEVELS_THRESHOLD)
        CreateExtraLevels();
    SaveData();
}

void RoadmapLevelsSO::FixLevelsTill(int32_t p_LastLevel) {
    if (roadmapLevels.empty()) return;
    // Runs from the end so that an erased row shifts only rows already visited. For p_LastLevel 6,
    // levels 1 to 5 become completed, the chests after 2 and 5 go, and level 6 becomes current
    // unless it is already past locked.
    for (size_t i = roadmapLevels.size(); i-- > 0;) {
        RoadmapLevelData& row = roadmapLevels[i];
        if (row.levelIndex == p_LastLevel && row.levelType == T::locked) row.levelType = T::current;
        if (row.levelIndex >= p_LastLevel) continue;
        if (row.IsLevel())
            row.levelType = T::completed;
        else
            roadmapLevels.erase(roadmapLevels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (LastCompleteIndex() >= static_cast<int32_t>(roadmapLevels.size()) - INFINITE_LEVELS_THRESHOLD)
        CreateExtraLevels();
    SaveData();
}

void RoadmapLevelsSO::CreateEventLevels() {
    roadmapLevels.clear();
    _giftIntervalIndex = 0;
    // Long enough to hold the gold medal: a gold breakpoint of 35 still gives 108 levels, one of
    // 140 gives 140.
    const int32_t count = std::max(GoldBreakpoint(), MIN_CLIENT_LEVEL);
    CreateDifficultyLevels(count);
    // CreateLevel may add a second level and advance the loop's counter, so that no level number
    // is laid twice.
    for (int32_t level = 1; level <= count; ++level) CreateLevel(level, 0);
    CreateExtraLevels();
    SaveData();
}

void RoadmapLevelsSO::CreateExtraLevels() {
    // Chest and medal rows carry the number of the level before them, so the last row gives the
    // right base whatever its type.
    const int32_t base = roadmapLevels.empty() ? 0 : roadmapLevels.back().levelIndex;
    CreateDifficultyLevels(EXTRA_LEVELS_AMOUNT);
    for (int32_t level = base + 1; level <= base + EXTRA_LEVELS_AMOUNT; ++level) CreateLevel(level, base);
    SaveData();
}

void RoadmapLevelsSO::CreateDifficultyLevels(int32_t p_count) {
    _cachedDifficultyList.clear();
    // Runs to p_count inclusive, which leaves one spare entry. The cycle starts over with each
    // batch: a batch of 12 gets 13 entries, the ninth being easy again.
    for (int32_t i = 0; i <= p_count; ++i)
        _cachedDifficultyList.push_back(
            _customIntervalDifficulty[static_cast<size_t>(i) % _customIntervalDifficulty.size()]);
}

RoadmapLevelData RoadmapLevelsSO::PlayableLevel(int32_t p_level, int32_t p_batchBase) const {
    // A level inserted after a medal may run one past the batch; its entry is the batch's spare one.
    const size_t entry =
        std::min(static_cast<size_t>(p_level - p_batchBase - 1), _cachedDifficultyList.size() - 1);
    const E_SudokuDifficulty difficulty = _cachedDifficultyList[entry];
    return {T::locked, p_level, difficulty, DataManager::LevelsDatabase()->GetRandomSudokuId(difficulty)};
}

void RoadmapLevelsSO::CreateLevel(int32_t& io_level, int32_t p_batchBase) {
    roadmapLevels.push_back(PlayableLevel(io_level, p_batchBase));
    // When small averages make breakpoints coincide, the lower medal wins and the other is not
    // placed.
    const T medal = io_level == BronzeBreakpoint()   ? T::bronze_medal
                    : io_level == SilverBreakpoint() ? T::silver_medal
                    : io_level == GoldBreakpoint()   ? T::gold_medal
                                                     : T::none;
    if (medal != T::none) roadmapLevels.push_back({medal, io_level, E::none, 0});
    // After the chest at 35 this appends 38, then 41 and so on; the grown list is saved with the
    // path.
    if (_giftIntervalIndex == _customIntervalGifts.size())
        _customIntervalGifts.push_back(_customIntervalGifts.back() + kGiftStepAfterList);
    // Only an exact match places a chest, so the cursor must never point at a level already
    // passed.
    if (io_level != _customIntervalGifts[_giftIntervalIndex]) return;
    ++_giftIntervalIndex;
    // With silver at 14, where a chest is due too, the rows are level 14, the medal, level 15 and
    // then the chest, numbered 15.
    if (roadmapLevels.back().IsMedal()) {
        // A chest never stands right after a medal: one more level comes between them.
        ++io_level;
        roadmapLevels.push_back(PlayableLevel(io_level, p_batchBase));
    }
    roadmapLevels.push_back({T::reward, io_level, E::none, 0});
}

}  // namespace gridlark

/*
 * Keeps the levels in five lists and hands out records made from them. A list is reached through
 * ListIn, which first loads a file that is still waiting, so the first look fills the lists.
 * RandomLevel makes the random picks and Hand builds the records. _randomIndex and _levelData
 * remember the last pick and the last record until Clear resets them.
 */
#include "engine/LevelsDatabaseSO.h"

#include <utility>

#include "engine/LevelStoreFile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Paths.h"

namespace gridlark {

using platform::Log;

// One switch serves the const and the non-const store: with a const Self the result points to a
// const list.
template <class Self>
auto* LevelsDatabaseSO::ListIn(Self& p_self, E_SudokuDifficulty p_SudokuDifficulty) {
    p_self.LoadPending();
    using Result = decltype(&p_self._easyLevelsList);
    switch (p_SudokuDifficulty) {
        case E_SudokuDifficulty::easy:
            return &p_self._easyLevelsList;
        case E_SudokuDifficulty::medium:
            return &p_self._mediumLevelsList;
        case E_SudokuDifficulty::hard:
            return &p_self._hardLevelsList;
        case E_SudokuDifficulty::expert:
            return &p_self._expertLevelsList;
        case E_SudokuDifficulty::simple:
            return &p_self._simpleLevelsList;
        default:
            // A plain nullptr has another type than the pointers above, and deducing auto* needs
            // one type for all returns.
            return Result{nullptr};
    }
}

LevelsDatabaseSO::LevelList* LevelsDatabaseSO::ListOf(E_SudokuDifficulty p_SudokuDifficulty) {
    return ListIn(*this, p_SudokuDifficulty);
}

std::shared_ptr<SudokuLevelData> LevelsDatabaseSO::GetRandomSudokuData(
    E_SudokuDifficulty p_SudokuDifficulty) {
    LevelList* list = ListOf(p_SudokuDifficulty);
    if (!list) return nullptr;
    const LevelDataSO* level = RandomLevel(*list, p_SudokuDifficulty);
    return level ? Hand(E_SudokuDifficulty::easy, *level) : nullptr;
}

std::shared_ptr<SudokuLevelData> LevelsDatabaseSO::GetSudokuDataById(E_SudokuDifficulty p_SudokuDifficulty,
                                                                     int32_t p_LevelId) {
    LevelList* list = ListOf(p_SudokuDifficulty);
    if (!list) return nullptr;
    for (const auto& level : *list)
        if (level->id == p_LevelId) return Hand(p_SudokuDifficulty, *level);
    // The caller can tell a substitute by its levelIndex, which differs from p_LevelId. Ids read
    // from a store file are not negative, so kNoLevelId gets a random level there.
    const LevelDataSO* level = RandomLevel(*list, p_SudokuDifficulty);
    return level ? Hand(p_SudokuDifficulty, *level) : nullptr;
}

int32_t LevelsDatabaseSO::GetRandomSudokuId(E_SudokuDifficulty p_SudokuDifficulty) {
    const LevelDataSO* level = RandomLevel(IdListOf(p_SudokuDifficulty), p_SudokuDifficulty);
    return level ? level->id : kNoLevelId;
}

int32_t LevelsDatabaseSO::GetSudokuIdByIndex(E_SudokuDifficulty p_SudokuDifficulty, int32_t p_Index) {
    const LevelList& list = IdListOf(p_SudokuDifficulty);
    // A list of 3 levels accepts positions 0 to 2.
    if (p_Index < 0 || static_cast<size_t>(p_Index) >= list.size()) {
        Log::Warningf("[LevelsDatabase] No level at position {} of {} levels ({})", p_Index, list.size(),
                      DifficultyName(p_SudokuDifficulty));
        return kNoLevelId;
    }
    return list[p_Index]->id;
}

bool LevelsDatabaseSO::LoadFromFile(const std::string& p_path) {
    // This also drops a waiting file, which AddLevel would otherwise load into the lists during
    // the read.
    Clear();
    return LevelStoreFile::Read(p_path, *this);
}

void LevelsDatabaseSO::LoadFromFileWhenUsed(std::string p_path) {
    // Clear empties _pendingFile, so the new path has to be set after it.
    Clear();
    _pendingFile = std::move(p_path);
}

void LevelsDatabaseSO::LoadPending() const {
    if (_pendingFile.empty()) return;
    // The lists are filled on the first look, also through a const reference: the store itself is the
    // game's one, never a constant.
    auto& self = const_cast<LevelsDatabaseSO&>(*this);
    // The path is emptied before Read starts, because Read adds levels through AddLevel, which
    // comes back here by way of ListIn; with the path still set this would never end. A failed
    // read is therefore not tried again.
    LevelStoreFile::Read(std::exchange(self._pendingFile, {}), self);
}

std::string LevelsDatabaseSO::PackagedFilePath() {
    return (platform::Paths::AssetsFolder() / "Levels" / "LevelsDatabase.txt").string();
}

LevelDataSO* LevelsDatabaseSO::AddLevel(E_SudokuDifficulty p_list, int32_t p_id, std::string p_unsolved,
                                        std::string p_solved) {
    LevelList* list = ListOf(p_list);
    if (!list) return nullptr;
    // The list holds pointers, so the returned level stays in place when the list grows; it lives
    // until Clear or the store's end.
    list->push_back(std::make_unique<LevelDataSO>(p_id, std::move(p_unsolved), std::move(p_solved)));
    return list->back().get();
}

void LevelsDatabaseSO::Clear() {
    // Dropping the path first keeps ListOf from reading the file only for its levels to be thrown
    // away.
    _pendingFile.clear();
    for (E_SudokuDifficulty difficulty : ListDifficulties()) ListOf(difficulty)->clear();
    _randomIndex = 0;
    _levelData.reset();
}

const LevelsDatabaseSO::LevelList* LevelsDatabaseSO::LevelsList(E_SudokuDifficulty p_SudokuDifficulty) const {
    return ListIn(*this, p_SudokuDifficulty);
}

size_t LevelsDatabaseSO::LevelsCount(E_SudokuDifficulty p_SudokuDifficulty) const {
    const LevelList* list = LevelsList(p_SudokuDifficulty);
    return list ? list->size() : 0;
}

const std::array<E_SudokuDifficulty, 5>& LevelsDatabaseSO::ListDifficulties() {
    // Each entry needs a case in ListIn, since Clear and LevelStoreFile::Format use the list
    // without a null check.
    static constexpr std::array<E_SudokuDifficulty, 5> kOrder{
        E_SudokuDifficulty::easy, E_SudokuDifficulty::medium, E_SudokuDifficulty::hard,
        E_SudokuDifficulty::expert, E_SudokuDifficulty::simple};
    return kOrder;
}

LevelsDatabaseSO::LevelList& LevelsDatabaseSO::IdListOf(E_SudokuDifficulty p_SudokuDifficulty) {
    LevelList* list = ListOf(p_SudokuDifficulty);
    // ListOf has already loaded a waiting file, so the easy list is up to date even when the
    // result is null.
    return list ? *list : _easyLevelsList;
}

const LevelDataSO* LevelsDatabaseSO::RandomLevel(LevelList& p_list, E_SudokuDifficulty p_SudokuDifficulty) {
    if (p_list.empty()) {
        Log::Warningf("[LevelsDatabase] No levels for {}", DifficultyName(p_SudokuDifficulty));
        return nullptr;
    }
    _randomIndex = platform::Random::Range(0, static_cast<int>(p_list.size()));
    return p_list[_randomIndex].get();
}

std::shared_ptr<SudokuLevelData> LevelsDatabaseSO::Hand(E_SudokuDifficulty p_recordDifficulty,
                                                        const LevelDataSO& p_level) {
    auto record = std::make_shared<SudokuLevelData>();
    record->difficulty = p_recordDifficulty;
    record->levelIndex = p_level.id;
    record->unsolvedData = p_level.unsolved;
    record->solvedData = p_level.solved;
    // The store and the caller share this record, so changes the caller makes to it show through
    // LastLevelData until another is handed out.
    _levelData = record;
    return record;
}

}  // namespace gridlark

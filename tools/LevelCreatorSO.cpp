/*
 * Turns a puzzle and its solution into a numbered level in the store, or refuses them with a log
 * line. The checks run first and an id is taken last, so the counter moves only for a level that
 * is added. The counter lives in a small JSON file between runs. Loading it and then catching up
 * with the store must come before the first new level, or an id already in use could be given out
 * again.
 */
#include "tools/LevelCreatorSO.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/LevelValidator.h"
#include "engine/LevelsDatabaseSO.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

LevelDataSO* LevelCreatorSO::CreateNewLevelData(E_NewSudokuType p_SudokuType, const std::string& p_Solved,
                                                const std::string& p_Unsolved) {
    const E_SudokuDifficulty list = ListDifficultyOf(p_SudokuType);
    // The validator takes the puzzle first and the solution second, the reverse of this method's
    // own parameters.
    if (auto fault = LevelValidator::Fault(p_Unsolved, p_Solved, SudokuBoardShape::ForDifficulty(list))) {
        Log::Warningf("[LevelCreator] Refused {} level {}: {}", DifficultyName(list), p_Unsolved, *fault);
        return nullptr;
    }
    if (IsInStore(p_Unsolved)) {
        Log::Warningf("[LevelCreator] Refused {} level {}: the puzzle is already in the store",
                      DifficultyName(list), p_Unsolved);
        return nullptr;
    }
    // The largest int32 value is never given out, since the increment below would overflow. The
    // last usable id is 2147483646.
    if (currentUniqueId == std::numeric_limits<int32_t>::max()) {
        Log::Error("[LevelCreator] No level ids left");
        return nullptr;
    }
    return _store.AddLevel(list, currentUniqueId++, p_Unsolved, p_Solved);
}

bool LevelCreatorSO::LoadCounter(const std::string& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    if (!in) {
        Log::Infof("[LevelCreator] No counter file {}; the next id is {}", p_path, currentUniqueId);
        return true;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test catches.
    const auto file = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: the key must exist before it is indexed, and the value is read as 64 bits
    // so that a number too large for int32 is refused instead of being cut down. A value such as
    // 2.0 is not an integer and is refused too.
    if (file.is_discarded() || !file.is_object() || !file.contains("currentUniqueId") ||
        !file["currentUniqueId"].is_number_integer() || file["currentUniqueId"].get<int64_t>() < 0 ||
        file["currentUniqueId"].get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        Log::Errorf("[LevelCreator] {} holds no level counter", p_path);
        return false;
    }
    currentUniqueId = file["currentUniqueId"].get<int32_t>();
    return true;
}

bool LevelCreatorSO::SaveCounter(const std::string& p_path) const {
    std::ofstream out(p_path, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"currentUniqueId", currentUniqueId}}.dump() << '\n';
    out.flush();
    // The stream keeps its failed state, so this one test covers opening, writing and flushing.
    if (!out) Log::Errorf("[LevelCreator] Cannot write {}", p_path);
    return static_cast<bool>(out);
}

void LevelCreatorSO::CatchUpWithStore() {
    for (E_SudokuDifficulty difficulty : LevelsDatabaseSO::ListDifficulties()) {
        for (const auto& level : *_store.LevelsList(difficulty)) {
            // Only ever raises the counter: from 5, the ids 3, 8 and 6 leave it at 9. The upper
            // bound keeps id + 1 from overflowing.
            if (level->id >= currentUniqueId && level->id < std::numeric_limits<int32_t>::max()) {
                Log::Warningf("[LevelCreator] The store already holds id {}; the next id is {}", level->id,
                              level->id + 1);
                currentUniqueId = level->id + 1;
            }
        }
    }
}

// Compares the puzzle text exactly and across the lists of all listed difficulties, so a puzzle
// stored as easy is also refused as hard. It is a linear scan, run once for each level that passes
// validation.
bool LevelCreatorSO::IsInStore(const std::string& p_unsolved) const {
    for (E_SudokuDifficulty difficulty : LevelsDatabaseSO::ListDifficulties()) {
        for (const auto& level : *_store.LevelsList(difficulty))
            if (level->unsolved == p_unsolved) return true;
    }
    return false;
}

}  // namespace gridlark

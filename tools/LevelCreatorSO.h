#pragma once
// Makes level assets in a level store and numbers them: each new level takes currentUniqueId, which then
// rises by one, so ids run on across every import and never repeat while the counter file is kept.
// A level that fails the level checks (format, a complete and consistent solution, exactly one solution)
// or repeats a puzzle already in the store is refused with a log line and uses no id.
#include <cstdint>
#include <string>

#include "engine/LevelDataSO.h"
#include "tools/E_NewSudokuType.h"

namespace gridlark {

class LevelsDatabaseSO;

class LevelCreatorSO {
  public:
    explicit LevelCreatorSO(LevelsDatabaseSO& p_store) : _store(p_store) {}

    int32_t currentUniqueId = 1;

    // Note the order: the solution comes before the puzzle. The new level, or null when refused.
    LevelDataSO* CreateNewLevelData(E_NewSudokuType p_SudokuType, const std::string& p_Solved,
                                    const std::string& p_Unsolved);

    // The counter file is {"currentUniqueId": N}. A missing file keeps the counter as it is; a file that
    // does not hold a counter is an error (guessing could hand out a shipped id again).
    bool LoadCounter(const std::string& p_path);
    bool SaveCounter(const std::string& p_path) const;
    // Raises the counter past the largest id in the store, should the two files disagree.
    void CatchUpWithStore();

  private:
    bool IsInStore(const std::string& p_unsolved) const;

    LevelsDatabaseSO& _store;
};

}  // namespace gridlark

#pragma once
// The level store: the authored levels of each difficulty in five ordered lists, handed out one at a time.
// The game fills it once from the packaged store file, when a list is first asked for (LoadFromFileWhenUsed),
// and never changes it after.
//
// The two record operations know easy, medium, hard, expert and simple and give no record for any other
// difficulty; the two id operations read the easy list for a difficulty that has no list of its own.
// A list without levels, or a position outside a list, gives no record (null) or the id -1, with a log line.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelDataSO.h"
#include "engine/SudokuLevelData.h"
#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class LevelsDatabaseSO : public platform::DataAsset {
  public:
    using LevelList = std::vector<std::unique_ptr<LevelDataSO>>;
    static constexpr int32_t kNoLevelId = -1;

    // A new record with the id and strings of a level drawn uniformly from the difficulty's list. Its
    // difficulty is left at easy: the running game keeps the difficulty of a game itself.
    std::shared_ptr<SudokuLevelData> GetRandomSudokuData(E_SudokuDifficulty p_SudokuDifficulty);
    // A new record of the asked difficulty with the first level of that list whose id is p_LevelId, or a
    // random level of the list (with that level's own id) when none has it.
    std::shared_ptr<SudokuLevelData> GetSudokuDataById(E_SudokuDifficulty p_SudokuDifficulty,
                                                       int32_t p_LevelId);
    // The id of a level drawn uniformly from the list.
    int32_t GetRandomSudokuId(E_SudokuDifficulty p_SudokuDifficulty);
    // The id of the level at 0-based position p_Index of the list.
    int32_t GetSudokuIdByIndex(E_SudokuDifficulty p_SudokuDifficulty, int32_t p_Index);

    // Replaces every list with the levels of a store file (see LevelStoreFile). False, and the lists left
    // empty, when the file cannot be read; malformed lines are skipped with a log line.
    bool LoadFromFile(const std::string& p_path);
    // The same, once a list is first asked for: the start draws its first frame without reading the file.
    void LoadFromFileWhenUsed(std::string p_path);
    // The store file packaged with the game.
    static std::string PackagedFilePath();

    // Authoring: appends a level to the list of easy, medium, hard, expert or simple (ignored otherwise).
    LevelDataSO* AddLevel(E_SudokuDifficulty p_list, int32_t p_id, std::string p_unsolved,
                          std::string p_solved);
    void Clear();

    // The list the record operations read for a difficulty; null when it has none.
    const LevelList* LevelsList(E_SudokuDifficulty p_SudokuDifficulty) const;
    size_t LevelsCount(E_SudokuDifficulty p_SudokuDifficulty) const;
    // The difficulties that have a list, in list order.
    static const std::array<E_SudokuDifficulty, 5>& ListDifficulties();

    int32_t RandomIndex() const { return _randomIndex; }
    const std::shared_ptr<SudokuLevelData>& LastLevelData() const { return _levelData; }

  private:
    // Reads the file LoadFromFileWhenUsed named, once.
    void LoadPending() const;
    template <class Self>
    static auto* ListIn(Self& p_self, E_SudokuDifficulty p_SudokuDifficulty);
    LevelList* ListOf(E_SudokuDifficulty p_SudokuDifficulty);
    LevelList& IdListOf(E_SudokuDifficulty p_SudokuDifficulty);
    // A random level of the list (position kept in _randomIndex); null, logged, when the list is empty.
    const LevelDataSO* RandomLevel(LevelList& p_list, E_SudokuDifficulty p_SudokuDifficulty);
    std::shared_ptr<SudokuLevelData> Hand(E_SudokuDifficulty p_recordDifficulty, const LevelDataSO& p_level);

    LevelList _easyLevelsList;
    LevelList _mediumLevelsList;
    LevelList _hardLevelsList;
    LevelList _expertLevelsList;
    LevelList _simpleLevelsList;
    int32_t _randomIndex = 0;
    std::shared_ptr<SudokuLevelData> _levelData;
    std::string _pendingFile;
};

}  // namespace gridlark

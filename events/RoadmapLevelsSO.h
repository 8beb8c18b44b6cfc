#pragma once
// The level path of the running roadmap event, bottom (level 1) first: playable levels with a fixed
// difficulty and board, chests between them and up to three medals placed by how much the player plays.
// The path is endless: nearing its end adds more levels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/RoadmapLevelData.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class RoadmapLevelsSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(RoadmapLevelsSO)
    void Fields(auto& v) {
        v("_customIntervalDifficulty", _customIntervalDifficulty);
        v("_customIntervalGifts", _customIntervalGifts);
        v("roadmapLevels", roadmapLevels);
    }
    void ResetData() override;
    // Reads the file; an authored list the file leaves empty keeps its authored entries.
    void LoadData() override;

    static constexpr float MEDALS_BASE_MULT = 14.0f;
    static constexpr int32_t MIN_CLIENT_LEVEL = 108;
    static constexpr int32_t EXTRA_LEVELS_AMOUNT = 12;
    static constexpr int32_t INFINITE_LEVELS_THRESHOLD = 12;

    // The levels after which the medals stand, from the player's completed games per day.
    int32_t GoldBreakpoint() const;
    int32_t SilverBreakpoint() const;
    int32_t BronzeBreakpoint() const;

    // The first row not completed (a locked level found there becomes current); the last index when all
    // are completed, -1 for an empty path.
    int32_t LastCompleteIndex();
    // The row at LastCompleteIndex; an empty row (type none) for an empty path.
    RoadmapLevelData CurrentLevelData();
    // Completes the row at LastCompleteIndex (a chest or medal leaves the path), adds levels near the
    // end; saves. An empty path stays empty.
    void CompleteLevel();
    // The server knows of more completed levels: the levels below p_LastLevel are completed, their
    // chests and medals leave the path and level p_LastLevel becomes current; saves.
    void FixLevelsTill(int32_t p_LastLevel);
    // Lays out the path of a new event; saves.
    void CreateEventLevels();

    const std::vector<RoadmapLevelData>& RoadmapLevels() const { return roadmapLevels; }

  protected:
    void OnEnable() override;

  private:
    void CreateLevel(int32_t& io_level, int32_t p_batchBase);
    void CreateExtraLevels();
    void CreateDifficultyLevels(int32_t p_count);
    RoadmapLevelData PlayableLevel(int32_t p_level, int32_t p_batchBase) const;
    // The chest cursor of a path read back: the first chest position above the path's last level.
    void PlaceGiftCursor();

    std::vector<E_SudokuDifficulty> _customIntervalDifficulty;
    std::vector<E_SudokuDifficulty> _cachedDifficultyList;
    std::vector<int32_t> _customIntervalGifts;
    size_t _giftIntervalIndex = 0;
    std::vector<RoadmapLevelData> roadmapLevels;
};

}  // namespace gridlark

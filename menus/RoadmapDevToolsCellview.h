#pragma once
// The developer panel's roadmap grid: a row of five cells, each one row of the event's path as the
// store holds it: a level with its number and difficulty, a completed level, a chest or a medal.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/RoadmapLevelData.h"
#include "platform/core/Component.h"
#include "platform/ui/RecyclingList.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

class RoadmapDevToolsCellview final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _currentGroup = nullptr;
    platform::Text* _currentValueText = nullptr;
    platform::Text* _difficultyText = nullptr;
    platform::GameObject* _completedGroup = nullptr;
    platform::Text* _completedValueText = nullptr;
    platform::GameObject* _rewardGroup = nullptr;
    platform::GameObject* _medalGroup = nullptr;
    platform::Image* _medalImage = nullptr;
    platform::GameObject* _bronzeFrame = nullptr;
    platform::GameObject* _silverFrame = nullptr;
    platform::GameObject* _goldFrame = nullptr;

    // No level clears the cell.
    void SetData(const std::optional<RoadmapLevelData>& p_Data);
    void ResetData();
    void SetMedalSprite(std::shared_ptr<const platform::Sprite> p_sprite);

    const std::optional<RoadmapLevelData>& Data() const { return _cachedLevelData; }

  private:
    std::optional<RoadmapLevelData> _cachedLevelData;
};

class RoadmapDevToolsMainCellView final : public platform::CellView {
  public:
    static constexpr int kCellsPerRow = 5;

    std::array<RoadmapDevToolsCellview*, kCellsPerRow> cellviewsList{};

    // Cell i shows the level at p_StartingIndex + i, or is cleared past the end of the list.
    void SetData(const std::vector<RoadmapLevelData>& p_LevelsList, size_t p_StartingIndex);
};

RoadmapDevToolsMainCellView* BuildRoadmapDevToolsRow(platform::GameObject* p_content);

}  // namespace gridlark

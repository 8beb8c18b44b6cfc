#pragma once
// One row of the roadmap path: a locked level, the current level, a completed level, a chest or a medal,
// with the arrows that lead on to the row above. Rows wind left and right by their level number.
#include <cstdint>
#include <string>

#include "engine/RoadmapLevelData.h"
#include "foundation/RoadmapEventsYearData.h"
#include "platform/ui/RecyclingList.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class RoadmapEventsCellview final : public platform::CellView {
  public:
    static constexpr float kHeight = 320;

    // Set in the scene.
    platform::GameObject* _lockedGroup = nullptr;
    platform::Text* _lockedNumberText = nullptr;
    platform::GameObject* _currentGroup = nullptr;
    platform::Text* _currentNumberText = nullptr;
    platform::GameObject* _completedGroup = nullptr;
    platform::GameObject* _rewardGroup = nullptr;
    platform::Image* _rewardImage = nullptr;
    platform::GameObject* _medalGroup = nullptr;
    platform::Image* _medalImage = nullptr;
    platform::Image* _medalFrame = nullptr;
    platform::GameObject* _arrowsObject = nullptr;
    platform::RectTransform* _groupsRT = nullptr;

    void Start() override;
    void SetData(const RoadmapLevelData& p_data, E_RoadmapEvent p_event);
    const RoadmapLevelData& Data() const { return _cachedLevelData; }
    // Plays the row's animation when it shows that level number and type.
    void AnimateLevelHandle(int32_t p_level, E_RoadmapLevelType p_type, bool p_afterClaim);

  private:
    platform::RectTransform& GroupOf(E_RoadmapLevelType p_type) const;

    RoadmapLevelData _cachedLevelData;
    std::string _animationId;
};

// The horizontal place of a level's row: the path winds over three columns.
float RoadmapRowOffset(int32_t p_levelIndex);
RoadmapEventsCellview* BuildRoadmapEventsCell(platform::GameObject* p_content);

}  // namespace gridlark

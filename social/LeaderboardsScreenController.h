#pragma once
// The leaderboards: this month or all time, the whole world or the player's country. Fresh rankings are
// asked each time the screen opens; offline the stored ones show, kept current by the local re-rank.
// The list recycles rows of 176 units; the player's own row has a template of its own, and whenever it
// is not fully in view a pinned copy stays under the list, which shrinks by one row meanwhile. A row
// opens that player's profile where the game has that screen.
#include <array>
#include <vector>

#include "foundation/E_CountryISO.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/ui/RecyclingList.h"
#include "social/RankingUser.h"

namespace gridlark::platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class LeaderboardScroller;

class LeaderboardsCellview final : public platform::CellView {
  public:
    platform::GameObject* medalRankingObject = nullptr;
    std::array<platform::GameObject*, 3> medalObjectList{};
    platform::Text* medalRankingText = nullptr;
    platform::Text* noMedalRankingText = nullptr;
    platform::Image* avatarbackgroundImage = nullptr;
    platform::Image* avatarImage = nullptr;
    platform::Text* usernameText = nullptr;
    platform::Text* experienceValue = nullptr;
    bool isStickCellView = false;
    LeaderboardScroller* scroller = nullptr;

    void SetData(const RankingUser& p_RankingUserData, platform::RectTransform* p_containerRectTransform);
    void OpenPlayerProfile();
    bool IsSelf() const { return _cachedRankingUserData.isSelf; }
    const RankingUser& Row() const { return _cachedRankingUserData; }
    // Checks whether the own row is fully in view and tells the scroller when that changed (or always).
    void WatchVisibility(bool p_always);

    // True when the lines at 30 % and 70 % of the cell's height both lie inside the viewport.
    static bool IsFullyVisibleFrom(const platform::RectTransform* p_rectTransform,
                                   const platform::RectTransform* p_containerRect);

  protected:
    void OnDisable() override;

  private:
    RankingUser _cachedRankingUserData;
    platform::RectTransform* _containerRT = nullptr;
    bool _isCurrentlyVisible = false;
};

class LeaderboardScroller final : public platform::Component, public platform::IRecyclingListDelegate {
  public:
    static constexpr float _FIXED_STICKED_CELLVIEW_HEIGHT = 176;

    platform::RecyclingList* rankingScroller = nullptr;
    platform::GameObject* stickedCellviewContainerObject = nullptr;
    LeaderboardsCellview* stickedCellviewInScreen = nullptr;
    platform::RectTransform* scrollerContainer = nullptr;     // the list's whole area
    platform::RectTransform* contentRectTransform = nullptr;  // the viewport, shortened under a pinned row

    void LateUpdate() override;
    void UpdateData(E_LeaderboardTimeType p_LeaderboardTimeType,
                    E_LeaderboardRegionType p_LeaderboardRegionType, bool p_resetScrollPosition);
    // Shows (true) or hides the pinned own row; nothing happens without an own row in the ranking.
    void DynamicRowEnabling(bool p_activate);
    const std::vector<RankingUser>& DataList() const { return _dataList; }
    bool SelfInfoIsInTheList() const { return selfInfoIsInTheList; }

    int GetNumberOfCells(platform::RecyclingList& p_list) override;
    float GetCellViewSize(platform::RecyclingList& p_list, int p_dataIndex) override;
    platform::CellView* GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                    int p_cellIndex) override;

  private:
    void ShowList(bool p_resetScrollPosition);
    void SetViewportShortened(bool p_shortened);

    std::vector<RankingUser> _dataList;
    bool selfInfoIsInTheList = false;
    float _currentScrollPercentage = 0;
};

class LeaderboardsScreenController final : public ScreenBase {
  public:
    platform::Text* experienceValueLabel = nullptr;
    platform::Text* experienceDescriptionLabel = nullptr;
    std::array<platform::Image*, 2> timeTabImages{};  // this month, all time
    std::array<platform::Text*, 2> timeTabLabels{};
    platform::GameObject* worldActiveObject = nullptr;
    platform::GameObject* worldInactiveObject = nullptr;
    platform::GameObject* regionActiveObject = nullptr;
    platform::GameObject* regionInactiveObject = nullptr;
    std::vector<platform::Image*> regionImages;  // the country's flag on both faces of its switch
    std::vector<platform::Text*> regionLabels;   // and its name
    LeaderboardScroller* leaderboardScroller = nullptr;
    platform::GameObject* loadingOverlayObject = nullptr;
    platform::GameObject* titleObject = nullptr;
    platform::GameObject* closeObject = nullptr;

    void Awake() override;
    // A screen that changed its height lays the header out again.
    void LateUpdate() override;
    // The header's parts for the screen's height: a short screen takes the tighter layout.
    void FitHeader();
    bool HasCompactHeader() const { return _compactHeader; }
    void ShowScreen(bool p_open) override;
    void InitScreen();
    void UpdateScroller();
    void LeaderboardTimeTypeButton(int32_t p_Index);
    void LeaderboardRegionTypeButton(int32_t p_Index);
    void CloseLeaderboardsScreen();
    E_CountryISO SelfCountryISO() const { return _selfCountryISO; }

  private:
    void ApplyTimeType(E_LeaderboardTimeType p_type);
    void ApplyRegionType(E_LeaderboardRegionType p_type);

    E_CountryISO _selfCountryISO = E_CountryISO::unknown;
    float _fittedHeight = -1;
    bool _compactHeader = false;
};

// Registers the screen under Leaderboards.
void RegisterLeaderboardsScreen();

}  // namespace gridlark

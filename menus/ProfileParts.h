#pragma once
// The pieces the own profile and another player's profile share: the header (avatar, name, country,
// experience, club), the two tabs, the statistics pages of a statistics list and the awards tab (month
// trophies by year, roadmap medals by year) of an awards source.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform
class ProfileStatisticsListSO;

enum class E_ProfileTab : int32_t { Statistics = 0, Awards = 1 };
enum class E_AwardTabType : int32_t { DailyChallenge = 0, Roadmap = 1 };

// What a profile header shows. Names are player text, drawn literally.
struct ProfileHeaderData {
    int32_t avatarId = 0;
    int32_t avatarBackgroundId = 0;
    std::string username;
    std::string countryCode;  // empty: no country label
    int32_t experience = 0;
    int32_t clubId = 0;  // 0 or below: no club group
    int32_t clubEmblemIndex = 0;
    int32_t clubIconIndex = 0;
    std::string clubName;
};

struct ProfileHeader {
    static constexpr float kHeight = 330;

    platform::GameObject* root = nullptr;
    platform::Image* avatarBackground = nullptr;
    platform::Image* avatar = nullptr;
    platform::Text* usernameLabel = nullptr;
    platform::Text* countryLabel = nullptr;
    platform::Text* experienceLabel = nullptr;
    platform::GameObject* clubInfoGroup = nullptr;
    platform::Image* clubEmblem = nullptr;
    platform::Image* clubIcon = nullptr;
    platform::Text* clubNameLabel = nullptr;
    platform::Button* clubButton = nullptr;

    static ProfileHeader Build(platform::GameObject* p_parent);
    void Draw(const ProfileHeaderData& p_data);
    void DrawAvatar(int32_t p_avatarId, int32_t p_backgroundId);
};

// A confirmation over the whole screen: a title, a message its owner fills, accept and cancel.
struct ConfirmDialog {
    platform::GameObject* object = nullptr;
    platform::Text* message = nullptr;
    platform::Button* accept = nullptr;
    platform::Button* cancel = nullptr;

    static ConfirmDialog Build(platform::GameObject* p_parent, const std::string& p_titleKey,
                               const std::string& p_acceptKey);
};

// The statistics and awards tab buttons; the awards tab shows only for a player with any award.
struct ProfileTabs {
    static constexpr float kHeight = 120;

    platform::Button* statisticsTab = nullptr;
    platform::Button* awardTab = nullptr;
    platform::GameObject* awardTabObject = nullptr;
    platform::GameObject* statisticsContent = nullptr;
    platform::GameObject* awardsContent = nullptr;

    // The tabs at the top of the area, the two content groups filling the rest.
    static ProfileTabs Build(platform::GameObject* p_area);
    void Show(E_ProfileTab p_tab, bool p_hasAnyAward);
};

// One page per difficulty of a statistics list; the page shown stays for the whole run.
class StatisticsTabManager final : public platform::Component {
  public:
    static constexpr size_t kDifficultyLabels = 8;
    static constexpr size_t kDailyChallengeLabels = 10;

    platform::Text* statisticsControlLabel = nullptr;
    platform::Button* leftButton = nullptr;
    platform::Button* rightButton = nullptr;
    platform::ScrollRect* scroll = nullptr;
    std::vector<platform::Text*> rowNames;   // kDailyChallengeLabels rows, the last ones unused on
    std::vector<platform::Text*> rowValues;  // difficulty pages
    std::vector<platform::GameObject*> rows;
    ProfileStatisticsListSO* _statisticsList = nullptr;
    platform::Button* resetButton = nullptr;  // own profile only

    void InitTabData() { UpdateStatisticsContent(_statIndex); }
    void UpdateStatisticsContent(int32_t p_index);
    void ButtonLeftStatistics();
    void ButtonRightStatistics();
    int32_t StatIndex() const { return _statIndex; }
    // The difficulty of the page shown.
    int32_t ShownDifficulty() const { return _shownDifficulty; }

    // The page area under p_parent.
    static StatisticsTabManager* Build(platform::GameObject* p_parent, ProfileStatisticsListSO* p_list,
                                       bool p_withReset);

  private:
    int32_t _statIndex = 0;
    int32_t _shownDifficulty = 0;
};

// Where an awards tab takes its awards from.
struct AwardsSource {
    std::function<bool(platform::DateTime)> isMonthCompleted;
    std::function<bool()> hasAnyTrophy;
    std::function<const std::vector<RoadmapEventsYearData>&()> medalYears;
    int32_t roadmapStartYear = 2023;
    // A tapped month slot (the first of its month); empty: the slots take no taps.
    std::function<void(platform::DateTime)> openMonth;
};

// The awards tab: month trophies of one year (three a row), or the roadmap medals of one year (four a
// row); the award-type arrows switch between them when the player has both kinds.
class AwardTabManager final : public platform::Component {
  public:
    static constexpr int32_t TROPHIES_START_YEAR = 2022;
    static constexpr int32_t TROPHIES_START_MONTH = 2;
    static constexpr float ROW_HEIGHT = 460.0f;
    static constexpr float CONTENT_OFFSET = 100.0f;
    static constexpr const char* TWEEN_ID = "MonthCompletedTrophy";

    AwardsSource source;
    platform::Text* typeLabel = nullptr;
    platform::GameObject* leftAwardButtonGO = nullptr;
    platform::GameObject* rightAwardButtonGO = nullptr;
    platform::Text* yearLabel = nullptr;
    platform::Button* leftControlBTN = nullptr;
    platform::Button* rightControlBTN = nullptr;
    platform::ScrollRect* scroll = nullptr;
    platform::GameObject* noMedalsGroup = nullptr;
    std::vector<platform::GameObject*> slots;
    std::vector<platform::Image*> slotImages;
    std::vector<platform::Image*> slotMedals;
    std::vector<platform::Text*> slotLabels;
    std::vector<platform::Text*> slotDetails;
    std::vector<platform::DateTime> _cachedDates;  // the month of each trophy slot
    // The trophy that flies into its slot: a spark behind the trophy picture.
    platform::GameObject* completedMonthTrophyObject = nullptr;
    platform::Image* completedMonthTrophyIMG = nullptr;
    platform::RectTransform* completedMonthTrophySparkRT = nullptr;

    void SetSelectedAwardTab(E_AwardTabType p_tab) { _selectedAwardTab = p_tab; }
    E_AwardTabType SelectedAwardTab() const { return _selectedAwardTab; }
    // Chooses the sub-tab: the one asked for when the player holds that kind of award, else the kind held.
    void InitAwardsTabData();
    void ButtonLeftAwardType() { SwitchAwardType(); }
    void ButtonRightAwardType() { SwitchAwardType(); }
    void ButtonLeftControl();
    void ButtonRightControl();
    void ForceTrophiesDate(platform::DateTime p_date);
    // The trophy of the month set by ForceTrophiesDate flies into its slot, which lights up on landing.
    void PlayMonthCompletedAnimation();
    // The scroll position (1 the top) that brings the month's row of a full year into view.
    static float GetPositionForScroller(int32_t p_month);
    // The slot's month, handed to the source's month opener.
    void GoToMonthOverviewButton(size_t p_slot);
    int32_t ShownYear() const;
    // The slots shown, in order.
    int32_t ShownSlots() const { return _shownSlots; }
    float ContentHeight() const;

    static AwardTabManager* Build(platform::GameObject* p_parent, AwardsSource p_source);

  private:
    void SwitchAwardType();
    // Stops a trophy flight and draws the sub-tab shown.
    void Redraw();
    void DrawShownTab();
    void UpdateTrophiesContent();
    void UpdateMedalsContent();
    void SetContentSize(int32_t p_amount, int32_t p_perRow);
    int32_t CurrentYear() const;
    void DrawCompleted(size_t p_slot, bool p_completed);
    platform::Routine C_MonthCompleted();

    platform::RoutineHandle _monthCompletedHandle;
    E_AwardTabType _selectedAwardTab = E_AwardTabType::DailyChallenge;
    platform::DateTime _trophiesDateTime;
    int32_t _medalsYear = 0;
    int32_t _shownSlots = 0;
};

}  // namespace gridlark

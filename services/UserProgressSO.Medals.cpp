// Roadmap medals by year of the progress store.
#include "services/UserProgressSO.h"

#include "foundation/E_RoadmapLevelType.h"
#include "foundation/RoadmapEventData.h"
#include "services/RoadmapMedalYears.h"

namespace gridlark {
namespace {

// Level types other than the three medals map to none.
E_MedalType MedalOf(E_RoadmapLevelType p_levelType) {
    switch (p_levelType) {
        case E_RoadmapLevelType::gold_medal:
            return E_MedalType::gold;
        case E_RoadmapLevelType::silver_medal:
            return E_MedalType::silver;
        case E_RoadmapLevelType::bronze_medal:
            return E_MedalType::bronze;
        default:
            return E_MedalType::none;
    }
}

}  // namespace

RoadmapEventMedalData* UserProgressSO::FindEventEntry(int32_t p_year, int32_t p_week,
                                                      std::string_view p_source) {
    return MedalYears().FindEventEntry(p_year, p_week, p_source);
}

// Shared last step of both medal updates. Sorting comes before the event so that listeners find
// the list in its final order.
void UserProgressSO::FinishMedalUpdate() {
    MedalYears().SortLatestFirst();
    OnRoadmapEventListUpdated.Raise();
    SaveData();
}

// The event and the save follow whatever the reply held.
void UserProgressSO::UpdateRoadmapMedalsFromServer(const platform::Json& p_medals) {
    MedalYears().ApplyServerMedals(p_medals);
    FinishMedalUpdate();
}

void UserProgressSO::UpdateClaimedMedal(const RoadmapEventData& p_eventState,
                                        E_RoadmapLevelType p_levelType) {
    // The entry is looked up by the event's own year and week, not by today's date.
    RoadmapEventMedalData* entry =
        FindEventEntry(p_eventState.currentYear, p_eventState.currentWeek, "claim");
    // Without an entry nothing has changed, so there is no sort, event or save.
    if (!entry) return;
    // Replaces the medal stored for that week, even when the new one is none.
    entry->medalType = MedalOf(p_levelType);
    FinishMedalUpdate();
}

}  // namespace gridlark

/*
 * Ties each roadmap screen name to a function that hands the given parent to that screen's
 * builder. Nothing is built here, so RegisterRoadmapScreens must run before the catalog is asked
 * for one of these names.
 */
#include "board/RoadmapScreens.h"

#include "board/RoadmapEventsScreenController.h"
#include "board/RoadmapMedalScreenController.h"
#include "board/RoadmapRewardScreenController.h"
#include "foundation/ScreenCatalog.h"

namespace gridlark {

void RegisterRoadmapScreens() {
    ScreenCatalog::Register(E_ScreenName::RoadmapEvent, [](platform::GameObject* p_parent) {
        return BuildRoadmapEventsScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::RoadmapReward, [](platform::GameObject* p_parent) {
        return BuildRoadmapRewardScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::RoadmapMedal,
                            [](platform::GameObject* p_parent) { return BuildRoadmapMedalScreen(p_parent); });
}

}  // namespace gridlark

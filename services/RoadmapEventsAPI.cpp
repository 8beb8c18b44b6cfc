#include "services/RoadmapEventsAPI.h"

#include "events/RoadmapEventsSO.h"
#include "foundation/DataManager.h"
#include "services/ReplyFields.h"

namespace gridlark {

void RoadmapEventsAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::user_reload, [](const platform::Json& p_reply) {
        if (const platform::Json* event = PresentNodeOf(p_reply, "roadmap_event"))
            DataManager::RoadmapEvents()->UpdateUserReloadData(*event);
    });
}

}  // namespace gridlark

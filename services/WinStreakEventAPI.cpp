#include "services/WinStreakEventAPI.h"

#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"
#include "services/ReplyFields.h"

namespace gridlark {

void WinStreakEventAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::user_reload, [](const platform::Json& p_reply) {
        if (const platform::Json* event = PresentNodeOf(p_reply, "win_streak_event"))
            DataManager::WinStreakEvent()->UpdateUserReloadData(*event);
    });
}

}  // namespace gridlark

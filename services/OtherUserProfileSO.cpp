#include "services/OtherUserProfileSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void OtherUserProfileSO::SetProfileData(const platform::Json&) {
    platform::Log::WarningOnce("[OtherUserProfileSO] Other players' profiles are not shown yet");
}

}  // namespace gridlark

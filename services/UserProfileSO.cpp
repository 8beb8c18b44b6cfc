#include "services/UserProfileSO.h"

namespace gridlark {

void UserProfileSO::ResetData() {
    username.clear();
    _countryCode.clear();
    avatarId = 0;
    avatarBackgroundId = 0;
    _gameLanguageIsoCode.clear();
    _playingSinceDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
}

}  // namespace gridlark

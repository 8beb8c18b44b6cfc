#include "services/UserDataSO.h"

namespace gridlark {

void UserDataSO::ResetData() {
    userId = 0;
    userAuthToken.clear();
    appUpdateType = E_AppUpdateType::NoUpdateRequired;
    _currentSession = 0;
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    hasBeenConnectedToGoogle = false;
    appleId.clear();
    appleToken.clear();
    hasBeenConnectedToApple = false;
    IsUserAuthed = false;
}

void UserDataSO::DeleteAuthData() {
    userId = 0;
    userAuthToken.clear();
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    appleId.clear();
    appleToken.clear();
    hasBeenConnectedToGoogle = false;
    hasBeenConnectedToApple = false;
    IsUserAuthed = false;
    SaveData();
}

}  // namespace gridlark

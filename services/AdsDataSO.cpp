#include "services/AdsDataSO.h"

#include "foundation/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdvertisingIdService.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"

namespace gridlark {

void AdsDataSO::ResetData() { _userIdfa.clear(); }

void AdsDataSO::SaveGoogleIdfa() {
    const std::optional<std::string> id =
        platform::AdvertisingIdService(AppSettings::StandInOutcomes()).ReadAdvertisingId();
    if (id) {
        SaveAppleIdfa(*id);
    } else {
        platform::Log::Warning("[Warning] Could not get Ad id for device: the platform gave none");
    }
    platform::Log::Info("[AdID] Advertising Id: " + _userIdfa);
}

void AdsDataSO::SaveAppleIdfa(const std::string& p_advertisingID) {
    _userIdfa = p_advertisingID;
    ApiManager::UserAuthRegister()->UserAdsIdentifier();
    SaveData();
}

}  // namespace gridlark

/*
 * Answers which of the Google and Apple sign-ins this device offers and passes sign-in, sign-out
 * and revoke on to the matching provider object. The main provider and the reward check both build
 * on Offers, so platform rules live in one place. The class keeps no state: connections and
 * first-connection flags come from the user data, and the reward goes to the local inventory and
 * to the server.
 */
#include "services/SignInOffer.h"

#include <string>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/ApiManager.h"
#include "services/AppleManager.h"
#include "services/GoogleManager.h"
#include "services/InventoryAPI.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

AccountConnectAPI& Accounts() { return *ApiManager::AccountConnect(); }

// The provider object may be absent, so it is tested before its service is asked; absent counts as
// unsupported.
bool AppleSupported() { return Accounts().Apple() && Accounts().Apple()->Service().IsSupported(); }

// A key with the provider's name is enough, whatever its value. A "signIn" entry that is not an
// object scripts nothing.
bool ScriptedOnDesktop(E_ConnectProvider p_provider) {
    const platform::Json& signIn = AppSettings::StandInOutcomes().value("signIn", platform::Json::object());
    return signIn.is_object() && signIn.contains(std::string(ConnectProviderName(p_provider)));
}

}  // namespace

bool SignInOffer::Offers(E_ConnectProvider p_provider) {
    switch (platform::Device::Platform()) {
        case platform::PlatformKind::Android:
            return p_provider == E_ConnectProvider::google && Accounts().Google();
        case platform::PlatformKind::IOS:
            return p_provider == E_ConnectProvider::apple && AppleSupported();
        case platform::PlatformKind::Desktop:
            break;
    }
    if (!ScriptedOnDesktop(p_provider)) return false;
    if (p_provider == E_ConnectProvider::google) return Accounts().Google() != nullptr;
    return p_provider == E_ConnectProvider::apple && AppleSupported();
}

E_ConnectProvider SignInOffer::MainProvider() {
    if (Offers(E_ConnectProvider::google)) return E_ConnectProvider::google;
    if (Offers(E_ConnectProvider::apple)) return E_ConnectProvider::apple;
    return E_ConnectProvider::none;
}

bool SignInOffer::RewardAvailable(E_ConnectProvider p_provider) {
    const UserDataSO& user = *DataManager::UserData();
    if (!Offers(p_provider)) return false;
    // Offers has let only google or apple through, so "not google" means Apple here.
    return p_provider == E_ConnectProvider::google ? !user.hasBeenConnectedToGoogle
                                                   : !user.hasBeenConnectedToApple;
}

// Reads the stored state without asking Offers, so a provider this device does not offer can still
// count as connected.
bool SignInOffer::IsConnected(E_ConnectProvider p_provider) {
    const UserDataSO& user = *DataManager::UserData();
    if (p_provider == E_ConnectProvider::google) return user.IsGoogleConnected();
    return p_provider == E_ConnectProvider::apple && user.IsAppleConnected();
}

void SignInOffer::SignIn(E_ConnectProvider p_provider) {
    if (p_provider == E_ConnectProvider::google && Accounts().Google()) Accounts().Google()->SignIn({});
    if (p_provider == E_ConnectProvider::apple && Accounts().Apple()) Accounts().Apple()->SignInWithApple({});
}

void SignInOffer::SignOut(E_ConnectProvider p_provider) {
    if (p_provider == E_ConnectProvider::google && Accounts().Google()) Accounts().Google()->SignOut();
    if (p_provider == E_ConnectProvider::apple && Accounts().Apple()) Accounts().Apple()->FakeSignOut();
}

void SignInOffer::Revoke(E_ConnectProvider p_provider) {
    // Without a stored connection no revoke goes out.
    if (!IsConnected(p_provider)) return;
    if (p_provider == E_ConnectProvider::google && Accounts().Google()) Accounts().Google()->Revoke();
    if (p_provider == E_ConnectProvider::apple && Accounts().Apple()) Accounts().Apple()->Revoke();
}

// The first connection is stored before the coins are added, and a provider already stored returns
// false before any payment. Google and Apple are stored separately: a player who connects both
// gets 200 twice, 400 coins in all.
bool SignInOffer::TakeFirstConnectionReward(E_ConnectProvider p_provider) {
    UserDataSO& user = *DataManager::UserData();
    if (p_provider == E_ConnectProvider::google) {
        if (user.hasBeenConnectedToGoogle) return false;
        user.SaveGoogleFirstConnection();
    } else if (p_provider == E_ConnectProvider::apple) {
        if (user.hasBeenConnectedToApple) return false;
        user.SaveAppleFirstConnection();
    } else {
        return false;
    }
    DataManager::UserInventory()->ModifyCoinsValue(FIRST_CONNECTION_COINS, false);
    // The server keeps the balance too: unreported, the next reload would take the coins back.
    InventoryAPI::FirstConnectionReward(FIRST_CONNECTION_COINS);
    platform::Log::Infof("[SignIn] The first {} connection pays {} coins", ConnectProviderName(p_provider),
                         FIRST_CONNECTION_COINS);
    return true;
}

}  // namespace gridlark

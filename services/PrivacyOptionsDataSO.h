#pragma once
// The privacy options: the player's saved personalised-ads choice and what the consent service asks.
#include <string>

#include "platform/core/DataAsset.h"

namespace gridlark {

class PrivacyOptionsSaveSO;
class UserDataSO;

class PrivacyOptionsDataSO final : public platform::DataAsset {
  public:
    // The stores it works with, as the scene sets them.
    void SetReferences(PrivacyOptionsSaveSO* p_data, UserDataSO* p_userData) {
        _data = p_data;
        _userData = p_userData;
    }
    PrivacyOptionsSaveSO* Data() const { return _data; }

    // Loads the saved choice.
    void LoadLocalData();
    // Deletes the saved choice's file; the choice in memory stays.
    void DeleteLocalData();

    // Whether the personalised-ads switch is offered (the user_auth reply); not saved.
    void SetPersonalizedAdsVisibility(bool p_Status) { MustShowPersonalizedAds = p_Status; }
    bool IsUsingPersonalizedAds() const;
    // The choice, stored and saved (also when it is switched on again).
    void SetUsingPersonalizedAdsStatus(bool p_Status);

    // The account's id as decimal text.
    std::string UserId() const;
    // The last "-"-separated piece of the access token (the whole token when it has none).
    std::string DeletionToken() const;
    // Base64 of "VEXA-{deletion token}-{user id}": what the data-access and deletion pages are opened with.
    std::string DataAccessToken() const;

    bool MustShowPersonalizedAds = false;

  private:
    PrivacyOptionsSaveSO* _data = nullptr;
    UserDataSO* _userData = nullptr;
};

}  // namespace gridlark

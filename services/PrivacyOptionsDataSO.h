#pragma once
// The privacy options: the player's saved personalised-ads choice and what the consent service asks.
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

    bool MustShowPersonalizedAds = false;

  private:
    PrivacyOptionsSaveSO* _data = nullptr;
    UserDataSO* _userData = nullptr;
};

}  // namespace gridlark

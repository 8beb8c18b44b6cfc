/*
 * Joins the saved personalised-ads choice with the account data that the consent service needs.
 * The choice lives in one store and the id and token are read from the other at each call, so they
 * follow the current account. SetReferences has to run before the methods here, which use both
 * pointers unchecked.
 */
#include "services/PrivacyOptionsDataSO.h"

#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "services/PrivacyOptionsSaveSO.h"
#include "services/UserDataSO.h"

namespace gridlark {

void PrivacyOptionsDataSO::LoadLocalData() { _data->LoadData(); }

void PrivacyOptionsDataSO::DeleteLocalData() { DataManager::DeleteFile(*_data); }

bool PrivacyOptionsDataSO::IsUsingPersonalizedAds() const { return _data->isUsingPersonalizedAds; }

void PrivacyOptionsDataSO::SetUsingPersonalizedAdsStatus(bool p_Status) {
    _data->isUsingPersonalizedAds = p_Status;
    _data->SaveData();
}

std::string PrivacyOptionsDataSO::UserId() const { return std::to_string(_userData->userId); }

// A token "ab-cd-ef" gives "ef", and one ending in a dash gives an empty text.
std::string PrivacyOptionsDataSO::DeletionToken() const {
    const std::string& token = _userData->userAuthToken;
    const size_t dash = token.rfind('-');
    return dash == std::string::npos ? token : token.substr(dash + 1);
}

std::string PrivacyOptionsDataSO::DataAccessToken() const {
    std::string encoded;
    EncryptionUtility::EncodeBase64("VEXA-" + DeletionToken() + "-" + UserId(), encoded);
    return encoded;
}

}  // namespace gridlark

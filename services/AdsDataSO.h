#pragma once
// The advertising data of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class AdsDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(AdsDataSO)
    void Fields(auto& v) { v("_userIdfa", _userIdfa); }
    void ResetData() override;

    // The device's advertising identifier, stored once per install and reported to the server.
    bool HasIdfa() const { return !_userIdfa.empty(); }
    const std::string& UserIdfa() const { return _userIdfa; }
    // Reads the platform's identifier (Android), stores it, queues user_identifier and saves; when it
    // cannot be read, the stored value stays and nothing is queued.
    void SaveGoogleIdfa();
    // The identifier the tracking prompt's answer gave (iOS): stored, queued, saved.
    void SaveAppleIdfa(const std::string& p_advertisingID);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _userIdfa;
};

}  // namespace gridlark

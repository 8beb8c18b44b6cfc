#pragma once
// The advertising data of the player: the device's advertising identifier, the banner revenue gathered
// since the last full-screen impression (it rides on that impression's report) and the impressions of
// the last 24 hours, from which every ninth interstitial raises a revenue event.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "services/E_AdType.h"

namespace gridlark {

// One paid impression of the 24-hour log; the date is the device's local time as text.
struct AdRevenueRegistry {
    E_AdType adType = E_AdType::banner;
    double revenue = 0;
    std::string date;

    void Fields(auto& v) {
        v("adType", adType);
        v("revenue", revenue);
        v("date", date);
    }
};

class AdsDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(AdsDataSO)
    void Fields(auto& v) {
        v("_userIdfa", _userIdfa);
        v("_bannerGroupRevenue", _bannerGroupRevenue);
        v("_revenueRegistries24hList", _revenueRegistries24hList);
    }
    void ResetData() override;

    // The device's advertising identifier, stored once per install and reported to the server.
    bool HasIdfa() const { return !_userIdfa.empty(); }
    const std::string& UserIdfa() const { return _userIdfa; }
    // Reads the platform's identifier (Android), stores it, queues user_identifier and saves; when it
    // cannot be read, the stored value stays and nothing is queued.
    void SaveGoogleIdfa();
    // The identifier the tracking prompt's answer gave (iOS): stored, queued, saved.
    void SaveAppleIdfa(const std::string& p_advertisingID);

    // One paid impression. Revenue that is not a positive finite number below 3 dollars is ignored.
    void RegisterPaidEvent(E_AdType p_AdType, const std::string& p_AdUnitId, const std::string& p_networkName,
                           double p_revenue);
    void IncreaseBannerRevenue(double p_Revenue) { _bannerGroupRevenue += p_Revenue; }
    void ResetBannerRevenue() { _bannerGroupRevenue = 0; }
    double BannerGroupRevenue() const { return _bannerGroupRevenue; }
    void ProcessRevenueThresholdEvent(E_AdType p_AdType, double p_Revenue);
    const std::vector<AdRevenueRegistry>& RevenueLog() const { return _revenueRegistries24hList; }
    static std::string ConvertRevenueToString(double p_Value);

    static constexpr const char* MEDIATION_PLATFORM = "Mediation";

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _userIdfa;
    double _bannerGroupRevenue = 0;
    std::vector<AdRevenueRegistry> _revenueRegistries24hList;
};

}  // namespace gridlark

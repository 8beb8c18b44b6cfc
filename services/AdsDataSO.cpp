/*
 * Records paid advertisement impressions and the device's advertising id. RegisterPaidEvent
 * reports each accepted impression to attribution and analytics, then feeds a 24-hour list that
 * triggers a further event at nine interstitials. Only the other formats send a server request;
 * banner revenue is pooled and added to the next of them.
 */
#include "services/AdsDataSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/AppSettings.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdvertisingIdService.h"
#include "platform/sdk/SdkLog.h"
#include "services/AdsAPI.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"

namespace gridlark {
namespace {

// The attribution and analytics services' record of one paid impression.
void ReportImpression(E_AdType p_type, const std::string& p_unit, const std::string& p_network,
                      double p_revenue) {
    const std::string_view format = EnumExtensionMethods::GetDescription(p_type);
    platform::RecordSdkCall(
        "attribution", "ad_revenue",
        fmt::format("{} USD {} {} {}", AdsDataSO::MEDIATION_PLATFORM, p_revenue, p_network, format));
    const std::string params =
        fmt::format("ad_platform={} ad_source={} ad_unit_name={} ad_format={} value={} currency=USD",
                    AdsDataSO::MEDIATION_PLATFORM, p_network, p_unit, format, p_revenue);
    std::string platformName = AdsDataSO::MEDIATION_PLATFORM;
    // Taking the character as unsigned char matters, since tolower is undefined for negative
    // values.
    std::transform(platformName.begin(), platformName.end(), platformName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    platform::RecordSdkCall("analytics", "ad_impression_" + platformName, params);
    platform::RecordSdkCall("analytics", "ad_impression", params);
}

}  // namespace

void AdsDataSO::ResetData() {
    _userIdfa.clear();
    _bannerGroupRevenue = 0;
}

// When the platform gives no id, the stored one is kept, and the last log line shows that one.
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
    // Set first, because the call below is passed no id.
    _userIdfa = p_advertisingID;
    ApiManager::UserAuthRegister()->UserAdsIdentifier();
    SaveData();
}

// Fixed notation with six decimals keeps tiny amounts out of exponent form: 0.00002 becomes
// "0.000020".
std::string AdsDataSO::ConvertRevenueToString(double p_Value) { return fmt::format("{:.6f}", p_Value); }

void AdsDataSO::RegisterPaidEvent(E_AdType p_AdType, const std::string& p_AdUnitId,
                                  const std::string& p_networkName, double p_revenue) {
    // An unknown (negative or not a number) or implausible revenue is no impression to report.
    if (!std::isfinite(p_revenue) || p_revenue <= 0 || p_revenue >= 3.0) return;
    ReportImpression(p_AdType, p_AdUnitId, p_networkName, p_revenue);
    if (p_AdType == E_AdType::banner) IncreaseBannerRevenue(p_revenue);
    ProcessRevenueThresholdEvent(p_AdType, p_revenue);
    if (p_AdType != E_AdType::banner) {
        // Banners of 0.001 and 0.002 followed by an interstitial of 0.01 are sent as "0.013000"
        // under the interstitial's type. The pool is emptied only afterwards, so the banners count
        // once.
        AdsAPI::AdRevenue(p_AdType, ConvertRevenueToString(p_revenue + _bannerGroupRevenue));
        ResetBannerRevenue();
    }
    SaveData();
}

void AdsDataSO::ProcessRevenueThresholdEvent(E_AdType p_AdType, double p_Revenue) {
    const platform::DateTime now = platform::Time::Now();
    // Added before the old entries are dropped, so the current impression counts towards the sum
    // and the nine.
    _revenueRegistries24hList.push_back({p_AdType, p_Revenue, DateTimeUtils::DateToString(now)});
    const platform::DateTime oldest = now - platform::TimeSpan::FromHours(24);
    std::erase_if(_revenueRegistries24hList, [&](const AdRevenueRegistry& p_entry) {
        const std::optional<platform::DateTime> date = DateTimeUtils::TryStringToDate(p_entry.date);
        return !date || *date < oldest;  // an unreadable date is dropped with the old ones
    });
    double sum = 0;
    int interstitials = 0;
    for (const AdRevenueRegistry& entry : _revenueRegistries24hList) {
        sum += entry.revenue;
        if (entry.adType == E_AdType::interstitial) ++interstitials;
    }
    // The zero test is needed because 0 % 9 is also 0, which would send the event for a list of
    // banners alone. The sum covers all formats, not just the interstitials counted.
    if (interstitials == 0 || interstitials % 9 != 0) return;
    platform::RecordSdkCall("attribution", "fb_inter_iap", fmt::format("USD {}", sum));
    platform::RecordSdkCall("analytics", "fb_inter_iap", fmt::format("currency=USD value={}", sum));
    // Starts the count anew; otherwise a banner arriving next would still find nine interstitials
    // and send the event again.
    _revenueRegistries24hList.clear();
}

}  // namespace gridlark

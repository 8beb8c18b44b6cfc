/*
 * Packs an advertisement's type and revenue text into one ad_view request and passes it to the
 * module's sender.
 */
#include "services/AdsAPI.h"

namespace gridlark {

void AdsAPI::AdRevenue(E_AdType p_AdType, const std::string& p_Revenue) {
    WssContent content;
    content.emplace_back("type", std::string(EnumExtensionMethods::GetDescription(p_AdType)));
    content.emplace_back("revenue", p_Revenue);
    SendAPIRequest(E_WssEndPoint::ad_view, content);
}

}  // namespace gridlark

#pragma once
// The request module of paid advertisement impressions, reported through the offline queue.
#include <string>

#include "services/ApiModule.h"
#include "services/E_AdType.h"

namespace gridlark {

class AdsAPI : public ApiModule {
  public:
    // "ad_view": the format by its value name and the revenue text as the caller wrote it ("" for none).
    static void AdRevenue(E_AdType p_AdType, const std::string& p_Revenue);
};

}  // namespace gridlark

#include "services/UserDataAPI.h"

namespace gridlark {

WssContent UserDataAPI::ABTestContent(int32_t p_TestIndex, const std::string& p_Group) {
    WssContent content;
    content.emplace_back("test", std::to_string(p_TestIndex));
    content.emplace_back("group", p_Group);
    return content;
}

void UserDataAPI::SetABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    QueueApiRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

void UserDataAPI::ForceABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    SendAPIRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

}  // namespace gridlark

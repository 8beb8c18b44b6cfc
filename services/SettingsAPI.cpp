#include "services/SettingsAPI.h"

namespace gridlark {

void SettingsAPI::ChangeSettingsOption(E_SettingsOption p_SettingsOption, bool p_Status) {
    WssContent content;
    content.emplace_back(std::string(SettingsOptionName(p_SettingsOption)), p_Status ? "1" : "0");
    SendAPIRequest(E_WssEndPoint::settings_update, content);
}

void SettingsAPI::UpdatePushToken(const std::string& p_Token) {
    WssContent content;
    content.emplace_back("firebase_token", p_Token);
    QueueApiRequest(E_WssEndPoint::settings_update, content);
}

}  // namespace gridlark

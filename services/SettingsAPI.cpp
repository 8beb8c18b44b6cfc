/*
 * Builds settings_update requests with one key each, sent through SendAPIRequest or stored through
 * QueueApiRequest. All senders share that endpoint, so the one listener registered in Start takes
 * the replies to any of them into the user profile.
 */
#include "services/SettingsAPI.h"

#include "foundation/DataManager.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

WssContent OptionContent(E_SettingsOption p_option, bool p_on) {
    WssContent content;
    // The switch travels as a text, "1" in quotes; an integer here would change the request's
    // bytes.
    content.emplace_back(std::string(SettingsOptionName(p_option)), p_on ? "1" : "0");
    return content;
}

}  // namespace

void SettingsAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::settings_update, [](const platform::Json& p_reply) {
        // The profile is looked up when the reply arrives, not when Start runs.
        DataManager::UserProfile()->UpdateFromServer(p_reply);
    });
}

void SettingsAPI::ChangeGameLanguage(const std::string& p_LanguageIsoCode) {
    WssContent content;
    content.emplace_back("language", p_LanguageIsoCode);
    SendAPIRequest(E_WssEndPoint::settings_update, content);
}

void SettingsAPI::ChangeSettingsOption(E_SettingsOption p_SettingsOption, bool p_Status) {
    SendAPIRequest(E_WssEndPoint::settings_update, OptionContent(p_SettingsOption, p_Status));
}

void SettingsAPI::QueueSettingsOption(E_SettingsOption p_SettingsOption, bool p_Status) {
    QueueApiRequest(E_WssEndPoint::settings_update, OptionContent(p_SettingsOption, p_Status));
}

void SettingsAPI::UpdatePushToken(const std::string& p_Token) {
    WssContent content;
    content.emplace_back("firebase_token", p_Token);
    QueueApiRequest(E_WssEndPoint::settings_update, content);
}

}  // namespace gridlark

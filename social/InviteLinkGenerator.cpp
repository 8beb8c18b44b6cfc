/*
 * Requests a short link from the deep-link service and passes the answer on through
 * OnLinkGenerated. The request carries the player's name, id and friend code; LinkAnswered raises
 * the service's link or, if that is blank, one put together locally from the same data. The link
 * is not stored here, so a listener has to be subscribed before the answer comes.
 */
#include "social/InviteLinkGenerator.h"

#include <fmt/format.h>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/UrlCodec.h"
#include "platform/sdk/DeepLinkService.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

using platform::Log;

// This base already has a query, so FallbackLink continues it with '&'.
constexpr const char* kDefaultDeepLinkUri =
    "https://gridlark.link/invite/?_dl=gridlark%3A%2F%2Finvite&_smtype=3";

// Also true for an empty text, since there too no other character is found.
bool IsBlank(const std::string& p_text) { return p_text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string InviteLinkGenerator::DeepLinkUri() {
    const std::string configured = AppSettings::PageUrl("inviteLink");
    return configured.empty() ? kDefaultDeepLinkUri : configured;
}

std::string InviteLinkGenerator::FallbackLink(const std::string& p_friendCode, int32_t p_userId,
                                              const std::string& p_name) {
    const std::string base = DeepLinkUri();
    // A configured base without '?' gets one before friend_code, and one that has a query gets
    // '&'. Encoding keeps an '&' or '=' in a player's name from starting a new field.
    return fmt::format("{}{}friend_code={}&referring_user_id={}&referring_user_name={}", base,
                       base.find('?') == std::string::npos ? '?' : '&', platform::FormEncode(p_friendCode),
                       p_userId, platform::FormEncode(p_name));
}

void InviteLinkGenerator::GenerateDeepLink() {
    Log::Info("[DeepLink] REQUEST short link");
    const platform::PlatformKind kind = platform::Device::Platform();
    // Returns without raising the event, so on other platforms a listener must not wait for a
    // link.
    if (kind != platform::PlatformKind::Android && kind != platform::PlatformKind::IOS) return;
    if (!service) {
        Log::WarningOnce("[DeepLink] No deep-link service: no invite link is made");
        return;
    }
    const UserDataSO& user = *DataManager::UserData();
    // The callback holds this, so the component has to stay alive until the service answers.
    service->RequestShortLink(
        DeepLinkUri(), DataManager::UserProfile()->username, std::to_string(user.userId),
        {{"friend_code", user.friendCode}},
        [this](const std::string& p_link, const std::string& p_error) { LinkAnswered(p_link, p_error); });
}

void InviteLinkGenerator::LinkAnswered(const std::string& p_link, const std::string& p_error) {
    Log::Info("[DeepLink] Generated > LINK: " + p_link + "  >>  ERROR: " + p_error);
    // The link alone decides: an error text that comes with a usable link is only logged.
    if (IsBlank(p_link)) {
        // The warning also reaches the crash reporter's log through its sink.
        Log::Warning("[DeepLink] ERROR: " + p_error);
        const UserDataSO& user = *DataManager::UserData();
        const std::string link =
            FallbackLink(user.friendCode, user.userId, DataManager::UserProfile()->username);
        Log::Info("[DeepLink] CustomLink: " + link);
        OnLinkGenerated.Raise(link);
        return;
    }
    Log::Info("[DeepLink] SUCCESS | LINK: " + p_link);
    OnLinkGenerated.Raise(p_link);
}

}  // namespace gridlark

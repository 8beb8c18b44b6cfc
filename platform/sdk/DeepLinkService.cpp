/*
 * Makes short links that carry their own parameters and turns opened links back into a deep link
 * plus passthrough text. RequestShortLink writes the parameters as JSON in hexadecimal after the
 * short-link host, and OpenLink reverses this through DecodedToken. A launch link waits in a
 * process-wide slot until SetLinkHandler takes it and feeds it to OpenLink. Queued tasks hold a
 * weak reference to _alive and do nothing once the service is gone.
 */
#include "platform/sdk/DeepLinkService.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {
namespace {

// A function-local static is built on first use, so the launch link can be set before other
// globals of this file would be ready.
std::mutex& LaunchMutex() {
    static std::mutex mutex;
    return mutex;
}
// Use the slot only while holding LaunchMutex; the returned reference is not protected by itself.
std::string& LaunchLinkSlot() {
    static std::string link;
    return link;
}

// A short link's token: the parameters' JSON text as hexadecimal digits, safe in any address.
std::string ToHex(const std::string& p_text) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The bytes must be unsigned: a negative char would shift to a negative index. "{" is 0x7b and
    // becomes "7b".
    for (const unsigned char c : p_text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Gives empty text for anything ToHex could not have written: capital digits, other characters or
// an odd length. "7b7d" gives "{}", while "7b7" gives nothing.
std::string FromHex(std::string_view p_hex) {
    const auto digit = [](char p_c) {
        if (p_c >= '0' && p_c <= '9') return p_c - '0';
        if (p_c >= 'a' && p_c <= 'f') return p_c - 'a' + 10;
        return -1;
    };
    std::string text;
    for (size_t i = 0; i + 1 < p_hex.size(); i += 2) {
        const int high = digit(p_hex[i]), low = digit(p_hex[i + 1]);
        if (high < 0 || low < 0) return {};
        text += static_cast<char>(high * 16 + low);
    }
    return p_hex.size() % 2 == 0 ? text : std::string();
}

}  // namespace

void SetLaunchLink(std::string p_url) {
    std::lock_guard lock(LaunchMutex());
    LaunchLinkSlot() = std::move(p_url);
}

std::string TakeLaunchLink() {
    std::lock_guard lock(LaunchMutex());
    // Reading and emptying under one lock means a launch link goes to a single taker.
    return std::exchange(LaunchLinkSlot(), std::string());
}

void DeepLinkService::LoadOutcomes(const nlohmann::ordered_json& p_deepLinks) {
    if (!p_deepLinks.is_object()) return;
    if (auto made = p_deepLinks.find("shortLinkMade"); made != p_deepLinks.end() && made->is_boolean())
        outcomes.shortLinkMade = made->get<bool>();
    if (auto host = p_deepLinks.find("shortLinkHost"); host != p_deepLinks.end() && host->is_string())
        outcomes.shortLinkHost = host->get<std::string>();
}

void DeepLinkService::RequestShortLink(const std::string& p_baseLink, const std::string& p_referrerName,
                                       const std::string& p_referrerId,
                                       const std::map<std::string, std::string>& p_passthrough,
                                       ShortLinkAnswer p_answer) {
    RecordSdkCall("deep_links", "short_link", outcomes.shortLinkMade ? "made" : "failed");
    std::string link, error;
    if (outcomes.shortLinkMade) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const auto& [key, value] : p_passthrough) parameters[key] = value;
        // Set after the passthrough, so these two keys replace passthrough entries of the same
        // name.
        parameters["referring_user_name"] = p_referrerName;
        parameters["referring_user_id"] = p_referrerId;
        // Invalid UTF-8 in a name is replaced, since the default error handler would throw.
        const std::string json =
            parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        link = outcomes.shortLinkHost + ToHex(json);
        (void)p_baseLink;  // the real service stores it behind the short link; the token stands for it
    } else {
        error = "short link service unavailable";
    }
    MainThreadQueue::Shared().Post(
        [alive = std::weak_ptr<int>(_alive), link, error, answer = std::move(p_answer)] {
            if (!alive.expired()) answer(link, error);
        });
}

void DeepLinkService::SetLinkHandler(LinkHandler p_handler) {
    _handler = std::move(p_handler);
    // The handler is stored before the launch link is opened, so it is in place when the queued
    // delivery runs.
    if (std::string launch = TakeLaunchLink(); !launch.empty()) OpenLink(launch);
}

std::string DeepLinkService::DecodedToken(const std::string& p_url) const {
    if (!p_url.starts_with(outcomes.shortLinkHost)) return {};
    return FromHex(std::string_view(p_url).substr(outcomes.shortLinkHost.size()));
}

void DeepLinkService::OpenLink(const std::string& p_url) {
    RecordSdkCall("deep_links", "open");
    // An empty result means this is not a readable short link, and the address is then passed on
    // unchanged. With the host followed by "7b7d", the handler gets the invite link and "{}".
    std::string passthrough = DecodedToken(p_url);
    const std::string deepLink = passthrough.empty() ? p_url : "gridlark://invite";
    MainThreadQueue::Shared().Post([alive = std::weak_ptr<int>(_alive), this, deepLink, passthrough] {
        // The alive test must come first because _handler belongs to the service. The handler is
        // read at delivery, so one set in the meantime gets the link; without one the link is
        // dropped.
        if (!alive.expired() && _handler) _handler(deepLink, passthrough);
    });
}

}  // namespace gridlark::platform

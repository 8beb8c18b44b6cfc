#pragma once
// The local stand-in of the attribution service's invite links: referrer short links and the handler
// that receives the links the app is opened with. A short link carries its parameters itself (as a
// token under the short-link host), so that another copy of the game opened with it reads them
// back as the real service would: a short link resolves to the app's deep link with the parameters as
// passthrough JSON text; any other link arrives as it is, without passthrough. Whether short links are
// made comes from its outcomes (settings file or test). Every call is recorded in "Data/sdk-log.jsonl";
// answers and opened links arrive on the main thread in a later frame.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace gridlark::platform {

struct DeepLinkOutcomes {
    bool shortLinkMade = true;  // false: the service answers with an empty link and an error text
    std::string shortLinkHost = "https://gridlark.link/i/";
};

class DeepLinkService {
  public:
    using ShortLinkAnswer = std::function<void(const std::string& p_link, const std::string& p_error)>;
    using LinkHandler = std::function<void(const std::string& p_deepLink, const std::string& p_passthrough)>;

    DeepLinkOutcomes outcomes;
    // The stand-ins' "deepLinks" object ("shortLinkMade", "shortLinkHost") over the defaults.
    void LoadOutcomes(const nlohmann::ordered_json& p_deepLinks);
    void RequestShortLink(const std::string& p_baseLink, const std::string& p_referrerName,
                          const std::string& p_referrerId,
                          const std::map<std::string, std::string>& p_passthrough, ShortLinkAnswer p_answer);
    // The handler of opened links; a link the app was started with (SetLaunchLink) comes to it once.
    void SetLinkHandler(LinkHandler p_handler);
    // The app is opened with a link.
    void OpenLink(const std::string& p_url);

  private:
    std::string DecodedToken(const std::string& p_url) const;

    LinkHandler _handler;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with the service
};

// The link the app was started with (the system's open-with-link, given on the desktop as a start option);
// taken once.
void SetLaunchLink(std::string p_url);
std::string TakeLaunchLink();

}  // namespace gridlark::platform

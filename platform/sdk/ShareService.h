#pragma once
// The local stand-in of the system share sheet: it records the shared text's length (never the text)
// in "Data/sdk-log.jsonl" and answers, on the main thread in a later frame, with the result its
// outcomes name (settings file or test): shared, cancelled or failed.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace gridlark::platform {

enum class E_ShareResult : int32_t { Shared = 0, Cancelled = 1, Failed = 2 };

class ShareService {
  public:
    E_ShareResult outcome = E_ShareResult::Shared;
    // The stand-ins' "share": "shared", "cancelled" or "failed"; anything else keeps the default.
    void LoadOutcomes(const nlohmann::ordered_json& p_share);
    void ShareText(const std::string& p_text, std::function<void(E_ShareResult)> p_answer);
    // What the sheet was last given (tests).
    const std::string& LastText() const { return _lastText; }

  private:
    std::string _lastText;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with the service
};

}  // namespace gridlark::platform

#pragma once
// The local stand-in of the store's in-app review flow. Whether preparing a review works and whether
// launching it fails come from its outcomes (settings file or test); every call is recorded in
// "Data/sdk-log.jsonl". Answers arrive on the main thread in a later frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace gridlark::platform {

struct ReviewOutcomes {
    bool prepareSucceeds = true;
    bool launchFails = false;
};

// Owned by the review manager: one per game, so a game starts with no prepared review and no launch.
class ReviewService {
  public:
    ReviewOutcomes outcomes;
    // Reads the "review" object of a settings file over the defaults; a missing or bad file keeps them.
    void LoadOutcomes(const std::filesystem::path& p_settingsFile);
    // The answer is empty on success, else the error code.
    void PrepareReview(std::function<void(const std::string& p_error)> p_answer);
    // Launches the flow with prepared information (false: none); the answer as above.
    void LaunchReview(bool p_hasInfo, std::function<void(const std::string& p_error)> p_answer);
    // How often the review flow was really shown this run (tests).
    int Launches() const { return _launches; }

  private:
    void Answer(const std::string& p_error, std::function<void(const std::string&)> p_answer);

    int _launches = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with the service
};

}  // namespace gridlark::platform

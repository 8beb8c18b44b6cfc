// The loading scene tells how long the waits of its own pace took (the launch benchmarks take them out
// of the launch time): its frame steps and the progress bar's last second, not the wait for the
// connection.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

class LoadingSceneOwnWaitsTest : public testing::GameScreenFixture {};

TEST_F(LoadingSceneOwnWaitsTest, TheFlowLogsItsFrameStepsAndTheBarsSecond) {
    std::vector<std::string> lines;
    const int sink = platform::Log::AddSink(
        [&](platform::LogLevel, std::string_view p_line) { lines.emplace_back(p_line); });
    StartApp();
    platform::Log::RemoveSink(sink);
    const std::regex told(R"(\[LoadingSceneManager\] Its own waits took (\d+) ms)");
    std::vector<int> waits;
    for (const std::string& line : lines) {
        std::smatch found;
        if (std::regex_match(line, found, told)) waits.push_back(std::stoi(found[1]));
    }
    ASSERT_EQ(waits.size(), 1u) << "told once, as the dashboard loads";
    const double frame = app().clock().FrameDuration() * 1000;
    // Four steps of one frame and a second that ends in the first frame at or after it.
    EXPECT_GE(waits[0], 1000 + 4 * frame - 1);
    EXPECT_LE(waits[0], 1000 + 5 * frame + 1);
}

}  // namespace
}  // namespace gridlark

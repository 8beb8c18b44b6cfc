// A handle knows its routine from the routine's first step on: what that step does through the handle
// (asking whether it runs, starting another routine on it, killing it) sees the routine already started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace gridlark::platform {
namespace {

using Trace = std::vector<std::string>;

class Host : public Component {
  public:
    RoutineHandle handle;
    Trace trace;
    bool killInFirstStep = false;

    Routine C_Step(std::string p_tag) {
        trace.push_back(p_tag + (handle.IsRunning() ? ".running" : ".unknown"));
        // A second start from inside the first step is ignored like any start while the routine runs.
        trace.push_back(handle.Start(this, C_Step(p_tag + "+"), StartMode::Ignore) ? "restarted" : "ignored");
        if (killInFirstStep) handle.Kill();
        co_await Wait::Frames(1);
        trace.push_back(p_tag + ".end");
    }
};

class RoutineHandleFirstStepTest : public ::testing::Test {
  protected:
    RoutineHandleFirstStepTest() : engine(std::make_unique<ManualClock>()) {
        host = GameObject::Create("Host")->AddComponent<Host>();
        engine.Frame();
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineHandleFirstStepTest, TheFirstStepSeesItsRoutineRunningAndCanKillIt) {
    EXPECT_TRUE(host->handle.Start(host, host->C_Step("a")));
    engine.RunFrames(2);
    EXPECT_EQ(host->trace, (Trace{"a.running", "ignored", "a.end"}));
    EXPECT_FALSE(host->handle.IsRunning());

    host->trace.clear();
    host->killInFirstStep = true;
    host->handle.Start(host, host->C_Step("b"));
    EXPECT_FALSE(host->handle.IsRunning()) << "killed in its first step, it stops at its first wait";
    engine.RunFrames(2);
    EXPECT_EQ(host->trace, (Trace{"b.running", "ignored"}));
}

}  // namespace
}  // namespace gridlark::platform

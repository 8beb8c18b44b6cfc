// A worker thread's turns on the clocks it can wait on: on the manual clock each turn runs within the
// step that ends its pause, so what it does is there when the step returns; a stop ends a pause at once.
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"

namespace gridlark::platform {
namespace {

// A worker whose turns note the seconds the manual clock has moved on and ask for the pauses given,
// then end.
class Worker {
  public:
    Worker(WaitClock& p_clock, ManualClock* p_time, double p_first, std::vector<double> p_pauses)
        : _pauses(std::move(p_pauses)) {
        std::latch counting(1);
        const DateTime start = p_time ? p_time->UtcNow() : DateTime();
        _thread = std::jthread([this, &p_clock, &counting, p_time, p_first, start](std::stop_token p_stop) {
            p_clock.RunTurns(
                p_stop, p_first,
                [&]() -> std::optional<double> {
                    turnsAt.push_back(p_time ? (p_time->UtcNow() - start).TotalSeconds() : 0.0);
                    if (turnsAt.size() > _pauses.size()) return std::nullopt;
                    return _pauses[turnsAt.size() - 1];
                },
                [&counting] { counting.count_down(); });
        });
        counting.wait();
    }
    void Stop() {
        _thread.request_stop();
        _thread.join();
    }

    std::vector<double> turnsAt;

  private:
    std::vector<double> _pauses;
    std::jthread _thread;
};

TEST(WaitClockTest, EachTurnOnTheManualClockRunsInTheStepThatEndsItsPause) {
    ManualClock clock;
    clock.SetFrameDuration(0.25);
    clock.BeginFrame();  // the first frame takes no time
    Worker worker(clock.Waits(), &clock, 1.0, {2.0, 0.5});
    struct Step {
        double seconds;
        size_t turns;  // seen when the step returns
    };
    const Step steps[] = {{0.75, 0}, {0.25, 1}, {1.5, 1}, {0.5, 2}, {0.25, 2}, {10.0, 3}, {60.0, 3}};
    for (const Step& step : steps) {
        clock.Pass(step.seconds);
        clock.BeginFrame();
        EXPECT_EQ(worker.turnsAt.size(), step.turns) << "at " << clock.unscaledTime() << " s";
    }
    EXPECT_EQ(worker.turnsAt, (std::vector<double>{1.0, 3.0, 13.25}))
        << "a long step runs one turn at its end";
    worker.Stop();
}

TEST(WaitClockTest, AStopEndsAPauseAtOnceOnEitherClock) {
    ManualClock manual;
    SystemClock system;
    for (WaitClock* clock : {&manual.Waits(), &system.Waits()}) {
        Worker worker(*clock, nullptr, 3600.0, {});
        const auto before = std::chrono::steady_clock::now();
        worker.Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        EXPECT_TRUE(worker.turnsAt.empty());
    }
}

}  // namespace
}  // namespace gridlark::platform

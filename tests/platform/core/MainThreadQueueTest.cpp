// The main-thread queue under a flood: each drain stops once its time budget is spent, and what it leaves
// runs at the next drain, in order, ahead of anything posted later. Time is a hand-moved counter.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/MainThreadQueue.h"

namespace gridlark::platform {
namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    ~MainThreadQueueTest() override { MainThreadQueue::Shared().Clear(); }

    // Posts actions that each record their number and take p_cost seconds of the counter.
    void Flood(int p_from, int p_count, double p_cost) {
        for (int i = p_from; i < p_from + p_count; ++i) {
            MainThreadQueue::Shared().Post([this, i, p_cost] {
                ran.push_back(i);
                now += p_cost;
            });
        }
    }
    // One drain with the budget; how many actions it ran.
    size_t Drain(double p_budget) {
        const size_t before = ran.size();
        MainThreadQueue::Shared().Drain(p_budget, [this] { return now; });
        return ran.size() - before;
    }

    double now = 0;
    std::vector<int> ran;
};

TEST_F(MainThreadQueueTest, AFloodSpreadsOverDrainsWithinTheBudgetLosingAndReorderingNothing) {
    // 10,000 replies of 0.1 ms each, 4 ms a drain: 40 a drain.
    Flood(0, 10000, 0.0001);
    int drains = 0;
    while (!MainThreadQueue::Shared().IsEmpty()) {
        const size_t count = Drain(0.004);
        ASSERT_GE(count, 1u);
        ASSERT_LE(count, 41u) << "drain " << drains;
        // What arrives meanwhile waits behind what was left.
        if (drains == 3) Flood(10000, 5, 0.0001);
        ++drains;
    }
    ASSERT_EQ(ran.size(), 10005u);
    for (int i = 0; i < 10005; ++i) ASSERT_EQ(ran[i], i);
    EXPECT_GE(drains, 240);
}

TEST_F(MainThreadQueueTest, EachDrainRunsAtLeastOneAndNeverWhatArrivesDuringIt) {
    struct Case {
        double cost;
        double budget;
        size_t perDrain;
    };
    for (const Case& c : {Case{0.010, 0.004, 1}, Case{0.0015, 0.004, 3}, Case{0.0, 0.004, 5}}) {
        ran.clear();
        Flood(0, 5, c.cost);
        EXPECT_EQ(Drain(c.budget), c.perDrain) << c.cost;
        MainThreadQueue::Shared().Clear();
    }
    // An action that posts another: the new one waits for the next drain, even with budget left.
    MainThreadQueue::Shared().Post([this] { Flood(1, 1, 0); });
    ran.clear();
    EXPECT_EQ(Drain(1.0), 0u);
    EXPECT_EQ(Drain(1.0), 1u);
    MainThreadQueue::Shared().Drain();
    EXPECT_TRUE(MainThreadQueue::Shared().IsEmpty());
}

}  // namespace
}  // namespace gridlark::platform

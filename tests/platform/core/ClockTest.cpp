/*
 * Checks how frame time, wall time and calendar arithmetic behave and where they part. The clock
 * tests hand a ManualClock to an Engine, run frames and read the results through the static Time
 * functions. Wall time moves with the frames but can also be shifted on its own, and frame time
 * must not notice such a shift. The remaining tests need no engine: they run tables through the
 * wall offset parser and formatter and through DateTime and TimeSpan.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace gridlark::platform {
namespace {

TEST(ClockTest, ManualClockJumpsDaysWithoutMovingFrameTime) {
    auto owned = std::make_unique<ManualClock>(DateTime(2026, 3, 31, 23, 30, 0, 0, DateTimeKind::Utc));
    // Taken before the move: the engine gets the pointer, but the clock object stays where it is,
    // so the reference can still steer it.
    ManualClock& clock = *owned;
    clock.SetFrameDuration(0.5);
    clock.SetLocalOffset(TimeSpan(2, 0, 0));
    Engine engine(std::move(owned));
    engine.RunFrames(3);  // the first frame takes no time
    // Frames of 0, 0.5 and 0.5 s add up to 1.0 and move the wall clock from 23:30:00 to 23:30:01.
    // The local offset of two hours makes that 01:30:01 on 1 April.
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_EQ(Time::UtcNow(), DateTime(2026, 3, 31, 23, 30, 1, 0));
    EXPECT_EQ(Time::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Time::Now().Day(), 1) << "local time is already in April";

    clock.JumpDays(2);
    EXPECT_EQ(Time::UtcNow(), DateTime(2026, 4, 2, 23, 30, 1, 0));
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    engine.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f) << "a jump of wall time is no long frame";

    // A scale of 0 stops scaled time only; the unscaled delta still reports the whole frame.
    clock.SetTimeScale(0);
    engine.Frame();
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
}

TEST(ClockTest, LongFramesAreCappedSoTimersDoNotLeap) {
    auto owned = std::make_unique<ManualClock>();
    owned->SetFrameDuration(5);
    owned->SetMaximumDeltaTime(1.0f / 3.0f);  // the system clock's cap; a manual clock has none by default
    Engine engine(std::move(owned));
    // The first frame takes no time and would not show the cap; the second is cut from 5 s to a
    // third of a second.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

TEST(ClockTest, AWallOffsetMovesUtcAndLocalTimeButNoFrameTime) {
    auto owned = std::make_unique<ManualClock>(DateTime(2026, 3, 31, 20, 0, 0, 0, DateTimeKind::Utc));
    ManualClock& clock = *owned;
    clock.SetLocalOffset(TimeSpan(2, 0, 0));
    Engine engine(std::move(owned));
    engine.RunFrames(2);
    const double frameTime = Time::time();
    const DateTime before = Time::UtcNow();
    clock.SetWallOffset(*Clock::ParseWallOffset("1d12h"));
    // Just after 20:00 UTC on 31 March, 36 hours more give 08:00 on 2 April. Local time is two
    // hours ahead of that, hence the 38 below.
    EXPECT_EQ(Time::UtcNow(), before.AddHours(36));
    EXPECT_EQ(Time::Now(), before.AddHours(38)) << "local time follows";
    EXPECT_EQ(Time::Now().Day(), 2);
    EXPECT_DOUBLE_EQ(Time::time(), frameTime);
    engine.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60) << "a move of the wall clock is no long frame";
    const TimeSpan frame = TimeSpan::FromSeconds(1.0 / 60);
    EXPECT_EQ(Time::UtcNow(), before.AddHours(36) + frame) << "and the clock runs on from there";
    // An offset replaces the one before it instead of adding to it, so zero brings back the
    // unshifted time, now one frame further on.
    clock.SetWallOffset(TimeSpan::Zero());
    EXPECT_EQ(Time::UtcNow(), before + frame);
}

// A sign may stand only once, at the front, and applies to the whole text: "1d-3h" and "+-5h" are
// refused. Each number needs a unit, and 3650 days is still accepted where 3651 is not. Writing
// normalises, so "-90m" comes back as "-1h30m".
TEST(ClockTest, WallOffsetsAreReadAndWrittenInDaysHoursMinutesAndSeconds) {
    struct Case {
        const char* text;
        std::optional<TimeSpan> offset;
        const char* written;
    };
    const Case cases[] = {
        {"12h", TimeSpan(12, 0, 0), "+12h"},
        {"3d", TimeSpan(3, 0, 0, 0), "+3d"},
        {"-90m", -TimeSpan(0, 90, 0), "-1h30m"},
        {"+1d12h", TimeSpan(1, 12, 0, 0), "+1d12h"},
        {"45s", TimeSpan(0, 0, 45), "+45s"},
        {"0m", TimeSpan::Zero(), "0m"},
        {"3650d", TimeSpan(3650, 0, 0, 0), "+3650d"},
        {"3651d", std::nullopt, nullptr},
        {"99999999999999999999h", std::nullopt, nullptr},
        {"12", std::nullopt, nullptr},
        {"h", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
        {"-", std::nullopt, nullptr},
        {"1d-3h", std::nullopt, nullptr},
        {"+-5h", std::nullopt, nullptr},
        {"5w", std::nullopt, nullptr},
        {"5 h", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TimeSpan> read = Clock::ParseWallOffset(c.text);
        EXPECT_EQ(read, c.offset);
        // Refused texts have no written form, so their null pointer must not reach the comparison.
        if (read && c.written) EXPECT_EQ(Clock::FormatWallOffset(*read), c.written);
    }
}

struct DateCase {
    const char* name;
    DateTime result;
    DateTime expected;
};

TEST(DateTimeTest, ArithmeticOfTheCalendar) {
    const DateTime jan31(2024, 1, 31, 10, 0, 0);
    const DateCase cases[] = {
        {"month end clamps in a leap year", jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0)},
        {"month end clamps in a common year", DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28)},
        {"months back across a year", jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0)},
        {"leap day plus a year", DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {"days across a year", DateTime(2025, 12, 31, 23, 0, 0).AddHours(2), DateTime(2026, 1, 1, 1, 0, 0)},
        {"fractional days", DateTime(2026, 1, 1).AddDays(1.5), DateTime(2026, 1, 2, 12, 0, 0)},
        {"date drops the time", DateTime(2026, 5, 6, 7, 8, 9).Date(), DateTime(2026, 5, 6)},
        {"unix epoch", DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1)},
        {"saturates at the maximum", DateTime::MaxValue().AddDays(1), DateTime::MaxValue()},
        {"saturates at the minimum", DateTime::MinValue().AddSeconds(-1), DateTime::MinValue()},
        {"the smallest span saturates", DateTime(2024, 1, 1).Add(TimeSpan::MinValue()), DateTime::MinValue()},
        {"seconds past any span saturate", DateTime(2024, 1, 1).AddSeconds(-2.1e15), DateTime::MinValue()},
        {"out-of-range parts", DateTime(2026, 2, 30), DateTime::MinValue()},
        {"a billion years ahead saturates", DateTime(2024, 1, 1).AddYears(976827706), DateTime::MaxValue()},
        {"a billion years back saturates", DateTime(2024, 1, 1).AddYears(-976827706), DateTime::MinValue()},
    };
    // Ticks are compared so that a failure prints plain numbers next to the name of the case.
    for (const DateCase& c : cases) EXPECT_EQ(c.result.Ticks(), c.expected.Ticks()) << c.name;

    // February 2026 has 28 days, so from noon on the 1st to midnight on 1 March is 27 days and 12
    // hours, or 660 hours.
    const TimeSpan between = DateTime(2026, 3, 1) - DateTime(2026, 2, 1, 12, 0, 0);
    EXPECT_EQ(between.Days(), 27);
    EXPECT_EQ(between.Hours(), 12);
    EXPECT_DOUBLE_EQ(between.TotalHours(), 27 * 24 + 12);
    EXPECT_EQ(DateTime(2026, 12, 25).GetDayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ((-TimeSpan(1, 30, 0)).Minutes(), -30) << "components truncate towards zero";
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 1, 1))
        << "kind is not compared";
}

}  // namespace
}  // namespace gridlark::platform

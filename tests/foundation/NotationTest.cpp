/*
 * Pins the exact texts that numbers and durations are turned into, the angle of a direction, and
 * the counter that rolls to a new amount. The fixture loads the English table first, because unit
 * words and letters are looked up there and would otherwise come back as keys in braces. The
 * formatting tests are plain tables of input and expected text. The rolling tests run frames,
 * since RollNumbers writes its first step at once and the others as time passes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

// Unit words come from the shipped English table.
class NotationTest : public testing::FoundationFixture {
  protected:
    NotationTest() {
        StartRegistry();
        platform::GameObject::Create("Localization")->AddComponent<LocalizationManager>()->ForceEnglishLoad();
    }
};

struct Row {
    int value;
    const char* text;
};

// The rows fix where the spaces go at both ends of the range. INT_MIN deserves its own row because
// its magnitude does not fit in an int, so code that simply negates the value would overflow.
TEST_F(NotationTest, SpacedNumbers) {
    for (const Row& r : std::initializer_list<Row>{{0, "0"},
                                                   {7, "7"},
                                                   {999, "999"},
                                                   {-999, "-999"},
                                                   {1000, "1 000"},
                                                   {999999, "999 999"},
                                                   {1000000, "1 000 000"},
                                                   {1234567, "1 234 567"},
                                                   {-1000, "-1 000"},
                                                   {-1234567, "-1234 567"},
                                                   {INT_MAX, "2147 483 647"},
                                                   {INT_MIN, "-2147483 648"}})
        EXPECT_EQ(Notation::SpacedNumber(r.value), r.text) << r.value;
    // This variant groups positive numbers in the same way but leaves negative ones without
    // spaces: -1000 stays "-1000" where SpacedNumber gives "-1 000".
    for (const Row& r : std::initializer_list<Row>{
             {0, "0"}, {999, "999"}, {1000, "1 000"}, {1234567, "1 234 567"}, {-1000, "-1000"}, {-5, "-5"}})
        EXPECT_EQ(Notation::SpacedNumberOverMillon(r.value), r.text) << r.value;
}

TEST_F(NotationTest, TrimmedNumbers) {
    struct Case {
        int value;
        E_ValueTrimType type;
        const char* text;
    };
    using T = E_ValueTrimType;
    // The type names the smallest value that is shortened, and that value is included: with
    // Over10k, 10000 gives "10K" but 3050 is only spaced. One decimal is kept unless it is zero,
    // so 12500 gives "12.5K" and 3050 gives "3K". From a million on the letter is M, even with
    // Over1k. None turns shortening off.
    const Case cases[] = {
        {1250, T::Over1k, "1.2K"},
        {3050, T::Over1k, "3K"},
        {999, T::Over1k, "999"},
        {3050, T::Over10k, "3 050"},
        {10000, T::Over10k, "10K"},
        {12500, T::Over10k, "12.5K"},
        {99999, T::Over100k, "99 999"},
        {100000, T::Over100k, "100K"},
        {150100, T::Over100k, "150.1K"},
        {2500000, T::Over1M, "2.5M"},
        {3000000, T::Over1k, "3M"},
        {999999, T::Over1M, "999 999"},
        {0, T::Over1k, "0"},
        {5000, T::None, "5 000"},
        {-5000, T::Over1k, "-5000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Notation::TrimNumber(c.value, c.type), c.text) << c.value;
}

TEST_F(NotationTest, ShortDurations) {
    // Minutes are cut off, so 3599 s is "59m", but hours are rounded, with halves going to the
    // even number: 5400 s is 1.5 hours and 9000 s is 2.5 hours, and both give "2h". That is also
    // why 86399 s reads "24h".
    const Row single[] = {{0, "0s"},    {59, "59s"},  {60, "1m"},     {3599, "59m"}, {3600, "1h"},
                          {5400, "2h"}, {9000, "2h"}, {86399, "24h"}, {86400, "1d"}, {200000, "2d"}};
    for (const Row& r : single) EXPECT_EQ(Notation::SingleShortDate(r.value), r.text) << r.value;
    // A larger unit starts only above its boundary: 60 gives "60s" and 61 gives "1m 1s"; 3600 is
    // still "60m 0s". Only two units are shown, so 3601 drops its last second and reads "1h 0m".
    // Zero and negative times count as finished.
    const Row two[] = {{-5, "FINISHED"}, {0, "FINISHED"},  {1, "1s"},       {60, "60s"},
                       {61, "1m 1s"},    {3600, "60m 0s"}, {3601, "1h 0m"}, {86400, "24h 0m"},
                       {86401, "1d 0h"}, {90061, "1d 1h"}};
    for (const Row& r : two) EXPECT_EQ(Notation::ShortDate(r.value), r.text) << r.value;
    const Row hours[] = {{0, "0h"}, {23, "23h"}, {24, "1d"}, {47, "1d"}, {48, "2d"}};
    for (const Row& r : hours) EXPECT_EQ(Notation::HoursShortDate(r.value), r.text) << r.value;
    // Minutes are not carried into hours: 6000 s is 100 minutes and shows as "100:00".
    const Row clock[] = {{0, "00:00"}, {65, "01:05"}, {6000, "100:00"}};
    for (const Row& r : clock) EXPECT_EQ(Notation::DigitalClock(r.value), r.text) << r.value;
}

TEST_F(NotationTest, LongDurations) {
    const Row single[] = {{0, "0 seconds"}, {1, "1 second"},   {60, "1 minute"}, {120, "2 minutes"},
                          {3600, "1 hour"}, {7200, "2 hours"}, {86400, "1 day"}, {172800, "2 days"}};
    for (const Row& r : single) EXPECT_EQ(Notation::SingleLongDate(r.value), r.text) << r.value;
    // Here the larger unit starts at the boundary itself, unlike in ShortDate: 3600 is "1 hour, 0
    // minutes". Each part picks its singular or plural on its own, and below a minute there is
    // only one part.
    const Row two[] = {{5, "5 seconds"},           {125, "2 minutes, 5 seconds"},
                       {61, "1 minute, 1 second"}, {3600, "1 hour, 0 minutes"},
                       {90000, "1 day, 1 hour"},   {172800 + 7200, "2 days, 2 hours"}};
    for (const Row& r : two) EXPECT_EQ(Notation::LongDate(r.value), r.text) << r.value;
    const Row hours[] = {{0, "0 hours"}, {1, "1 hour"}, {23, "23 hours"},
                         {24, "1 day"},  {47, "1 day"}, {48, "2 days"}};
    for (const Row& r : hours) EXPECT_EQ(Notation::HoursLongDate(r.value), r.text) << r.value;
    const Row minutes[] = {{0, "0 minutes"}, {1, "1 minutes"}, {59, "59 minutes"},
                           {60, "1 hour"},   {61, "1 hours"},  {1439, "23 hours"},
                           {1440, "1 day"},  {1441, "1 days"}, {2880, "2 days"}};
    for (const Row& r : minutes) EXPECT_EQ(Notation::MinutesLongDate(r.value), r.text) << r.value;
}

// Angles run counter-clockwise from the positive x axis and are never negative, so straight down
// is 270 and not -90. A vector without length, or nearly so, answers 0 instead of an undefined
// direction.
TEST_F(NotationTest, DirectionAngles) {
    struct Case {
        platform::Vector2 v;
        float degrees;
    };
    for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270},
                          Case{{1, -1}, 315}, Case{{0, 0}, 0}, Case{{1e-20f, 0}, 0}})
        EXPECT_NEAR(Notation::DirectionAngle(c.v), c.degrees, 1e-3) << c.v.x << "," << c.v.y;
}

class RollNumbersTest : public NotationTest {
  protected:
    RollNumbersTest() { label = platform::GameObject::Create("Coins")->AddComponent<platform::Text>(); }
    // Every text the label shows, frame by frame, until it stops changing for a while.
    std::vector<std::string> Shown(int p_frames = 150) {
        // Starts with the text already on the label, so the step that RollNumbers writes at once
        // is part of the list. Later texts are added only when they change, which makes the list
        // independent of how many frames a step lasts.
        std::vector<std::string> shown{label->text()};
        for (int i = 0; i < p_frames; ++i) {
            engine().Frame();
            if (label->text() != shown.back()) shown.push_back(label->text());
        }
        return shown;
    }
    // Builds the expected texts: every step strictly before the target, then the target itself, so
    // an uneven last step never overshoots. From 0 to 100 by 3 that is 3, 6 and so on to 99, then
    // 100, which makes 34 texts.
    static std::vector<std::string> Steps(int p_from, int p_to, int p_step) {
        std::vector<std::string> out;
        for (int v = p_from + p_step; p_step > 0 ? v < p_to : v > p_to; v += p_step)
            out.push_back(Notation::SpacedNumber(v));
        out.push_back(Notation::SpacedNumber(p_to));
        return out;
    }
    platform::Text* label = nullptr;
};

// The distance is split into about 36 parts: 100 / 36 is 2.8, so the step is 3 and the refit
// callback runs 34 times, once for each text.
TEST_F(RollNumbersTest, RollsUpAndDownInAtMostThirtySixSteps) {
    int cached = 0;
    int refits = 0;
    Notation::RollNumbers(100, cached, label, [&] { ++refits; });
    EXPECT_EQ(cached, 100) << "the cached amount is the new one at once";
    EXPECT_EQ(label->text(), "3") << "the first step shows at once";
    EXPECT_EQ(Shown(), Steps(0, 100, 3));
    EXPECT_EQ(refits, 34);

    Notation::RollNumbers(0, cached, label);
    EXPECT_EQ(Shown(), Steps(100, 0, -3));

    Notation::RollNumbers(INT_MAX, cached, label);
    EXPECT_EQ(Shown().back(), Notation::SpacedNumber(INT_MAX));
    // The distance from INT_MAX to INT_MIN is about twice what an int can hold, so this roll goes
    // wrong if the difference or a step is computed in int.
    Notation::RollNumbers(INT_MIN, cached, label);
    EXPECT_EQ(Shown().back(), Notation::SpacedNumber(INT_MIN));
    cached = 0;
    Notation::RollNumbers(1000000, cached, label);
    const std::vector<std::string> big = Shown();
    EXPECT_EQ(big.size(), 36u);
    EXPECT_EQ(big.back(), "1 000 000");
}

// With frames of 0.01 s a step lasts three frames: after two the label still shows 1, and after
// four it shows 2. A distance of 36 gives steps of 1, so the whole roll takes about 36 * 0.03 =
// 1.08 s.
TEST_F(RollNumbersTest, EachStepTakesThreeHundredthsOfASecond) {
    clock().SetFrameDuration(0.01);
    int cached = 0;
    Notation::RollNumbers(36, cached, label);
    EXPECT_EQ(label->text(), "1");
    engine().RunFrames(2);
    EXPECT_EQ(label->text(), "1");
    engine().RunFrames(2);
    EXPECT_EQ(label->text(), "2");
    RunSeconds(36 * 0.03 + 0.05);
    EXPECT_EQ(label->text(), "36");
}

// The first roll is interrupted while the label is still far from 100. The second counts on from
// the cached amount, so its first text is 103, and the exact match of the list shows that the
// first roll writes nothing more.
TEST_F(RollNumbersTest, ANewRollStopsTheRunningOne) {
    int cached = 0;
    Notation::RollNumbers(100, cached, label);
    engine().RunFrames(6);
    Notation::RollNumbers(200, cached, label);  // starts from 100, the amount already promised
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(shown.front(), "103");
    EXPECT_EQ(shown, Steps(100, 200, 3));
    EXPECT_EQ(label->text(), "200");
}

TEST_F(RollNumbersTest, EqualAmountsShowNothingAndADestroyedLabelStopsTheRoll) {
    int cached = 5;
    label->SetText("unchanged");
    Notation::RollNumbers(5, cached, label);
    engine().RunFrames(10);
    EXPECT_EQ(label->text(), "unchanged");

    Notation::RollNumbers(500, cached, label);
    platform::Destroy(label->gameObject());
    engine().RunFrames(100);  // the sanitizer would catch a write to the freed label
    int other = 0;
    // Without a label there is nothing to animate, but the cached amount must still be updated.
    Notation::RollNumbers(10, other, nullptr);
    EXPECT_EQ(other, 10);
}

}  // namespace
}  // namespace gridlark

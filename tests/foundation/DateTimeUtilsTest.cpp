/*
 * Checks that dates and time spans turn into fixed text and back even when the process writes
 * numbers the German way. A fixture swaps the global locales around one test; the other tests feed
 * tables of accepted and refused texts to the raising, the optional and the fallback parser. The
 * last test covers a date kept as three integers, which is checked only when it is read as a date.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

#include "foundation/DateTimeUtils.h"
#include "foundation/SimpleDate.h"
#include "platform/storage/JsonFields.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Grouping "\3" means groups of three digits, so a stream under this facet prints the year 2024 as
// 2.024 and would spoil a date text.
struct GermanNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The device's locale for one test: de_DE when installed, else a locale with a decimal comma.
class UnderAGermanLocale : public ::testing::Test {
  protected:
    UnderAGermanLocale() : _old(std::locale::global(std::locale(std::locale::classic(), new GermanNumbers))) {
        // The locale built around a facet has no name, so std::locale::global leaves the C locale
        // as it was and the C functions need this call of their own.
        std::setlocale(LC_ALL, "de_DE.utf8");
    }
    ~UnderAGermanLocale() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(_old);
    }

  private:
    std::locale _old;
};

TEST_F(UnderAGermanLocale, DateTextsBothWays) {
    const DateTime date(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::DateToString(date), "2024-03-05 07:08:09");
    // The kind is not written: Local and Utc give the same text for the same clock time.
    EXPECT_EQ(DateTimeUtils::DateToString(DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local)),
              "2024-03-05 07:08:09");
    EXPECT_EQ(DateTimeUtils::StringToDate("2024-03-05 07:08:09"), date);
    EXPECT_EQ(DateTimeUtils::DateToString(DateTime::MinValue()), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTimeUtils::StringToDate("0001-01-01 00:00:00"), DateTime::MinValue());
    EXPECT_EQ(DateTimeUtils::TimeSpanToString(TimeSpan(1, 2, 3, 4)), "01:02:03:04");
    EXPECT_EQ(DateTimeUtils::StringToTimeSpan("01:02:03:04"), TimeSpan(1, 2, 3, 4));
}

TEST(DateTimeUtilsTest, TheGeneralFormsAreReadWhenTheServerFormIsNot) {
    // Slashed dates put the month first, so 3/5/2024 is 5 March. 12:00 AM is hour 0 and 7 PM is
    // hour 19. Seven fraction digits count ticks: .1234567 adds 1234567 of them.
    const std::pair<const char*, DateTime> cases[] = {
        {"3/5/2024", DateTime(2024, 3, 5)},
        {"03/05/2024 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"3/5/2024 7:08:09 PM", DateTime(2024, 3, 5, 19, 8, 9)},
        {"3/5/2024 12:00 AM", DateTime(2024, 3, 5, 0, 0, 0)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09.1234567", DateTime(2024, 3, 5, 7, 8, 9).AddTicks(1234567)},
        {" 2024-3-5 7:08 ", DateTime(2024, 3, 5, 7, 8, 0)},
        {"2024/03/05 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
    };
    for (auto& [text, date] : cases) {
        EXPECT_EQ(DateTimeUtils::TryStringToDate(text), date) << text;
    }
}

TEST(DateTimeUtilsTest, TheRaisingParserRaisesAndTheBoundaryParserFallsBack) {
    for (const char* bad : {"", "yesterday", "2024-02-30 00:00:00", "2024-03-05 24:00:00", "13/1/2024",
                            "2024-03-05 07:08:09Z", "5.3.2024", "2024-03-05 07:08:09 trailing"}) {
        EXPECT_THROW(DateTimeUtils::StringToDate(bad), std::invalid_argument) << bad;
        // A capture made anew for each text keeps an earlier text's line from passing the check.
        testing::LogCapture log;
        EXPECT_EQ(DateTimeUtils::StringToDateOrMin(bad, "UserDataSO._sessionStartDate"),
                  DateTime::MinValue());
        EXPECT_TRUE(log.Contains("[DateTimeUtils] UserDataSO._sessionStartDate")) << bad;
    }
}

TEST(DateTimeUtilsTest, TimeSpansAndYearLengths) {
    EXPECT_EQ(DateTimeUtils::TimeSpanToString(TimeSpan(123, 23, 59, 58)), "123:23:59:58");
    // The sign is dropped, so a negative span does not come back from its text.
    EXPECT_EQ(DateTimeUtils::TimeSpanToString(-TimeSpan(0, 1, 2, 3)), "00:01:02:03");
    EXPECT_EQ(DateTimeUtils::StringToTimeSpan("123:23:59:58"), TimeSpan(123, 23, 59, 58));
    for (const char* bad : {"", "1:02:03:04", "01:24:00:00", "01:02:03", "aa:bb:cc:dd", "01:02:03:04 ",
                            "99292500:02:50:02"}) {  // more days than a span holds
        EXPECT_EQ(DateTimeUtils::StringToTimeSpan(bad), TimeSpan::Zero()) << bad;
    }
    EXPECT_EQ(DateTimeUtils::DaysInYear(DateTime(2024, 7, 1)), 366);
    EXPECT_EQ(DateTimeUtils::DaysInYear(DateTime(2023, 12, 31, 23, 59, 59)), 365);
    // The minimum date stands for no date and gives -1, not the length of year 1.
    EXPECT_EQ(DateTimeUtils::DaysInYear(DateTime::MinValue()), -1);
}

TEST(SimpleDateTest, KeepsThreeIntegersAndRaisesOnNoDate) {
    SimpleDate date(5, 3, 2024);
    EXPECT_EQ(date.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(platform::DumpJson(platform::WriteFields(date)), R"({"_day":5,"_month":3,"_year":2024})");
    // The time of day is dropped; only 31, 12 and 2025 are kept.
    date.SetDate(DateTime(2025, 12, 31, 18, 0, 0));
    EXPECT_EQ(date, SimpleDate(31, 12, 2025));
    date.ResetDate();
    EXPECT_EQ(date.Date(), DateTime::MinValue());
    // The constructor takes 30 February without complaint; Date() is what raises. An object built
    // without arguments raises too, while one after ResetDate reads as the minimum date.
    EXPECT_THROW(SimpleDate(30, 2, 2024).Date(), std::invalid_argument);
    EXPECT_THROW(SimpleDate().Date(), std::invalid_argument);
}

}  // namespace
}  // namespace gridlark

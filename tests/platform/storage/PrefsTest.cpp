/*
 * Drives a key-value store through its static calls and checks both what comes back and what lands
 * on disk. Values are set in memory, written by Save and read again by Reload, which stands in for
 * a restart; comparing the whole text of Prefs.json also pins the file's format. Getters are tried
 * with absent keys and with keys of another kind, and broken files are fed to Reload to see how
 * the store recovers.
 */
#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::ReadText;
using gridlark::testing::WriteText;

class PrefsTest : public gridlark::testing::TempDataDir {
  protected:
    std::filesystem::path File() const { return DataFolder() / "Prefs.json"; }
};

TEST_F(PrefsTest, ValuesSurviveASaveAndARestart) {
    Prefs::SetInt("AskForReviewClosedCounter", 2);
    Prefs::SetFloat("Volume", 0.7f);
    Prefs::SetString("SoftCloseTimer", "2026-01-15 12:00:00");
    Prefs::Save();
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("AskForReviewClosedCounter"), 2);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.7f);
    EXPECT_EQ(Prefs::GetString("SoftCloseTimer"), "2026-01-15 12:00:00");
    // Keys stand in the order they were set, not sorted, and 0.7f is written as 0.7 rather than
    // its longer exact value.
    EXPECT_EQ(ReadText(File()),
              R"({"AskForReviewClosedCounter":2,"Volume":0.7,"SoftCloseTimer":"2026-01-15 12:00:00"})");
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
    Prefs::SetInt("n", 5);
    Prefs::SetFloat("f", 2.0f);
    Prefs::SetString("s", "text");
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    // No conversion happens between number kinds: 2.0 is not read as an int, nor 5 as a float.
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("n", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("f", -1), 2.0f);
    EXPECT_EQ(Prefs::GetString("n", "d"), "d");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::Save();
    Prefs::DeleteAll();
    Prefs::Save();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(ReadText(File()), "{}");
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheGameStartsEmptyWithALogLine) {
    // A cut-off object, an array where an object belongs, and two nestings a million deep, which
    // would overflow the stack of a parser that recursed without a limit.
    const std::string texts[] = {"{\"a\":", "[1]", std::string(1000000, '[') + std::string(1000000, ']'),
                                 std::string(1000000, '{')};
    for (const std::string& text : texts) {
        WriteText(File(), text);
        gridlark::testing::LogCapture log;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("[Prefs]"));
        // Each pass must replace the copy left by the pass before, since the comparison is with
        // this pass's text.
        EXPECT_EQ(ReadText(DataFolder() / "Prefs.json.corrupt"), text) << "nothing is lost";
        Prefs::SetInt("a", 3);
        Prefs::Save();
        EXPECT_EQ(ReadText(File()), R"({"a":3})");
    }
}

}  // namespace
}  // namespace gridlark::platform

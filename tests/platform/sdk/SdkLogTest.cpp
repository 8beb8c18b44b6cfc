/*
 * Drives RecordSdkCall and then looks at the files it leaves in the store folder, both their text
 * and their permission bits. The call takes a service, a call name and an optional detail, and
 * writes one JSON line to sdk-log.jsonl. The tests loosen a file's mode between calls, so that the
 * next call has to tighten it again, and fill it to the limit, so that the next call has to move
 * it aside and start afresh.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/sdk/SdkLog.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::ReadText;
using gridlark::testing::WriteText;

class SdkLogTest : public gridlark::testing::TempDataDir {
  protected:
    std::filesystem::path LogFile() const { return StoreFolder() / "sdk-log.jsonl"; }
    static bool OwnerOnly(const std::filesystem::path& p_path) {
        const auto perms = std::filesystem::status(p_path).permissions();
        return (perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) ==
               std::filesystem::perms::none;
    }
};

TEST_F(SdkLogTest, TheRecordIsTheOwnersOnlyLikeTheDataFiles) {
    RecordSdkCall("ads", "Init");
    EXPECT_TRUE(OwnerOnly(LogFile()));
    // Keys come out in alphabetical order, and a call without a detail has no such key.
    EXPECT_EQ(ReadText(LogFile()), "{\"call\":\"Init\",\"service\":\"ads\"}\n");

    std::filesystem::permissions(LogFile(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);  // as an older version made it
    RecordSdkCall("ads", "Show", "rewarded");
    EXPECT_TRUE(OwnerOnly(LogFile()));
}

TEST_F(SdkLogTest, PastItsLimitTheRecordRollsOverToOneOlderFile) {
    // Exactly kSdkLogLimit bytes are on disk, so the next record no longer fits and goes into a
    // new file.
    const std::string full(kSdkLogLimit, 'x');
    WriteText(LogFile(), full);
    std::filesystem::permissions(LogFile(), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);  // as an older version made it
    RecordSdkCall("analytics", "Event", "first");
    EXPECT_EQ(ReadText(StoreFolder() / "sdk-log.jsonl.1"), full);
    EXPECT_TRUE(OwnerOnly(StoreFolder() / "sdk-log.jsonl.1")) << "the older file is the owner's only too";
    EXPECT_TRUE(OwnerOnly(LogFile()));
    EXPECT_EQ(ReadText(LogFile()), "{\"call\":\"Event\",\"detail\":\"first\",\"service\":\"analytics\"}\n");

    WriteText(LogFile(), full);
    RecordSdkCall("analytics", "Event", "second");
    EXPECT_EQ(std::filesystem::file_size(StoreFolder() / "sdk-log.jsonl.1"), full.size())
        << "one older file, replaced";
    EXPECT_LT(std::filesystem::file_size(LogFile()), 100u);
}

}  // namespace
}  // namespace gridlark::platform

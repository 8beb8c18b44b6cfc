// The journal of a group of saves (a win lands all its files through it) as a start finds it after a
// stop: any text in "stores.journal" of the store folder, beside a store file. Recovery either writes
// what a whole journal names, inside the store folder only, or moves a broken one aside; the journal
// is gone either way, and nothing is written outside the folder.
#include <string>
#include <system_error>

#include "foundation/StoreFiles.h"
#include "platform/storage/AtomicFile.h"
#include "support/FuzzWorld.h"

namespace {

using gridlark::StoreFiles;

size_t EntriesOf(const std::filesystem::path& p_folder) {
    size_t count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(p_folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    const std::filesystem::path folder = gridlark::fuzz::FuzzWorld::Shared().StoreFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path outside = folder.parent_path();
    const size_t outsideBefore = EntriesOf(outside);
    gridlark::platform::AtomicFile::Write(folder / "UserInventorySO.zqgl.dev", R"({"_coins":4321})");
    gridlark::platform::AtomicFile::Write(StoreFiles::JournalPath(folder),
                                          gridlark::fuzz::TextOf(p_data, p_size));
    StoreFiles::Recover(folder);
    if (std::filesystem::exists(StoreFiles::JournalPath(folder), ec)) std::abort();  // the journal stayed
    if (EntriesOf(outside) != outsideBefore) std::abort();  // a file was written outside the store folder
    std::filesystem::remove_all(folder, ec);
    return 0;
}

// The preferences file as the game reads it at its first preference: any text in "Prefs.json" of the
// data folder. Whatever it holds, each reader answers a value or its default, and a value set and saved
// afterwards reads back the same from the new file.
#include <string>
#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "support/FuzzWorld.h"

namespace {

using gridlark::platform::Prefs;

constexpr const char* kKeys[] = {"AskForReviewClosedCounter",
                                 "AskForReviewCooldownTime",
                                 "SoftCloseTimer",
                                 "FirstTimePlayAnswered",
                                 "",
                                 "0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    gridlark::fuzz::FuzzWorld::Shared();
    const std::filesystem::path file = gridlark::platform::Paths::PersistentDataFolder() / "Prefs.json";
    gridlark::platform::AtomicFile::Write(file, gridlark::fuzz::TextOf(p_data, p_size));
    Prefs::Reload();
    for (const char* key : kKeys) {
        Prefs::GetInt(key, -1);
        Prefs::GetFloat(key, -1);
        Prefs::GetString(key, "none");
        Prefs::HasKey(key);
    }
    Prefs::SetInt("fuzz", 7);
    Prefs::Save();
    Prefs::Reload();
    if (Prefs::GetInt("fuzz") != 7) std::abort();  // what the game saved did not read back
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(std::filesystem::path(file.string() + ".corrupt"), ignored);
    Prefs::Reload();
    return 0;
}

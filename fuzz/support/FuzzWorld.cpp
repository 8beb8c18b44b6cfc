/*
 * Builds one temporary world on the first Shared() call and tears it down when the process ends.
 * The constructor points the environment at a fresh folder before the prefs and settings load and
 * the engine starts.
 */
#include "support/FuzzWorld.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/storage/Prefs.h"

namespace gridlark::fuzz {

FuzzWorld& FuzzWorld::Shared() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "gridlark-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    _root = pattern;
    setenv("GRIDLARK_DATA_DIR", (_root / "data").c_str(), 1);
    setenv("GRIDLARK_DEVICE_ID_FILE", (_root / "device-id").c_str(), 1);
    QuietConsole();
    platform::Prefs::Reload();
    AppSettings::SetEnvironment(E_GameEnvironment::Development);
    // Nothing listens here: a connect fails at once.
    AppSettings::SetBackend({"127.0.0.1", "unused.invalid", 1, ""});
    DataManager::EncryptType = DataManager::E_EncryptType::NoEncrypt;
    auto clock = std::make_unique<platform::ManualClock>();
    // The engine takes ownership in the next step; this plain pointer is valid only while _engine
    // lives.
    _clock = clock.get();
    _engine = std::make_unique<platform::Engine>(std::move(clock));
}

FuzzWorld::~FuzzWorld() {
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

}  // namespace gridlark::fuzz

#include "support/TempDataDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/StoreWriter.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace gridlark::testing {
namespace {

std::optional<std::string> GetEnv(const char* p_name) {
    const char* value = std::getenv(p_name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnv(const char* p_name, const std::optional<std::string>& p_value) {
    if (p_value) {
        setenv(p_name, p_value->c_str(), 1);
    } else {
        unsetenv(p_name);
    }
}

}  // namespace

TempDataDir::TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridlark-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    _root = pattern;
    _oldDataDir = GetEnv("GRIDLARK_DATA_DIR");
    _oldDeviceIdFile = GetEnv("GRIDLARK_DEVICE_ID_FILE");
    setenv("GRIDLARK_DATA_DIR", DataFolder().c_str(), 1);
    setenv("GRIDLARK_DEVICE_ID_FILE", DeviceIdFile().c_str(), 1);
    platform::Prefs::Reload();
    DataManager::EncryptType = DataManager::E_EncryptType::NoEncrypt;
    // Each save lands before the call returns, so a test reads the files it saved; the writer's own
    // tests choose its mode.
    StoreWriter::SetDefaultMode(StoreWriter::E_Mode::Inline);
    // The shipped settings name Production; tests choose Development unless they say otherwise.
    AppSettings::SetEnvironment(E_GameEnvironment::Development);
    // Nothing listens here: a connect fails at once unless a test points the settings at its own server,
    // and no game server of a developer's local play is ever reached.
    AppSettings::SetBackend({"127.0.0.1", "unused.invalid", 1, ""});
    auto clock = std::make_unique<platform::ManualClock>();
    _clock = clock.get();
    _engine = std::make_unique<platform::Engine>(std::move(clock));
}

TempDataDir::~TempDataDir() {
    _engine.reset();
    StoreWriter::SetDefaultMode(StoreWriter::E_Mode::Thread);
    platform::EventBase::ResetAll();
    DataManager::EncryptType = DataManager::E_EncryptType::NoEncrypt;
    AppSettings::Reload();
    RestoreEnv("GRIDLARK_DATA_DIR", _oldDataDir);
    RestoreEnv("GRIDLARK_DEVICE_ID_FILE", _oldDeviceIdFile);
    platform::Prefs::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void TempDataDir::SetDeviceId(const std::string& p_id) { WriteText(DeviceIdFile(), p_id); }

std::vector<std::string> TempDataDir::StoreFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(StoreFolder(), ec)) {
        // Folders (the event art's cache) hold no store.
        if (!entry.is_directory(ec)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const std::filesystem::path& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& p_path, std::string_view p_text) {
    std::filesystem::create_directories(p_path.parent_path());
    std::ofstream out(p_path, std::ios::binary | std::ios::trunc);
    out.write(p_text.data(), static_cast<std::streamsize>(p_text.size()));
}

}  // namespace gridlark::testing

#pragma once
// A fresh temporary data folder for one test: GRIDLARK_DATA_DIR and GRIDLARK_DEVICE_ID_FILE point
// into it (the device id file outside the data folder, as on a real device), preferences are read
// afresh, the environment is Development (data files written plain) with a backend where nothing
// listens, and an engine with a manual clock is current. Everything is removed and restored afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/LogCapture.h"

namespace gridlark::testing {

class TempDataDir : public ::testing::Test {
  protected:
    TempDataDir();
    ~TempDataDir() override;

    // The root of the temporary tree; the data folder and the device id file lie inside it.
    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path DataFolder() const { return _root / "data"; }
    std::filesystem::path StoreFolder() const { return DataFolder() / "Data"; }
    std::filesystem::path DeviceIdFile() const { return _root / "config" / "device-id"; }
    // Writes a device id the code under test will use.
    void SetDeviceId(const std::string& p_id);
    // The file names in the store folder, sorted.
    std::vector<std::string> StoreFiles() const;

    platform::Engine& engine() { return *_engine; }
    platform::ManualClock& clock() { return *_clock; }

  private:
    std::filesystem::path _root;
    std::optional<std::string> _oldDataDir, _oldDeviceIdFile;
    platform::ManualClock* _clock = nullptr;
    std::unique_ptr<platform::Engine> _engine;
};

// Text file helpers.
std::string ReadText(const std::filesystem::path& p_path);
void WriteText(const std::filesystem::path& p_path, std::string_view p_text);

}  // namespace gridlark::testing

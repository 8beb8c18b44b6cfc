/*
 * Checks the device identifier and its file, the platform and locale overrides, the URL handler,
 * the vibration log line and the network interface list. The overrides and the handler are set
 * through static calls on Device and outlive a single test, so the fixture puts them back when
 * each test ends. The fixture also builds on a temporary data folder, where the identifier tests
 * can delete or spoil files.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/NetworkInterfaces.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::ReadText;

class DeviceTest : public gridlark::testing::TempDataDir {
  protected:
    // Runs after a failed test too. The URL handler below captures a local string by reference, so
    // it must not stay installed once that test returns.
    ~DeviceTest() override {
        Device::SetPlatform(PlatformKind::Desktop);
        Device::SetLocaleOverride("", "");
        Device::SetUrlHandler(nullptr);
    }
};

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndOutlivesTheDataFolder) {
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadText(DeviceIdFile()), id);
    std::filesystem::remove_all(DataFolder());
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    // The identifier file must lie outside the data folder, or the removal above would have taken
    // it along.
    EXPECT_FALSE(DeviceIdFile().string().starts_with(DataFolder().string()));
}

TEST_F(DeviceTest, AnUnusableIdFileIsReplacedByANewId) {
    gridlark::testing::WriteText(DeviceIdFile(), "not an id");
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadText(DeviceIdFile()), id);
}

TEST_F(DeviceTest, SettableDeviceTraits) {
    Device::SetPlatform(PlatformKind::Android);
    EXPECT_EQ(Device::Platform(), PlatformKind::Android);
    Device::SetLocaleOverride("de", "AT");
    EXPECT_EQ(Device::SystemLanguage(), "de");
    EXPECT_EQ(Device::SystemRegion(), "AT");
    // Two empty strings lift the override. The language then depends on the machine, so only its
    // two-letter length is checked.
    Device::SetLocaleOverride("", "");
    EXPECT_EQ(Device::SystemLanguage().size(), 2u);
    EXPECT_FALSE(Device::OperatingSystem().empty());
}

TEST_F(DeviceTest, OpenUrlGoesToTheHandlerAndVibrationIsLogged) {
    std::string opened;
    Device::SetUrlHandler([&](std::string_view url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(Device::OpenURL("mailto:a@b.c?subject=x"));
    EXPECT_EQ(opened, "mailto:a@b.c?subject=x");
    gridlark::testing::LogCapture log;
    Device::Vibrate();
    EXPECT_TRUE(log.Contains("[Device] Vibrate"));
}

TEST_F(DeviceTest, NetworkInterfacesListTheLoopbackAddress) {
    bool loopback = false;
    for (const auto& i : NetworkInterfaces::List()) {
        for (const auto& a : i.unicastAddresses)
            loopback |= a.family == AddressFamily::IPv4 && a.text == "127.0.0.1";
    }
    EXPECT_TRUE(loopback);
    // The answer depends on the machine, so the call only has to return.
    NetworkInterfaces::SupportsIPv6();
}

}  // namespace
}  // namespace gridlark::platform

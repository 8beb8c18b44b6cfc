/*
 * Checks how AppSettings combines a JSON settings file, environment variables and run-time
 * setters. The fixture points GRIDLARK_ASSETS_DIR at a temporary folder, and ReadEnvironment puts
 * the file and the variable in place, reloads and returns the resulting environment. AppSettings
 * is reached through static calls, so its state outlives a test: inputs have to be set before
 * Reload, and the destructor restores the process environment and reloads once more. One test
 * drops the folder override to read the settings the game ships with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/AppSettings.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

// A settings file of the test's own, read afresh, with GRIDLARK_ENVIRONMENT as each case sets it.
class AppSettingsTest : public testing::TempDataDir {
  protected:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable changes.
    AppSettingsTest() {
        if (const char* old = std::getenv("GRIDLARK_ASSETS_DIR")) _oldAssets = old;
        setenv("GRIDLARK_ASSETS_DIR", (Root() / "assets").c_str(), 1);
    }
    // Reload comes last, after the variables are back in place; reloading earlier would leave this
    // test's folder and overrides in the settings the next test sees.
    ~AppSettingsTest() override {
        unsetenv("GRIDLARK_ENVIRONMENT");
        unsetenv("GRIDLARK_CONTENT_HOST");
        // An empty optional means the variable was not set at all, which differs from set but
        // empty, so it is removed again rather than set to an empty text.
        if (_oldAssets) {
            setenv("GRIDLARK_ASSETS_DIR", _oldAssets->c_str(), 1);
        } else {
            unsetenv("GRIDLARK_ASSETS_DIR");
        }
        AppSettings::Reload();
    }
    // A null p_file writes nothing and removes nothing, so a file from an earlier call stays in
    // place. A case that needs no file therefore has to come before any case that writes one. A
    // null p_variable does clear the variable.
    static E_GameEnvironment ReadEnvironment(const char* p_file, const char* p_variable) {
        if (p_file)
            testing::WriteText(
                std::filesystem::path(std::getenv("GRIDLARK_ASSETS_DIR")) / "config" / "settings.json",
                p_file);
        if (p_variable) {
            setenv("GRIDLARK_ENVIRONMENT", p_variable, 1);
        } else {
            unsetenv("GRIDLARK_ENVIRONMENT");
        }
        // Both inputs must be in place by now, since the value returned is the one this reload
        // settles on.
        AppSettings::Reload();
        return AppSettings::Environment();
    }

  private:
    std::optional<std::string> _oldAssets;
};

// A valid variable beats the file, as in the row where Production in the file and Development in
// the variable give Development. An unknown name falls back differently by source: in the file it
// gives Production, in the variable it is skipped and the file's value stands. The null-file row
// has to stay first.
TEST_F(AppSettingsTest, TheEnvironmentComesFromTheFileThenTheVariable) {
    testing::LogCapture log;
    using E = E_GameEnvironment;
    struct Case {
        const char* file;  // null: no settings file
        const char* variable;
        E environment;
    };
    const Case cases[] = {
        {nullptr, nullptr, E::Production},  // no file: the safe default
        {R"({"environment":"Development"})", nullptr, E::Development},
        {R"({"environment":"Production"})", "Development", E::Development},
        {R"({"environment":"Development"})", "Production", E::Production},
        {R"({"environment":"Staging"})", nullptr, E::Production},
        {R"({"environment":"Development"})", "staging", E::Development},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadEnvironment(c.file, c.variable), c.environment)
            << (c.file ? c.file : "no file") << " / " << (c.variable ? c.variable : "no variable");
    }
    // One capture spans the whole table: the fifth row writes this line and the sixth the one
    // checked next.
    EXPECT_TRUE(log.Contains("\"Staging\" is neither Development nor Production; Production is used"));
    EXPECT_TRUE(
        log.Contains("GRIDLARK_ENVIRONMENT \"staging\" is neither Development nor Production; ignored"));
}

// An address is taken whole or not at all: an accepted one sets both hosts and the port, a refused
// one changes none of the three. A missing port becomes 443, while an empty port, 0 and 99999,
// which does not fit 16 bits, are refused.
TEST_F(AppSettingsTest, AServerAddressPointsBothEnvironmentsAtOneServer) {
    struct Case {
        const char* uri;
        bool accepted;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"wss://127.0.0.1:8443", true, "127.0.0.1", 8443},
        {"wss://play.example:9000/", true, "play.example", 9000},
        {"wss://play.example", true, "play.example", 443},
        {"ws://127.0.0.1:8443", false, nullptr, 0},
        {"wss://:8443", false, nullptr, 0},
        {"wss://127.0.0.1:", false, nullptr, 0},
        {"wss://127.0.0.1:99999", false, nullptr, 0},
        {"wss://127.0.0.1:0", false, nullptr, 0},
        {"wss://host/path:1", false, nullptr, 0},
        {"wss://user@host:1", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        AppSettings::Reload();
        // A copy, so that it still holds the old values after SetServer; it is the expected result
        // for a refused address.
        const BackendSettings before = AppSettings::Backend();
        EXPECT_EQ(AppSettings::SetServer(c.uri), c.accepted);
        const BackendSettings& after = AppSettings::Backend();
        // A refused row has a null host, and the condition keeps that null from being used in the
        // comparison.
        EXPECT_EQ(after.developmentHost, c.accepted ? c.host : before.developmentHost);
        EXPECT_EQ(after.productionHost, c.accepted ? c.host : before.productionHost);
        EXPECT_EQ(after.port, c.accepted ? c.port : before.port);
    }
}

TEST_F(AppSettingsTest, TheShippedFileNamesProduction) {
    // Undoes the fixture's override so that the reload finds the shipped settings; the destructor
    // puts the earlier value back.
    unsetenv("GRIDLARK_ASSETS_DIR");
    unsetenv("GRIDLARK_ENVIRONMENT");
    AppSettings::Reload();
    EXPECT_EQ(AppSettings::Environment(), E_GameEnvironment::Production);
    EXPECT_FALSE(AppSettings::TranslationHost().empty());
}

// Two numbers are top and bottom, and left and right then keep their defaults; four numbers fill
// all sides. A single number, a negative one or a JSON array gives no insets and one kind of log
// line.
TEST_F(AppSettingsTest, SafeAreaInsetsComeFromTheFileAndASetterReplacesThem) {
    using platform::ScreenInsets;
    struct Case {
        const char* file;
        std::optional<ScreenInsets> insets;
        bool logged;
    };
    const Case cases[] = {
        {R"({"environment":"Development"})", std::nullopt, false},  // optional: no line when absent
        {R"({"safeAreaInsets":"90,60"})", ScreenInsets{90, 60}, false},
        {R"({"safeAreaInsets":"90,60,12,24"})", ScreenInsets{90, 60, 12, 24}, false},
        {R"({"safeAreaInsets":"90"})", std::nullopt, true},
        {R"({"safeAreaInsets":"90,-60"})", std::nullopt, true},
        {R"({"safeAreaInsets":[90,60]})", std::nullopt, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row, or the line logged for one bad value would also count for
        // the rows after it.
        testing::LogCapture log;
        ReadEnvironment(c.file, nullptr);
        EXPECT_EQ(AppSettings::SafeAreaInsets(), c.insets) << c.file;
        EXPECT_EQ(log.Contains("\"safeAreaInsets\" needs \"TOP,BOTTOM[,LEFT,RIGHT]\" in pixels"), c.logged)
            << c.file;
    }
    // A valid value is loaded first so that the setter has something to replace.
    ReadEnvironment(R"({"safeAreaInsets":"90,60"})", nullptr);
    AppSettings::SetSafeAreaInsets({30, 10});
    EXPECT_EQ(AppSettings::SafeAreaInsets(), (ScreenInsets{30, 10})) << "the command line's win";
}

// Local play in Development may take its content and its probe from another host; a production start keeps
// its own, and
// an address that is no http(s) one is logged and ignored.
TEST_F(AppSettingsTest, TheContentHostVariableServesDevelopmentOnly) {
    testing::LogCapture log;
    struct Case {
        const char* environment;
        const char* variable;
        const char* host;
    };
    const Case cases[] = {
        {"Development", "http://127.0.0.1:8573", "http://127.0.0.1:8573/"},
        {"Development", "https://content.test/", "https://content.test/"},
        {"Production", "http://127.0.0.1:8573", "https://files.test/"},
        {"Development", "file:///etc/", "https://files.test/"},
    };
    for (const Case& c : cases) {
        // Has to be set before ReadEnvironment, whose reload is what picks it up.
        setenv("GRIDLARK_CONTENT_HOST", c.variable, 1);
        ReadEnvironment(R"({"translationHost":"https://files.test/","probeUrl":"https://probe.test/"})",
                        c.environment);
        EXPECT_EQ(AppSettings::TranslationHost(), c.host) << c.environment << " / " << c.variable;
        // The probe follows the content host: when the override applies both are the same address,
        // otherwise both come from the file. The std::string makes this a comparison of text and
        // not of two pointers.
        EXPECT_EQ(AppSettings::ProbeUrl(),
                  c.host == std::string("https://files.test/") ? "https://probe.test/" : c.host);
    }
    EXPECT_TRUE(log.Contains("GRIDLARK_CONTENT_HOST \"file:///etc/\" is no http(s) address; ignored"));
}

}  // namespace
}  // namespace gridlark

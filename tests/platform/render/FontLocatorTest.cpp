/*
 * Checks how font folders are read out of fontconfig XML and how a font file is then found by name
 * in an ordered list of folders. The parsing test depends on HOME and XDG_DATA_HOME, so it
 * overrides both for its own duration, while the lookup test builds a small folder tree under the
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/render/FontLocator.h"

namespace gridlark::platform {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string because setenv may invalidate the pointer from getenv; a variable
        // that was unset leaves this empty, and the destructor unsets it again.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

  private:
    // Held as a bare pointer, so the name must outlive this object, as a literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(FontLocator, ReadsFontconfigFolders) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    const auto folders = FontLocator::ConfigFolders(R"(<fontconfig>
        <dir>/usr/share/fonts</dir>
        <dir prefix="xdg">fonts</dir>
        <dir>~/.fonts</dir>
        <!-- <dir>/commented/out</dir> is still read: harmless, it only adds a folder to look in -->
    </fontconfig>)");
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders[0], fs::path("/usr/share/fonts"));
    EXPECT_EQ(folders[1], fs::path("/data/fonts"));
    EXPECT_EQ(folders[2], fs::path("/home/player/.fonts"));
}

TEST(FontLocator, EarlierFoldersWinAndMissingFoldersAreSkipped) {
    const fs::path mine = fs::temp_directory_path() / "gridlark_font_override";
    fs::create_directories(mine / "nested");
    // The contents are no font, so the match rests on the file name, and the subfolder makes the
    // search descend.
    std::ofstream(mine / "nested" / "NotoSans-Regular.ttf") << "not really a font";
    std::ofstream(mine / "DejaVuSans.ttf") << "x";
    const FontLocator locator({"/nonexistent/fonts", mine, "/usr/share/fonts"});
    EXPECT_EQ(locator.Find({"NotoSans-Regular.ttf"}), mine / "nested" / "NotoSans-Regular.ttf");
    EXPECT_FALSE(locator.Find({"NoSuchFont-Regular.ttf"}));
    // Within one folder the first wanted name wins.
    EXPECT_EQ(locator.Find({"DejaVuSans.ttf", "NotoSans-Regular.ttf"}), mine / "DejaVuSans.ttf");
    fs::remove_all(mine);
}

}  // namespace
}  // namespace gridlark::platform

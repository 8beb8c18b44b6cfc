// Adds every country's name, in each language, to the packaged language tables.
#include <fmt/format.h>

#include "tools/CountryNameTables.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: country-names-tool --assets ASSETS

Sets "country_<code>" in ASSETS/Languages/English.json and in every other language table there, for
every two-letter country code the game knows, from ICU's display names (SerboCroatian in Latin script).
A code without a name in a language keeps its English name. Running it again changes nothing.
)";
}

// Ends with 2 for an unusable command line, 1 when UpdateTables reports failure and 0 otherwise.
int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"assets"}, {})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    // The option names the assets folder itself. "Languages" is appended below, so a path that
    // already ends in it would point one level too deep.
    const auto assets = options.Require("assets");
    if (!assets) return 2;
    return CountryNameTables::UpdateTables(std::filesystem::path(*assets) / "Languages") ? 0 : 1;
}

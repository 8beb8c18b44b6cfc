/*
 * Checks how skin colours are read from JSON and looked up by skin index and group name. Load
 * takes a file and Parse takes text, and both give a table even when the input cannot be read. Get
 * answers a miss with a fallback colour, while Find answers it with an empty optional.
 */
#include <gtest/gtest.h>

#include "ShippedAssetsDir.h"
#include "platform/render/SkinTable.h"

namespace gridlark::platform {
namespace {

TEST(SkinTable, ReadsTheShippedSkins) {
    const SkinTable table = SkinTable::Load(std::filesystem::path(GRIDLARK_ASSETS_DIR) / "skins.json");
    ASSERT_EQ(table.SkinCount(), 2u);
    EXPECT_EQ(table.SkinName(0), "Bright");
    EXPECT_EQ(table.SkinName(1), "Dark");
    EXPECT_EQ(table.Get(0, "primaryColor"), *Color::FromHex("#4F6BED"));
    EXPECT_EQ(table.Get(1, "underlay"), *Color::FromHex("#000000B3"));
}

TEST(SkinTable, UnknownSkinsAndGroupsFallBack) {
    const SkinTable table = SkinTable::Parse(R"({"skins": [{"name": "A", "colors": {"x": "#102030"}}]})");
    EXPECT_EQ(table.Get(0, "x"), Color::Rgba8(0x10, 0x20, 0x30));
    EXPECT_EQ(table.Get(0, "missing"), Color::White());
    // Index 5 is past the only skin, so Get returns the caller's black; the lookup above passes no
    // fallback and gets white.
    EXPECT_EQ(table.Get(5, "x", Color::Black()), Color::Black());
    EXPECT_FALSE(table.Find(0, "missing").has_value());
}

TEST(SkinTable, BadInputKeepsWhatIsReadable) {
    const char* broken[] = {"", "not json", "[]", R"({"skins": 3})"};
    for (const char* text : broken) EXPECT_EQ(SkinTable::Parse(text).SkinCount(), 0u) << text;
    EXPECT_EQ(SkinTable::Load("/nonexistent/skins.json").SkinCount(), 0u);

    // The second entry, 7, is no object but still counts as a skin. A bad colour is dropped alone,
    // so "good" and "hex" survive beside it.
    const SkinTable table = SkinTable::Parse(R"({"skins": [{"name": "A", "colors": {
        "good": [0.5, 0.25, 1], "hex": "#11223344", "bad": "#12", "range": [2, 0, 0], "kind": true}}, 7]})");
    ASSERT_EQ(table.SkinCount(), 2u);
    EXPECT_EQ(table.Get(0, "good"), (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(table.Get(0, "hex"), Color::Rgba8(0x11, 0x22, 0x33, 0x44));
    for (const char* group : {"bad", "range", "kind"}) EXPECT_FALSE(table.Find(0, group)) << group;
}

}  // namespace
}  // namespace gridlark::platform

/*
 * Checks the parser for the icon name list and the shared registry that turns a name into a
 * sprite. An icon sprite carries a drawn surface, while a shape sprite carries only its ShapeSpec
 * and no pixels. A name or picture that cannot be used gives a null sprite.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRegistry.h"

namespace gridlark::platform {
namespace {

TEST(SpriteRegistryTest, ParsesTheIconNameList) {
    const auto table = ParseIconCodepoints(
        "$material-icons-codepoints: map-merge((\n"
        "\t\"10k\": e951,\n"
        "\t\"pause\": e034,\n"
        "\t\"broken\": zz,\n"
        "\t\"no colon\" e000,\n"
        "), $material-icons-codepoints);\n");
    // Only two of the four entry lines count: "zz" is not hexadecimal and the last entry has no
    // colon. The wrapping map-merge lines add nothing.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("pause"), 0xe034u);
    EXPECT_EQ(table.at("10k"), 0xe951u);
}

TEST(SpriteRegistryTest, NamesGiveIconsAndShapes) {
    auto& registry = SpriteRegistry::Shared();
    auto pause = registry.Get("icon/pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->surface, nullptr);
    EXPECT_GT(pause->surface->w, 64);
    EXPECT_EQ(registry.Get("icon/pause"), pause) << "cached";

    struct Case {
        const char* name;
        ShapeSpec shape;
    } cases[] = {{"shape/rounded/36", {ShapeKind::RoundedBox, 36, 0}},
                 {"shape/ring/8", {ShapeKind::Ring, 0, 8}},
                 {"shape/circle", {ShapeKind::Circle, 0, 0}},
                 {"shape/triangle", {ShapeKind::Triangle, 0, 0}},
                 {"shape/box", {ShapeKind::Rect, 0, 0}}};
    // The number in the name goes to a different field for each kind: 36 becomes the second field
    // for a rounded box, 8 the third for a ring.
    for (const auto& c : cases) {
        auto sprite = registry.Get(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->surface, nullptr);
        EXPECT_EQ(sprite->shape, c.shape) << c.name;
    }
    for (const char* bad :
         {"shape/rounded/", "shape/rounded/-3", "shape/ring/x", "icon/no-such-icon", "nothing"}) {
        EXPECT_EQ(registry.Get(bad), nullptr) << bad;
    }
}

TEST(SpriteRegistryTest, UnreadablePicturesGiveNoSprite) {
    auto& registry = SpriteRegistry::Shared();
    EXPECT_EQ(registry.DecodePicture("junk", {1, 2, 3, 4, 5}), nullptr);
    EXPECT_EQ(registry.DecodePicture("empty", {}), nullptr);
    EXPECT_EQ(registry.LoadPicture("missing", "/no/such/file.png"), nullptr);
    // A failed decode must leave nothing behind under the name it was given.
    EXPECT_EQ(registry.Get("junk"), nullptr);
}

}  // namespace
}  // namespace gridlark::platform

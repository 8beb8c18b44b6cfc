#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/render/MappedFile.h"
#include "support/TempFolder.h"

namespace gridlark::platform {
namespace {

// A mapped file holds the file's bytes; one that cannot be mapped (missing, empty, a folder) holds none,
// and the fonts read from it are opened by their path instead.
TEST(MappedFileTest, HoldsTheFilesBytesOrNone) {
    const testing::TempFolder folder;
    const std::string text = "glyphs and their outlines";
    std::ofstream(folder.File("face.ttf"), std::ios::binary) << text;
    std::ofstream(folder.File("empty.ttf"), std::ios::binary).close();

    const MappedFile face(folder.File("face.ttf"));
    ASSERT_TRUE(face.mapped());
    ASSERT_EQ(face.size(), text.size());
    EXPECT_EQ(std::memcmp(face.data(), text.data(), text.size()), 0);
    for (const std::string& unmappable :
         {folder.File("missing.ttf"), folder.File("empty.ttf"), folder.Path()}) {
        SCOPED_TRACE(unmappable);
        const MappedFile none(unmappable);
        EXPECT_FALSE(none.mapped());
        EXPECT_EQ(none.size(), 0u);
    }
}

}  // namespace
}  // namespace gridlark::platform

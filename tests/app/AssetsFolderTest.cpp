// A game pointed at another assets folder takes every asset from there, its levels too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "support/LinkedAssets.h"
#include "support/TestLevels.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

class AssetsFolderTest : public testing::GameScreenFixture {
  protected:
    ~AssetsFolderTest() override { unsetenv("GRIDLARK_ASSETS_DIR"); }
};

TEST_F(AssetsFolderTest, LevelsComeFromTheNamedAssetsFolder) {
    // The shipped assets, but a level store of one easy level of its own.
    namespace fs = std::filesystem;
    const fs::path assets = testing::LinkShippedAssets(Root() / "assets", {"Levels"});
    fs::create_directories(assets / "Levels");
    LevelsDatabaseSO own;
    own.AddLevel(E_SudokuDifficulty::easy, 4242, testing::kPuzzle9, testing::kSolution9);
    ASSERT_TRUE(LevelStoreFile::Write((assets / "Levels" / "LevelsDatabase.txt").string(), own));
    setenv("GRIDLARK_ASSETS_DIR", assets.c_str(), 1);

    RecreateApp();
    StartApp();
    EXPECT_EQ(DataManager::LevelsDatabase()->LevelsCount(E_SudokuDifficulty::easy), 1u);
    StartNewGame();
    EXPECT_EQ(game()->BaseLevelData().levelIndex, 4242);
    EXPECT_EQ(game()->BaseLevelData().unsolvedData, testing::kPuzzle9);
}

}  // namespace
}  // namespace gridlark

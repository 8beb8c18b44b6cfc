// The levels the game ships: enough of each difficulty, ids unique over all of them, every puzzle with
// exactly one solution that is the stored solution, and the level files agreeing with the store.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ShippedAssetsDir.h"
#include "engine/LevelFileReader.h"
#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuSolver.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

using D = E_SudokuDifficulty;

// The store is read once and shared by the tests as static state, which is why they must only read
// it: a change made by one would reach the next.
class ShippedLevelsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        store = new LevelsDatabaseSO();
        testing::LogCapture log;
        // The result and the number of skipped levels are kept, not asserted here, so that the
        // first test can report them.
        loaded = LevelStoreFile::Read(LevelsDatabaseSO::PackagedFilePath(), *store, &skipped);
    }
    static void TearDownTestSuite() {
        delete store;
        store = nullptr;
    }
    static inline LevelsDatabaseSO* store = nullptr;
    static inline bool loaded = false;
    static inline size_t skipped = 0;
};

TEST_F(ShippedLevelsTest, TheStoreLoadsWholeWithEnoughLevelsOfEachDifficulty) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(skipped, 0u);
    const std::map<D, size_t> minimum{
        {D::easy, 500}, {D::medium, 500}, {D::hard, 500}, {D::expert, 500}, {D::simple, 100}};
    for (const auto& [difficulty, count] : minimum)
        EXPECT_GE(store->LevelsCount(difficulty), count) << DifficultyName(difficulty);
}

TEST_F(ShippedLevelsTest, IdsAreUniqueOverEveryDifficulty) {
    std::set<int32_t> ids;
    size_t total = 0;
    for (D difficulty : LevelsDatabaseSO::ListDifficulties()) {
        for (const auto& level : *store->LevelsList(difficulty)) {
            // The set spans the difficulties, so an id used once in easy and once in hard also
            // fails; insert reports false in .second for a value already present.
            EXPECT_TRUE(ids.insert(level->id).second) << "id " << level->id << " repeats";
            ++total;
        }
    }
    EXPECT_EQ(ids.size(), total);
}

TEST_F(ShippedLevelsTest, EveryPuzzleHasExactlyTheStoredSolution) {
    size_t checked = 0;
    for (D difficulty : LevelsDatabaseSO::ListDifficulties()) {
        // The solver needs the board size that belongs to the difficulty, as boxes differ between
        // the 9 by 9 and the simple boards.
        const auto shape = SudokuBoardShape::ForDifficulty(difficulty);
        for (const auto& level : *store->LevelsList(difficulty)) {
            std::string solution;
            // Counting as far as 2 is enough: a second solution already proves that the puzzle is
            // not unique. The solution found is then compared with the stored one, since a single
            // solution could still differ from it.
            const int count = SudokuSolver::CountSolutions(level->unsolved, shape, 2, &solution);
            EXPECT_EQ(count, 1) << DifficultyName(difficulty) << " level " << level->id;
            EXPECT_EQ(solution, level->solved) << DifficultyName(difficulty) << " level " << level->id;
            ++checked;
        }
    }
    // An empty list would pass the loops above without a single check. The floor is the sum of the
    // minimum counts: 4 * 500 + 100 = 2100.
    EXPECT_GE(checked, 2100u);
}

TEST_F(ShippedLevelsTest, LevelFilesHoldTheStoredNineByNineLevelsInOrder) {
    // Simple levels are left out, as only the 9 by 9 difficulties are compared with files.
    const std::map<D, std::string> files{
        {D::easy, "Easy"}, {D::medium, "Medium"}, {D::hard, "Hard"}, {D::expert, "Expert"}};
    const std::string folder = std::string(GRIDLARK_ASSETS_DIR) + "/Levels/";
    for (const auto& [difficulty, name] : files) {
        const auto text = LevelFileReader::ReadText(folder + name + ".json");
        ASSERT_TRUE(text) << name;
        const auto entries = LevelFileReader::Parse(*text, name);
        ASSERT_TRUE(entries) << name;
        const auto& list = *store->LevelsList(difficulty);
        // Must hold before the loop, which indexes both lists with the same k. A failed ASSERT
        // ends the whole test, so later files are then not compared.
        ASSERT_EQ(entries->size(), list.size()) << name;
        for (size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ((*entries)[k].unsolved, list[k]->unsolved) << name << " " << k;
            EXPECT_EQ((*entries)[k].solved, list[k]->solved) << name << " " << k;
        }
    }
}

}  // namespace
}  // namespace gridlark

// The stores as the board engine drives them through a whole game: score and combo over moves, the
// saved game across a restart, and what a solved board records.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "BoardTestFixture.h"
#include "engine/ComboCounterSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/StoreFiles.h"
#include "platform/storage/AtomicFile.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "support/StoreFolderSnapshot.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution9;

// Each test starts on a fresh easy board with a known solution. A test reaches the stores through
// DataManager and plays moves through the fixture's game pointer, which must be set again after
// each rebuild of the registry.
class GameStoresTest : public testing::BoardTest {
  protected:
    // The order matters: the level list, the variants and the forced streak group are in place
    // before the board is created, so the board starts under them.
    GameStoresTest() {
        UseLevels(E_SudokuDifficulty::easy, {{kPuzzle9, kSolution9}});
        SetVariants(R"({"_sudokuStreakCounter":2,"_scoreSystem":2,"_comboCounter":2})");
        DataManager::SudokuStreakCounter()->Force_AB(AB_SudokuStreakCounter::B_Active);
        game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    }
    // The rename hook and the free space are static settings of AtomicFile and would outlive the
    // test. Clearing them here also covers a test that an ASSERT left halfway, with a hook that
    // refers to its dead locals.
    ~GameStoresTest() override {
        platform::AtomicFile::SetBeforeRenameHook(nullptr);
        platform::AtomicFile::SetFreeSpace(std::nullopt);
    }
    // What the disk holds of the game after a start: the wins, whether the board can be continued, and
    // the reports queued for them.
    struct Stored {
        int32_t wins;
        bool continuable;
        size_t reportedWins;
        // Lets a test compare the three values as one state, since a win must move them together.
        bool operator==(const Stored&) const = default;
    };
    // Plays an app start: the registry is built again over the same folder, one frame runs, and
    // game is pointed at the new registry's object before anything uses it.
    Stored Restart() {
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        game = DataManager::GameData();
        return {DataManager::UserProgress()->completedSudokus,
                DataManager::SudokuSavedData()->IsSavedGameInProgress(), Queued("level_complete").size()};
    }
    bool JournalThere() const { return std::filesystem::exists(StoreFiles::JournalPath(StoreFolder())); }
    // Looked up on each call rather than kept, so after a rebuild it gives the score system of the
    // current registry.
    static ScoreSystemSO& Score() { return *DataManager::SudokuSaveSystem()->ScoreSystem(); }
    static ComboCounterSO& Combo() { return *DataManager::SudokuSaveSystem()->ComboCounter(); }
    // The solution string is stored row by row, so column 1 of row 0 is character 1 and column 0
    // of row 1 is character 9.
    int Correct(int p_x, int p_y) const { return kSolution9[static_cast<size_t>(p_y * 9 + p_x)] - '0'; }
};

TEST_F(GameStoresTest, ScoreOverMovesCountsEachSquareOnce) {
    const int32_t perSquare = 400;  // easy at second 0
    struct Move {
        const char* what;
        int x, y;
        bool correct, erase;
        int32_t score;
    };
    // The rows are played in order on one board and each score is the running total. Erasing keeps
    // the 400, entering the same square again adds nothing, and only the second square brings the
    // total to 800.
    const Move moves[] = {
        {"wrong entry", 0, 0, false, false, 0},
        {"correct after it", 0, 0, true, false, perSquare},
        {"erased", 0, 0, false, true, perSquare},
        {"entered again", 0, 0, true, false, perSquare},
        {"a second square", 1, 0, true, false, 2 * perSquare},
    };
    for (const Move& m : moves) {
        if (m.erase) {
            // The erase acts on the selected square, so the square has to be selected first.
            game->SetSelectedSquare(m.x, m.y);
            game->EraseSelectedSquareData();
        } else {
            Enter(m.x, m.y, m.correct ? Correct(m.x, m.y) : Wrong(m.x, m.y));
        }
        EXPECT_EQ(Score().CurrentScore(), m.score) << m.what;
    }
}

TEST_F(GameStoresTest, ASavedGameContinuesAfterARestartWithItsScoreAndCombo) {
    Enter(0, 0, Correct(0, 0));
    Enter(1, 0, Wrong(1, 0));
    game->SetSelectedSquare(4, 4);
    game->SaveCurrentGame();
    // Taken before the rebuild, as the value the continued game must show again.
    const int32_t score = Score().CurrentScore();
    const platform::Json file =
        platform::ParseJson(testing::ReadText(StoreFolder() / "SudokuSavedDataSO.zqgl.dev")).value();
    ASSERT_EQ(file["savedLevelSquaresList"].size(), 81u);
    EXPECT_EQ(file["savedLevelSquaresList"][0]["inputNumber"], Correct(0, 0));
    EXPECT_EQ(file["savedLevelSquaresList"][1]["inputNumber"], Wrong(1, 0)) << "column 1 of row 0 second";
    // Only the wrong entry at column 1 counts as a mistake.
    EXPECT_EQ(file["mistakesDone"], 1);
    EXPECT_EQ(file["lastSelectedPosition"].dump(), R"({"x":4,"y":4})");

    BuildDataRegistry(E_GameEnvironment::Development);  // the next app start
    engine().Frame();
    // The fixture's game pointer still stems from the registry before the rebuild, so the checks
    // go through the new object.
    SudokuGameSO& next = *DataManager::GameData();
    ASSERT_TRUE(DataManager::SudokuSavedData()->IsSavedGameInProgress());
    next.ContinueSavedSudokuBoard();
    EXPECT_EQ(next.SquareByPos(0, 0)->inputNumber, Correct(0, 0));
    EXPECT_EQ(next.SquareByPos(1, 0)->inputNumber, Wrong(1, 0));
    EXPECT_EQ(next.MistakesMade(), 1);
    EXPECT_EQ(DataManager::SudokuSaveSystem()->ScoreSystem()->CurrentScore(), score);
    // The correct square is remembered as scored and the wrong one is not. Without this list in
    // the save, a square could score again after a restart.
    EXPECT_EQ(DataManager::SudokuSaveSystem()->ScoreSystem()->UsedCells().size(), 1u);
}

TEST_F(GameStoresTest, ASolvedBoardIsRecordedInEveryStore) {
    const int32_t experienceBefore = DataManager::UserInventory()->Experience();
    // Fills every open square, so the last entry wins the game. With 1 as the argument one square
    // stays open and the win is held back.
    SolveAllBut(0);
    // A win earns the experience of the game plus a time bonus for the seconds played. Entry 0 of
    // the points list is the one used for this easy board.
    const int32_t earned = game->GameExperience() +
                           game->ExperienceSystem()->pointsDifficultyList[0].GetTimeBonus(game->GameTime());
    EXPECT_EQ(DataManager::UserInventory()->Experience(), experienceBefore + earned);
    UserProgressSO& progress = *DataManager::UserProgress();
    const StatisticsData* easy = progress.FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::easy);
    EXPECT_EQ(easy->gamesStarted, 1);
    EXPECT_EQ(easy->gamesWon, 1);
    EXPECT_EQ(easy->winsWithoutMistakes, 1);
    // The statistics keep the experience earned as the last score, not the value of
    // CurrentScore().
    EXPECT_EQ(easy->lastScore, earned);
    EXPECT_EQ(progress.completedSudokus, 1);
    EXPECT_FALSE(DataManager::SudokuSavedData()->IsSavedGameInProgress())
        << "a solved game cannot be continued";
    EXPECT_EQ(DataManager::SudokuStreakCounter()->StreakAmount(), 1);
    // Each '0' in the puzzle is an open square, and each was filled correctly once. The given
    // squares are not in the list.
    EXPECT_EQ(Score().UsedCells().size(),
              static_cast<size_t>(std::count(kPuzzle9.begin(), kPuzzle9.end(), '0')));
    EXPECT_GT(Combo().ComboRows().size(), 0u);
}

TEST_F(GameStoresTest, AStopDuringTheSavesOfAWinNeverCountsItTwiceNorLosesIt) {
    // One square is left open so that the snapshot lies just before the win, and the writes
    // counted below are those of the final entry.
    SolveAllBut(1);
    // Saved before the snapshot, so that each restart from the restored folder finds the same A/B
    // state on disk.
    DataManager::ABTest()->SaveData();
    game->SaveCurrentGame();
    const int32_t experienceBefore = DataManager::UserInventory()->Experience();
    const std::map<std::string, std::string> before = testing::SnapshotFolder(StoreFolder());
    // The process stops at each file write of the win in turn: the disk keeps what it held then.
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        // Each round replays the win from the same files, so the number of its writes does not
        // depend on the round before.
        testing::RestoreFolder(StoreFolder(), before);
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        game = DataManager::GameData();
        game->ContinueSavedSudokuBoard();
        int writes = 0;
        std::optional<std::map<std::string, std::string>> atStop;
        // The hook runs before a finished temporary file takes its final name. With stopAt 0 the
        // copy is taken before the first rename, with stopAt 2 after two files have landed.
        // Returning true lets the write go on, so the run itself completes and only the copy
        // stands for the stop.
        platform::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path&) {
            if (++writes == stopAt + 1) atStop = testing::SnapshotFolder(StoreFolder());
            return true;
        });
        SolveAllBut(0);
        // Removed before the next start, whose own writes must not be counted, and before the
        // locals it refers to go out of scope.
        platform::AtomicFile::SetBeforeRenameHook(nullptr);
        // Without a write there would be no stop to test, and the loop would end in its first
        // round with nothing shown.
        ASSERT_GT(writes, 0) << "the win writes files";
        // Swaps the completed win for the disk as it was at the stop. In the last round there is
        // no copy and the full win stays.
        if (atStop) testing::RestoreFolder(StoreFolder(), *atStop);

        BuildDataRegistry(E_GameEnvironment::Development);  // the next start
        engine().Frame();
        const int32_t wins = DataManager::UserProgress()->completedSudokus;
        const bool continuable = DataManager::SudokuSavedData()->IsSavedGameInProgress();
        // Only two outcomes are allowed: the win is counted and the board is closed, or it is not
        // counted and the board can still be finished. A win with a continuable board could be won
        // again, and neither would lose it.
        EXPECT_TRUE((wins == 0 && continuable) || (wins == 1 && !continuable))
            << wins << " wins, continuable " << continuable;
        // The experience lives in another store and must follow the same outcome.
        EXPECT_EQ(DataManager::UserInventory()->Experience() > experienceBefore, wins == 1);
        // With three writes, rounds 0 to 2 each stop at one of them, and round 3 finds no fourth
        // write, checks the complete win and ends the loop.
        if (!atStop) break;  // the win's saves all landed
    }
}

TEST_F(GameStoresTest, AWinOnANearlyFullDiskIsWrittenWholeOrNotAtAllAndLandsOnceThereIsRoom) {
    SolveAllBut(1);
    DataManager::ABTest()->SaveData();
    game->SaveCurrentGame();
    const std::map<std::string, std::string> before = testing::SnapshotFolder(StoreFolder());
    // The win's journal, measured on a roomy disk.
    uint64_t journal = 0;
    // The temporary file is already complete when the hook sees it, so its size is the space the
    // journal needs.
    platform::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& p_temp) {
        if (p_temp.filename().string().starts_with("stores.journal"))
            journal = std::filesystem::file_size(p_temp);
        return true;
    });
    SolveAllBut(0);
    platform::AtomicFile::SetBeforeRenameHook(nullptr);
    // The 8 KiB row must be too small for the journal, or it would no longer test a refused one.
    ASSERT_GT(journal, 8192u) << "the cases below need a journal larger than 8 KiB";
    struct Disk {
        const char* what;
        uint64_t free;
        // The space comes back while the game runs (else only after the next start).
        bool roomInTheRun;
    };
    // The 16 KiB rows may fall on either side of the journal's size, so what to expect is worked
    // out in the loop. The last two rows leave only 64 bytes beyond the journal.
    const Disk disks[] = {
        {"8 KiB free", 8 * 1024, false},
        {"16 KiB free", 16 * 1024, false},
        {"16 KiB free, then room", 16 * 1024, true},
        {"room for the journal alone", journal + 64, false},
        {"room for the journal alone, then room", journal + 64, true},
    };
    for (const Disk& disk : disks) {
        SCOPED_TRACE(disk.what);
        testing::RestoreFolder(StoreFolder(), before);
        // This start still has room, because both ways through the loop body lift the limit before
        // the next row.
        Restart();
        game->ContinueSavedSudokuBoard();
        // Taken after the restart and the continue, which may write files themselves, so that a
        // later difference comes from the win alone.
        const std::map<std::string, std::string> ready = testing::SnapshotFolder(StoreFolder());
        const bool journaled = disk.free >= journal;
        // A refusal logged for an earlier row would otherwise count for this one.
        log.Clear();
        platform::AtomicFile::SetFreeSpace(disk.free);
        SolveAllBut(0);
        EXPECT_TRUE(game->IsBoardSolved()) << "the board stays won in memory";
        EXPECT_EQ(log.Contains("The saves of a group cannot be journaled"), !journaled) << log.Joined();
        // The folder is compared in both directions: no new store file may appear, and each
        // earlier file must still be there with the same text. Leftovers without the store ending
        // are tolerated.
        if (!journaled) {
            const std::map<std::string, std::string> after = testing::SnapshotFolder(StoreFolder());
            for (const auto& [name, text] : after)
                EXPECT_TRUE(ready.contains(name) || !name.ends_with(".zqgl.dev")) << name << " is new";
            for (const auto& [name, text] : ready)
                EXPECT_TRUE(after.contains(name) && after.at(name) == text)
                    << name << ": no file of the win changed";
        }
        EXPECT_EQ(JournalThere(), journaled) << "a journal stays until every file it names is written";
        if (disk.roomInTheRun) {
            platform::AtomicFile::SetFreeSpace(std::nullopt);
            // Saving an unrelated store is enough to finish the files the journal still holds.
            DataManager::Settings()->SaveData();  // the next save lands the win
            EXPECT_FALSE(JournalThere());
            EXPECT_EQ(Restart(), (Stored{1, false, 1}));
            continue;
        }
        // The next start, on a disk as full: a journal's files are read from it while they cannot be
        // written, and it stays.
        const Stored full = Restart();
        // With a journal the win, the closed board and its report are there after the start, even
        // though the store files are not written yet. Without one the game is as it was before the
        // last entry.
        const Stored expected = journaled ? Stored{1, false, 1} : Stored{0, true, 0};
        EXPECT_EQ(full, expected);
        EXPECT_EQ(JournalThere(), journaled);
        platform::AtomicFile::SetFreeSpace(std::nullopt);
        DataManager::Settings()->SaveData();
        EXPECT_FALSE(JournalThere()) << "removed once its files are written";
        // Once the journal is gone the state must not change: the win is neither counted again nor
        // lost.
        EXPECT_EQ(Restart(), full);
    }
}

TEST_F(GameStoresTest, AStopWhileABoardStartsKeepsTheStartAndItsReportTogether) {
    const std::map<std::string, std::string> before = testing::SnapshotFolder(StoreFolder());
    // The process stops at each file write of a new board's start in turn.
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        testing::RestoreFolder(StoreFolder(), before);
        Restart();
        // Gives the folder as it was before write number stopAt, or nothing once the start makes
        // fewer writes than that, which ends the loop.
        const std::optional<std::map<std::string, std::string>> atStop = testing::FolderAtStop(
            StoreFolder(), stopAt, [&] { game->CreateNewSudokuBoard(E_SudokuDifficulty::easy); });
        if (atStop) testing::RestoreFolder(StoreFolder(), *atStop);
        Restart();
        const StatisticsData* easy =
            DataManager::UserProgress()->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::easy);
        ASSERT_NE(easy, nullptr);
        // The two counts are compared with each other, not with a fixed number, since a stop may
        // come before or after the start is kept. A difference would mean a start without its
        // report or a report without its start.
        EXPECT_EQ(static_cast<size_t>(easy->gamesStarted), Queued("level_start").size());
        if (!atStop) break;
    }
}

}  // namespace
}  // namespace gridlark

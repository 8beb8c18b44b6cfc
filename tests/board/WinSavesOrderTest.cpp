// What a win writes, in order: the one journal of the win, then each store file it names, in the order
// the win first changed them, and the level report last among the requests. Played by taps in the game
// as it ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "services/OfflineRequestsQueueSO.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using Names = std::vector<std::string>;

class WinSavesOrderTest : public testing::GameScreenFixture {
  protected:
    ~WinSavesOrderTest() override { platform::AtomicFile::SetBeforeRenameHook(nullptr); }

    // From now on: every file written, by the name it lands under, in the order they land; and what each
    // journal names, in its order ("W name", "A name", "R name").
    void RecordWrites() {
        platform::AtomicFile::SetBeforeRenameHook([this](const std::filesystem::path& p_temp) {
            // "<name>.<process>-<count>.tmp": the name the file lands under, without the store suffix.
            const std::string name = p_temp.filename().string();
            written.push_back(name.substr(0, name.find('.')));
            if (written.back() == "stores") ReadJournal(testing::ReadText(p_temp));
            return true;
        });
    }
    void ReadJournal(std::string_view p_text) {
        p_text.remove_prefix(p_text.find('\n') + 1);  // the header
        while (p_text.size() > 2 && p_text[1] == ' ') {
            const std::string_view line = p_text.substr(0, p_text.find('\n'));
            p_text.remove_prefix(line.size() + 1);
            const std::string_view file = line.substr(2, line.find(' ', 2) - 2);
            journaled.push_back(std::string(line.substr(0, 2)) + std::string(file.substr(0, file.find('.'))));
            if (line[0] == 'R') continue;
            const size_t length = std::stoul(std::string(line.substr(line.rfind(' ') + 1)));
            p_text.remove_prefix(length + 1);
        }
    }
    static Names QueuedEndPoints() {
        Names names;
        for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList) {
            const std::string& text = request.requestMessage;
            const size_t start = text.find(':') + 2;
            names.push_back(text.substr(start, text.find('"', start) - start));
        }
        return names;
    }

    // Every empty cell but the last one, row by row, gets its right number by taps.
    void SolveAllButTheLast() {
        for (int taps = 0; taps < 81; ++taps) {
            const platform::Vector2Int cell = FirstEmptyCell();
            if (IsLastEmptyCell(cell)) return;
            TapCell(cell.x, cell.y);
            TapNumber(Data(cell.x, cell.y)->correctNumber);
        }
    }
    bool IsLastEmptyCell(platform::Vector2Int p_cell) {
        int empty = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) empty += Data(x, y)->IsEmpty();
        return empty == 1 && Data(p_cell.x, p_cell.y)->IsEmpty();
    }

    Names written;
    Names journaled;
};

TEST_F(WinSavesOrderTest, AFirstWinWritesItsJournalThenItsStoresInOrderAndReportsTheLevelLast) {
    StartApp();
    StartNewGame();
    SolveAllButTheLast();
    const platform::Vector2Int last = FirstEmptyCell();
    const size_t queuedBefore = QueuedEndPoints().size();
    RecordWrites();
    TapCell(last.x, last.y);
    TapNumber(Data(last.x, last.y)->correctNumber);
    platform::AtomicFile::SetBeforeRenameHook(nullptr);
    ASSERT_TRUE(game()->IsBoardSolved());

    // The journal first; then the stores in the order the win first changed them: the daily streak,
    // progress, the won difficulties, inventory, the month's leaderboard experience, the saved game, the
    // tutorial. The queue's report goes
    // with the journal, as an append.
    EXPECT_EQ(written,
              (Names{"stores", "DailyStreakCounterSO", "UserProgressSO", "DailyChallengeHabitBasedLevelsSO",
                     "UserInventorySO", "LeaderboardsDataSO", "SudokuSavedDataSO", "TutorialSO"}));
    const Names queued = QueuedEndPoints();
    EXPECT_EQ(Names(queued.begin() + static_cast<std::ptrdiff_t>(queuedBefore), queued.end()),
              Names{"level_complete"});
}

// The fifth win of a player whose automatic completion comes after five games and whose streak counter
// runs: the chapter reward joins progress and inventory, and automatic completion and the streak counter
// come last, after the report.
TEST_F(WinSavesOrderTest, AChapterWinAddsItsRewardAndEndsWithAutomaticCompletionAndTheStreak) {
    testing::WriteText(StoreFolder() / "ABTestSO.zqgl.dev",
                       R"({"_automaticAutoComplete":6,"_sudokuStreakCounter":2})");
    testing::WriteText(StoreFolder() / "SudokuStreakCounterSO.zqgl.dev",
                       R"({"_isStreakCounterActive":true})");
    testing::WriteText(StoreFolder() / "UserProgressSO.zqgl.dev",
                       R"({"completedSudokus":4,"completedSudokusExperienceList":[20,20,20,20],)"
                       R"("_totalCompletedGames":4})");
    StartApp();
    StartNewGame();
    SolveAllButTheLast();
    const platform::Vector2Int last = FirstEmptyCell();
    RecordWrites();
    TapCell(last.x, last.y);
    TapNumber(Data(last.x, last.y)->correctNumber);
    platform::AtomicFile::SetBeforeRenameHook(nullptr);
    ASSERT_TRUE(DataManager::GameResultData()->hasCompletedChapterProgressGames);

    EXPECT_EQ(journaled,
              (Names{"W DailyStreakCounterSO", "W UserProgressSO", "W DailyChallengeHabitBasedLevelsSO",
                     "W UserInventorySO", "W LeaderboardsDataSO", "W SudokuSavedDataSO",
                     "A OfflineRequestsQueueSO", "W AutomaticAutocompleteSO", "W SudokuStreakCounterSO"}));
}

}  // namespace
}  // namespace gridlark

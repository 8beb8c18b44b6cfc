// The board's rules and its undo need only the board's own stores: no registry, no screens, no request
// hub. A solved board is announced once with its summary, and nothing else happens without the game's
// composition to wire the consequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ComboCounterSO.h"
#include "engine/ComboCounterSaveSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/FinishedGame.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/DataAsset.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "support/TempDataDir.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

// Shortens the creation of a store, both for the member initialisers and for the wiring in the
// constructor.
template <class T>
T* New() {
    return platform::DataAsset::Create<T>();
}

// Wires one game by hand from freshly created stores and notes its two announcements, the start of
// a board and its finish, in vectors that the test reads.
class BoardWithoutRegistryTest : public testing::TempDataDir {
  protected:
    // The stores declared as members already exist when this body runs, so it can pass them on.
    // The popups trigger, the experiments and the progress go to several stores, and each of these
    // is one shared object, not a copy per user.
    BoardWithoutRegistryTest() {
        auto* popups = New<BoardMiniPopupsTriggerSO>();
        auto* score = New<ScoreSystemSO>();
        score->SetReferences(New<ScoreSystemSaveSO>(), popups, abTest);
        auto* combo = New<ComboCounterSO>();
        combo->SetReferences(New<ComboCounterSaveSO>(), popups, abTest);
        auto* saved = New<SudokuSavedDataSO>();
        saved->SetReferences(nullptr, progress);
        auto* saves = New<SudokuSaveSystemSO>();
        saves->SetReferences(saved, score, combo, New<SudokuStreakCounterSO>());
        saves->SetExperiments(abTest);
        auto* experience = New<ExperienceSystemSO>();
        experience->SetReferences(popups);
        // The only level in the database, so a new easy board has to be this one; the level index
        // 1 expected in the test is its id.
        levels->AddLevel(E_SudokuDifficulty::easy, 1, testing::kPuzzle9, testing::kSolution9);
        // Designated initialisers must follow the order in which the struct declares its members,
        // so a new reference has to be added at its declared place.
        game->SetReferences({.experienceSystem = experience,
                             .scoreSystem = score,
                             .miniPopupsTrigger = popups,
                             .comboCounter = combo,
                             .sudokuSaveSystem = saves,
                             .levelsDatabase = levels,
                             .abTest = abTest,
                             .settings = New<SettingsSO>(),
                             .progress = progress,
                             .inventory = New<UserInventorySO>(),
                             .savedData = saved});
        // Both listeners capture this and append to the fixture's vectors, so the number of
        // entries tells how often each announcement was made.
        game->OnBoardStarted.AddListener([this](E_SudokuType, E_SudokuDifficulty, int32_t p_level,
                                                platform::DateTime) { started.push_back(p_level); });
        game->OnGameFinished.AddListener([this](const FinishedGame& p_game) { finished.push_back(p_game); });
    }
    void Enter(int p_x, int p_y, int p_number) {
        game->SetSelectedSquare(p_x, p_y);
        game->SetNumberToSquare(p_number);
    }
    // The solution is one text of digits, row after row: column 2 of row 1 is at index 2 + 9 * 1 =
    // 11. Subtracting '0' turns the character into its number.
    static int Solution(int p_x, int p_y) { return testing::kSolution9[p_x + 9 * p_y] - '0'; }

    // These initialisers run in the order of declaration and before the constructor's body, which
    // relies on all four pointers.
    ABTestSO* abTest = New<ABTestSO>();
    UserProgressSO* progress = New<UserProgressSO>();
    LevelsDatabaseSO* levels = New<LevelsDatabaseSO>();
    SudokuGameSO* game = New<SudokuGameSO>();
    std::vector<int32_t> started;
    std::vector<FinishedGame> finished;
};

// Plays one whole game: a wrong entry, its correction, two undos, then every square still open.
// The order matters, since the later checks depend on the mistake made at the start.
TEST_F(BoardWithoutRegistryTest, EntriesMistakesAndUndoFollowTheRulesAndASolvedBoardIsAnnouncedOnce) {
    // A registry left running by another test would make the rest meaningless, so the test stops
    // here if there is one.
    ASSERT_EQ(DataManager::Instance, nullptr) << "no registry in this test";
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    EXPECT_EQ(started, std::vector<int32_t>{1}) << "the start is announced for its report";

    // The remainder keeps the number within 1 to 9 and always off the solution: 5 becomes 6, and 9
    // becomes 1.
    Enter(0, 0, Solution(0, 0) % 9 + 1);  // wrong
    EXPECT_EQ(game->MistakesMade(), 1);
    Enter(0, 0, Solution(0, 0));
    EXPECT_TRUE(game->SquareByPos(0, 0)->IsInputCorrect());
    // Each undo takes back one entry, so the first returns to the wrong number and the second to
    // the empty square, which holds 0.
    game->UndoBoardAction();
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, Solution(0, 0) % 9 + 1)
        << "the right number is taken back";
    game->UndoBoardAction();
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 0) << "and then the wrong one";

    // Squares that are already correct are skipped. Square (0,0) was emptied by the undos, so it
    // is entered again here.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (!game->SquareByPos(x, y)->IsInputCorrect()) Enter(x, y, Solution(x, y));
    ASSERT_TRUE(game->IsBoardSolved());
    // An assertion that stops the test, because the lines below read the first element.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].type, E_SudokuType::normal);
    EXPECT_EQ(finished[0].difficulty, E_SudokuDifficulty::easy);
    EXPECT_EQ(finished[0].levelIndex, 1);
    // The wrong entry was undone but still counts: undo restores the square, not the number of
    // mistakes.
    EXPECT_EQ(finished[0].mistakes, 1);
    EXPECT_FALSE(finished[0].replay);
    EXPECT_GT(finished[0].experience, 0);
    EXPECT_TRUE(game->IsBoardAlreadyCompleted());
    EXPECT_EQ(progress->TotalCompletedGames(), 0)
        << "counting the win is a consequence the composition wires";
}

}  // namespace
}  // namespace gridlark

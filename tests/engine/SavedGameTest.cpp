/*
 * Checks the saved game from writing through restart to continuing, along with the score, combo
 * and streak stores that go with it. A test usually saves a state through the save system, looks
 * at the JSON file or alters it, and calls Start again, which stands for a new app start that
 * reads the files. From there it either inspects the loaded data or has the game engine continue
 * the board. Damaged values are put into the file and not into the objects, so they pass through
 * the same loading code as a real file. Start comes before other store access, and objects are
 * looked up again after each restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "StoresFixture.h"
#include "engine/ComboCounterSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/DateTimeUtils.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;
using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;
using testing::LogCapture;

class SavedGameTest : public testing::StoresFixture {
  protected:
    // Fills the fields with values unlike the defaults, so that one lost in writing or reading is
    // noticed.
    static SavedGameState NormalGame(E_SudokuDifficulty p_difficulty, const std::string& p_unsolved,
                                     const std::string& p_solved) {
        SavedGameState game;
        game.sudokuType = E_SudokuType::normal;
        game.sudokuDifficulty = p_difficulty;
        // 12.5 and the 1.5 used further down are exact in binary, so they can be compared for
        // equality after the trip through JSON.
        game.gamePoints = 12.5f;
        game.mistakesDone = 2;
        game.gameTime = 95;
        game.playersCompletedPercentage = "64";
        game.eventWeek = "2026.03";
        game.isMagicNoteUsed = true;
        game.isMagicNoteActive = true;
        game.lastSelectedPosition = {4, 7};
        game.baseLevelData.difficulty = p_difficulty;
        game.baseLevelData.levelIndex = 321;
        game.baseLevelData.unsolvedData = p_unsolved;
        game.baseLevelData.solvedData = p_solved;
        // The squares are built from the same two texts as the level, so board and level data
        // agree unless a test changes one of them.
        game.savedLevelSquaresList = testing::SquaresOf(p_unsolved, p_solved);
        return game;
    }
    // Looked up at each call, so it can be used on both sides of a restart.
    static SudokuSaveSystemSO& SaveSystem() { return *DataManager::SudokuSaveSystem(); }
    static SudokuSavedDataSO& Saved() { return *DataManager::SudokuSavedData(); }
    // A saved game of the type with that many mistakes, written as the board engine leaves it.
    void SaveLostGame(E_SudokuType p_type, int32_t p_mistakes, bool p_blocked,
                      E_SudokuDifficulty p_difficulty = E_SudokuDifficulty::hard) {
        // Built as a normal game first; the type, the mistakes and the block are then replaced,
        // while the level and the other values stay as they are.
        SavedGameState game = NormalGame(p_difficulty, kPuzzle9, kSolution9);
        game.sudokuType = p_type;
        game.mistakesDone = p_mistakes;
        game.areMistakesBlocked = p_blocked;
        SaveSystem().SaveCurrentGame(game);
    }
    // A saved easy game, all but (0, 0) solved, whose file then gets one key's value from elsewhere; the
    // next start reads it and continues it.
    SudokuGameSO& ContinueGameSavedWith(const char* p_key, const Json& p_value) {
        Start();
        std::string unsolved = kSolution9;
        // Character 0 is the square (0, 0). With one square open, a single correct entry completes
        // the board.
        unsolved[0] = '0';
        SaveSystem().SaveCurrentGame(NormalGame(E_SudokuDifficulty::easy, unsolved, kSolution9));
        // The save above has to come first, since it creates the file that is changed here. Only
        // the one key differs from a valid game.
        Json file = StoreJson("SudokuSavedDataSO");
        file[p_key] = p_value;
        WriteStoreFile("SudokuSavedDataSO", file.dump());
        // The second start makes the altered file the loaded state, which the game then continues.
        Start();
        SudokuGameSO& game = *DataManager::GameData();
        game.ContinueSavedSudokuBoard();
        return game;
    }
    // Enters the one number that ContinueGameSavedWith left out. Where a board was built, this
    // completes it.
    static void EnterSolutionAtTopLeft(SudokuGameSO& p_game) {
        p_game.SetSelectedSquare(0, 0);
        p_game.SetNumberToSquare(kSolution9[0] - '0');
    }
};

// Follows one game with an entry, a note and an undo step into the file, and then back out of it
// after a restart.
TEST_F(SavedGameTest, TheFileHoldsEveryKeyInOrderAndARestartReadsItBack) {
    Start();
    SavedGameState game = NormalGame(E_SudokuDifficulty::medium, kPuzzle9, kSolution9);
    // The list runs row by row, so index 1 is x = 1, y = 0. The entry 4 is wrong on purpose: the
    // correct number there is 8, and both must be stored.
    game.savedLevelSquaresList[1]->inputNumber = 4;  // a player entry with a note at (1, 0)
    game.savedLevelSquaresList[1]->inputNumberCounter = 1;
    game.savedLevelSquaresList[1]->noteNumbersList.push_back({});
    game.savedLevelSquaresList[1]->noteNumbersList.back().AddManualNote(7);
    // One undo step that holds the former state of a single square, so that the nested lists of
    // the queue are written too.
    auto step = std::make_shared<UndoActions>();
    step->experience = 1.5f;
    step->squaresStateList.emplace_back(platform::Vector2Int{1, 0}, SudokuSquareData{});
    game.savedUndoQueue.push_back(step);
    SaveSystem().SaveCurrentGame(game);

    const Json file = StoreJson("SudokuSavedDataSO");
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    // The order is compared as well as the names; it is the order of writing and not the alphabet.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "isBoardCompleted", "sudokuType", "sudokuDifficulty", "_challengeDate", "gamePoints",
                        "mistakesDone", "areMistakesBlocked", "gameTime", "playersCompletedPercentage",
                        "eventWeek", "isMagicNoteUsed", "isMagicNoteActive", "lastSelectedPosition",
                        "baseLevelData", "savedLevelSquaresList", "savedUndoQueue"}));
    // Enumerations are stored as numbers, which ties the files of players to these values: normal
    // is 1, and so is medium.
    EXPECT_EQ(file["sudokuType"], 1);
    EXPECT_EQ(file["sudokuDifficulty"], 1);
    // The date of a game that is no daily challenge, which is the smallest DateTime.
    EXPECT_EQ(file["_challengeDate"], "0001-01-01 00:00:00");
    EXPECT_EQ(file["gamePoints"], 12.5);
    EXPECT_EQ(file["lastSelectedPosition"].dump(), R"({"x":4,"y":7})");
    EXPECT_EQ(file["baseLevelData"].dump(), R"({"difficulty":1,"levelIndex":321,"unsolvedData":")" +
                                                kPuzzle9 + R"(","solvedData":")" + kSolution9 + "\"}");
    // An assertion that ends the test, because the next check reads an element of this list.
    ASSERT_EQ(file["savedLevelSquaresList"].size(), 81u);
    EXPECT_EQ(file["savedLevelSquaresList"][1].dump(),
              R"({"inputNumber":4,"inputNumberCounter":1,"correctNumber":8,"numberType":1,)"
              R"("noteNumbersList":[{"isManualNote":true,"noteValue":7}]})");
    EXPECT_EQ(file["savedUndoQueue"][0]["experience"], 1.5);
    EXPECT_EQ(file["savedUndoQueue"][0]["squaresStateList"][0]["squarePosition"].dump(), R"({"x":1,"y":0})");

    Start();  // the next app start
    // Taken after the restart, so what follows was read from the file and is not what this test
    // put into memory.
    const SudokuSavedDataSO& saved = Saved();
    EXPECT_TRUE(saved.IsSavedGameInProgress());
    EXPECT_TRUE(saved.HasSavedProgress());
    EXPECT_EQ(saved.sudokuDifficulty, E_SudokuDifficulty::medium);
    EXPECT_EQ(saved.mistakesDone, 2);
    EXPECT_EQ(saved.gameTime, 95);
    EXPECT_EQ(saved.eventWeek, "2026.03");
    EXPECT_EQ(saved.lastSelectedPosition, (platform::Vector2Int{4, 7}));
    EXPECT_EQ(saved.baseLevelData.levelIndex, 321);
    ASSERT_EQ(saved.savedLevelSquaresList.size(), 81u);
    EXPECT_EQ(saved.savedLevelSquaresList[1]->noteNumbersList.at(0).noteValue, 7);
    EXPECT_EQ(saved.savedUndoQueue.at(0)->squaresStateList.at(0).squarePosition,
              (platform::Vector2Int{1, 0}));
    // Writing the loaded object once more must give the same text as the file. This covers the
    // fields that have no check of their own here.
    EXPECT_EQ(platform::DumpJson(saved.ToJson()), testing::ReadText(StoreFile("SudokuSavedDataSO")));
}

// The smaller board has 6 * 6 squares, so the second row begins at index 6 and not at 9.
TEST_F(SavedGameTest, ASimpleBoardKeepsItsThirtySixSquaresRowByRow) {
    Start();
    SaveSystem().SaveCurrentGame(NormalGame(E_SudokuDifficulty::simple, kPuzzle6, kSolution6));
    const Json squares = StoreJson("SudokuSavedDataSO")["savedLevelSquaresList"];
    ASSERT_EQ(squares.size(), 36u);
    EXPECT_EQ(squares[0]["correctNumber"], kSolution6[0] - '0');
    EXPECT_EQ(squares[1]["correctNumber"], kSolution6[1] - '0');
    // The square (0, 1). A list stored column by column, or one still counted in rows of nine,
    // would have another square here.
    EXPECT_EQ(squares[6]["correctNumber"], kSolution6[6] - '0');
}

// Sets the three fields that decide the answer directly on the loaded data, without writing a
// file.
TEST_F(SavedGameTest, WhetherAGameCanBeContinued) {
    Start();
    SudokuSavedDataSO& saved = Saved();
    struct Case {
        E_SudokuType type;
        E_SudokuDifficulty difficulty;
        bool completed;
        bool inProgress;
    };
    // Without a difficulty there is no game, whatever the type. Completion ends a normal game but
    // not a daily challenge that still has its difficulty.
    const Case cases[] = {
        {E_SudokuType::normal, E_SudokuDifficulty::easy, false, true},
        {E_SudokuType::normal, E_SudokuDifficulty::none, false, false},
        {E_SudokuType::normal, E_SudokuDifficulty::easy, true, false},
        {E_SudokuType::daily_challenges, E_SudokuDifficulty::hard, true, true},  // a replayed completed day
        {E_SudokuType::daily_challenges, E_SudokuDifficulty::none, true, false},
    };
    for (const Case& c : cases) {
        saved.sudokuType = c.type;
        saved.sudokuDifficulty = c.difficulty;
        saved.isBoardCompleted = c.completed;
        EXPECT_EQ(saved.IsSavedGameInProgress(), c.inProgress)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.difficulty) << " " << c.completed;
    }
    // The daily challenge saved as completed can no longer be continued, unlike the replayed one
    // in the table, because the emptied record has no difficulty left.
    SaveSystem().SaveGameAsCompleted(E_SudokuType::daily_challenges, DateTime(2026, 1, 3));
    EXPECT_FALSE(saved.IsSavedGameInProgress());
    EXPECT_TRUE(StoreJson("SudokuSavedDataSO")["isBoardCompleted"]);
    EXPECT_EQ(StoreJson("SudokuSavedDataSO")["sudokuDifficulty"], 999);
}

// The file of a new game already holds numbers, namely the givens, so counting filled squares
// would not do.
TEST_F(SavedGameTest, ProgressNeedsANumberInASquareThePlayerFills) {
    Start();
    SavedGameState game = NormalGame(E_SudokuDifficulty::easy, kPuzzle9, kSolution9);
    SaveSystem().SaveCurrentGame(game);
    EXPECT_FALSE(Saved().HasSavedProgress()) << "only the givens hold numbers";
    // The squares are held by pointer, and this one is empty in the puzzle. The change reaches the
    // saved data with the next save.
    game.savedLevelSquaresList[0]->inputNumber = 9;  // a wrong entry counts as progress too
    SaveSystem().SaveCurrentGame(game);
    EXPECT_TRUE(Saved().HasSavedProgress());
    EXPECT_TRUE(Saved().IsNormalSudoku());
    EXPECT_FALSE(Saved().IsEventSudoku());
}

// Every case saves a game, restarts, runs the check for lost games and then looks at the game and
// at two different streaks.
TEST_F(SavedGameTest, AStartDeletesOnlyGamesLostByMistakes) {
    struct Case {
        const char* name;
        E_SudokuType type;
        int32_t mistakes;
        bool blocked;
        bool deleted;
        // Every case begins with 3, so 0 means that the loss was counted and 3 that it was not.
        int32_t winStreakAfter;  // of the hard entry, 3 before
    };
    // Three mistakes lose a normal or roadmap game, but one is enough in a win streak event. Five
    // mistakes lose nothing while mistakes are blocked. Both normal and roadmap losses end the win
    // streak of the hard entry; the loss in the win streak event leaves it at 3.
    const Case cases[] = {
        {"two mistakes", E_SudokuType::normal, 2, false, false, 3},
        {"three mistakes", E_SudokuType::normal, 3, false, true, 0},
        {"blocked with five", E_SudokuType::normal, 5, true, false, 3},
        {"roadmap with three", E_SudokuType::roadmap_event, 3, false, true, 0},
        {"win streak with one", E_SudokuType::win_streak_event, 1, false, true, 3},
        {"win streak without one", E_SudokuType::win_streak_event, 0, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SetExperiments(2, 2, 2);
        // The counter is forced on before it is raised, so that each case enters the restart with
        // a streak of 1 to lose.
        DataManager::SudokuStreakCounter()->Force_AB(AB_SudokuStreakCounter::B_Active);
        DataManager::SudokuStreakCounter()->IncreaseStreak();
        // This pointer serves only until the restart; afterwards the entry is looked up again.
        StatisticsData* hard =
            DataManager::UserProgress()->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::hard);
        hard->currentWinStreak = 3;
        // Written out now, because the restart below reads the streak from the file.
        DataManager::UserProgress()->SaveData();
        SaveLostGame(c.type, c.mistakes, c.blocked);

        Start();  // the loading scene's check
        // Despite its name the call keeps a game that is not lost: two of the cases still expect
        // it to be in progress without mistakes blocked.
        DataManager::SudokuSaveSystem()->DeleteSavedGame();
        EXPECT_EQ(Saved().IsSavedGameInProgress(), !c.deleted);
        // A deleted game does not remove the file; it leaves a record whose difficulty is 999.
        EXPECT_EQ(StoreJson("SudokuSavedDataSO")["sudokuDifficulty"] == 999, c.deleted)
            << "an empty game is written";
        EXPECT_EQ(DataManager::UserProgress()
                      ->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::hard)
                      ->currentWinStreak,
                  c.winStreakAfter);
        // Every deletion clears this streak, also the one in the win streak event, which spares
        // the statistics entry above.
        EXPECT_EQ(DataManager::SudokuStreakCounter()->StreakAmount(), c.deleted ? 0 : 1);
        // The stored value has to match the one in memory, or the streak would be back after the
        // next start.
        EXPECT_EQ(StoreJson("SudokuStreakCounterSO")["_streakAmount"], c.deleted ? 0 : 1);
    }
}

// Seven mistakes would lose a normal game, but without a difficulty there is none to lose.
TEST_F(SavedGameTest, NoGameIsEverDeletedWithoutADifficulty) {
    Start();
    Saved().sudokuType = E_SudokuType::normal;
    Saved().mistakesDone = 7;
    // Begins as true, so the test passes only if the call writes its answer in every case, also
    // when nothing is deleted.
    bool deleted = true;
    Saved().DeleteLostGameByMistakes(deleted);
    EXPECT_FALSE(deleted);
    // Nothing is written either, so a new player does not get a file from this check.
    EXPECT_FALSE(HasStoreFile("SudokuSavedDataSO"));
}

TEST_F(SavedGameTest, ScoreAndComboAreSavedOnlyWhereTheirExperimentsRun) {
    struct Case {
        int32_t score, combo;
        bool scoreFile, comboFile;
    };
    // Group 1 writes no file in either experiment, while groups 2 and 3 of the score and group 2
    // of the combo do. The second and third cases show that the two files do not depend on each
    // other.
    for (const Case& c : {Case{1, 1, false, false}, Case{2, 1, true, false}, Case{1, 2, false, true},
                          Case{3, 2, true, true}}) {
        SCOPED_TRACE(fmt::format("score {} combo {}", c.score, c.combo));
        Start();
        // Files from the case before must be gone: the second case writes a score file, and the
        // third expects none.
        DataManager::SudokuSaveSystem()->DeleteGroupData();
        SetExperiments(1, c.score, c.combo);
        SaveSystem().SaveCurrentGame(NormalGame(E_SudokuDifficulty::easy, kPuzzle9, kSolution9));
        EXPECT_TRUE(HasStoreFile("SudokuSavedDataSO"));
        EXPECT_EQ(HasStoreFile("ScoreSystemSaveSO"), c.scoreFile);
        EXPECT_EQ(HasStoreFile("ComboCounterSaveSO"), c.comboFile);
    }
}

// Saves a game with one scored square and a combo of one, restarts, and takes both over.
TEST_F(SavedGameTest, ContinuingTakesOverTheSavedScoreAndCombo) {
    Start();
    SetExperiments(1, 2, 2);
    ScoreSystemSO& score = *SaveSystem().ScoreSystem();
    ComboCounterSO& combo = *SaveSystem().ComboCounter();
    // Gives the running score something to save; a score of zero would look the same before and
    // after loading.
    score.SetCorrectNumberScore(0, 0, E_SudokuDifficulty::easy, 0);
    bool earned = false;
    combo.CheckComboCounter(0, 0, true, false, false, earned);
    SaveSystem().SaveCurrentGame(NormalGame(E_SudokuDifficulty::easy, kPuzzle9, kSolution9));
    // Read before the restart, as the expected value depends on the scoring rules and is not fixed
    // here.
    const int32_t savedScore = score.CurrentScore();

    Start();
    ScoreSystemSO& nextScore = *SaveSystem().ScoreSystem();
    EXPECT_EQ(nextScore.CurrentScore(), 0) << "the running score starts empty";
    // A start reads the files, but the running score stays 0 until the saved game is loaded by
    // this call.
    SaveSystem().LoadNormalGame();
    EXPECT_EQ(nextScore.CurrentScore(), savedScore);
    // The square that scored is restored together with the sum, not the sum alone.
    EXPECT_EQ(nextScore.UsedCells(), (std::vector<platform::Vector2Int>{{0, 0}}));
    EXPECT_EQ(SaveSystem().ComboCounter()->CurrentCombo(), 1);
    EXPECT_EQ(SaveSystem().ComboCounter()->ComboRows(), std::vector<int32_t>{0});
}

// Scores of daily challenges lie under year, month and day in the same file as the normal score,
// and neither may overwrite the other.
TEST_F(SavedGameTest, ADailyChallengeKeepsItsScoreAndComboUnderItsDate) {
    Start();
    SetExperiments(1, 2, 2);
    const DateTime day(2026, 1, 10);
    ScoreSystemSO& score = *SaveSystem().ScoreSystem();
    score.SetCorrectNumberScore(3, 3, E_SudokuDifficulty::daily_challenge, 10);
    SavedGameState game = NormalGame(E_SudokuDifficulty::daily_challenge, kPuzzle9, kSolution9);
    game.sudokuType = E_SudokuType::daily_challenges;
    // The date decides under which day the score is stored, so it has to be set before the save.
    game.SetChallengeDate(day);
    SaveSystem().SaveCurrentGame(game);
    const Json days = StoreJson("ScoreSystemSaveSO")["_dailyChallengeSavedScore"];
    // Doubled braces are single ones after formatting; the one empty pair takes the score. The
    // file must hold just the one year, month and day.
    EXPECT_EQ(days.dump(),
              fmt::format(R"({{"yearList":[{{"year":2026,"monthsList":[{{"month":1,"daysList":[{{"day":10,)"
                          R"("dayData":{{"_score":{},"_usedCells":[{{"x":3,"y":3}}]}}}}]}}]}}]}})",
                          score.CurrentScore()));
    EXPECT_EQ(StoreJson("ScoreSystemSaveSO")["_savedScore"]["_score"], 0) << "the normal record is untouched";

    SaveSystem().RestartDailyChallengeSavedData(day);
    score.InitScoreSystem(55);
    // The day is loaded again after its record was restarted, which shows that the stored score is
    // gone and not merely the running one.
    score.LoadScoreDataByDate(day);
    EXPECT_EQ(score.CurrentScore(), 0);
    EXPECT_TRUE(score.UsedCells().empty());
}

// The values are one below the range, one above it and far outside. A file can hold any number,
// even one that no enumerator has.
TEST_F(SavedGameTest, ADifficultyOutOfRangeBuildsNoBoardToPlay) {
    for (int32_t difficulty : {-1, 6, 42}) {
        SCOPED_TRACE(difficulty);
        LogCapture log;
        SudokuGameSO& game = ContinueGameSavedWith("sudokuDifficulty", difficulty);
        // An entry is tried although there is no board, and must pass without effect.
        EnterSolutionAtTopLeft(game);
        EXPECT_EQ(
            log.Count(fmt::format("[SudokuGame] Difficulty {} has no board: no board is built", difficulty)),
            1u)
            << log.Joined();
        // No square exists and the difficulty falls back to none, so the rest of the game sees
        // that nothing is being played.
        EXPECT_EQ(game.SquareByPos(0, 0), nullptr);
        EXPECT_EQ(game.GameDifficulty(), E_SudokuDifficulty::none);
    }
}

// The experience of the game is added to that of the player on completion, so a bad value in the
// file could otherwise overflow the sum or take experience away.
TEST_F(SavedGameTest, ASavedExperienceOutOfRangeIsBoundedAndKeepsThePlayersExperience) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        double points;
        float bounded;
    };
    const Case cases[] = {
        {"above 32 bits", 3e9, SudokuGameSO::kMaxWholeExperience},
        {"far above", 1e30, SudokuGameSO::kMaxWholeExperience},
        {"negative", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SudokuGameSO& game = ContinueGameSavedWith("gamePoints", c.points);
        EXPECT_EQ(game.GameExperience_Save(), c.bounded);
        EXPECT_EQ(log.Count("[SudokuGame] The saved experience"), 1u) << log.Joined();
        // Gives the player something to lose, which the negative case depends on.
        DataManager::UserInventory()->SetExperienceValue(500);
        EnterSolutionAtTopLeft(game);
        // The entry filled the last open square. Without completion the experience below would say
        // nothing, so the test stops here.
        ASSERT_TRUE(game.IsBoardAlreadyCompleted());
        const int32_t experience = DataManager::UserInventory()->Experience();
        if (c.bounded > 0) {
            // 500 plus the bounded value would pass the 32-bit limit; the sum stops there instead
            // of wrapping round to a negative number.
            EXPECT_EQ(experience, kMax) << "saturates";
        } else {
            // The saved -5 counts as 0, so what the completed game earns still raises the 500.
            EXPECT_GT(experience, 500);
        }
    }
}

// Each case spoils one value of a valid game and expects the whole game to be refused, with that
// value named in the log.
TEST_F(SavedGameTest, ValuesNoGameCanReachAreUnplayableLikeAMissingLevel) {
    // Static, so that the lambdas below can use it without a capture.
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* logged;
    };
    // The log names squares by their index in the list, so square 3 is (3, 0). A 9x9 board allows
    // 1 to 9, so 10, 12 and -3 are outside. Zero is valid as an entry, where it means empty, but
    // not as a correct number. The clock and the mistakes fail below zero and also at the very top
    // of the range.
    const Case cases[] = {
        {"a clock at the 32-bit limit", [](Json& f) { f["gameTime"] = kMax; }, "a game time of 2147483647 s"},
        {"a negative clock", [](Json& f) { f["gameTime"] = -1; }, "a game time of -1 s"},
        {"negative mistakes", [](Json& f) { f["mistakesDone"] = -5; }, "-5 mistakes"},
        {"mistakes at the 32-bit limit", [](Json& f) { f["mistakesDone"] = kMax; }, "2147483647 mistakes"},
        {"a correct number past the board",
         [](Json& f) { f["savedLevelSquaresList"][3]["correctNumber"] = 10; },
         "the correct number 10 in square 3"},
        {"no correct number", [](Json& f) { f["savedLevelSquaresList"][0]["correctNumber"] = 0; },
         "the correct number 0 in square 0"},
        {"an entry past the board", [](Json& f) { f["savedLevelSquaresList"][0]["inputNumber"] = -3; },
         "the number -3 in square 0"},
        {"a note past the board",
         [](Json& f) {
             f["savedLevelSquaresList"][0]["noteNumbersList"] =
                 Json::parse(R"([{"isManualNote":true,"noteValue":12}])");
         },
         "a note 12 in square 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        std::string unsolved = kSolution9;
        unsolved[0] = '0';
        SaveSystem().SaveCurrentGame(NormalGame(E_SudokuDifficulty::easy, unsolved, kSolution9));
        Json file = StoreJson("SudokuSavedDataSO");
        // Changes the parsed copy; the file itself is not affected until it is written back below.
        c.damage(file);
        WriteStoreFile("SudokuSavedDataSO", file.dump());
        Start();
        // Begins after the start, so only what continuing the game logs is counted.
        LogCapture log;
        SudokuGameSO& game = *DataManager::GameData();
        game.ContinueSavedSudokuBoard();
        // The full sentence is compared and must come once, so the refusal names the spoiled
        // value.
        EXPECT_EQ(log.Count(fmt::format("[SudokuGame] The saved game holds {}: no board is built", c.logged)),
                  1u)
            << log.Joined();
        EXPECT_EQ(game.SquareByPos(0, 0), nullptr) << "no board to play";
        EXPECT_EQ(game.GameDifficulty(), E_SudokuDifficulty::none);
    }
}

// Loading keeps what it can read: a key that is missing or has the wrong type falls back by
// itself, while text that is no JSON resets everything.
TEST_F(SavedGameTest, DamagedFilesFallBackWithALogLine) {
    struct Case {
        const char* name;
        const char* text;
        E_SudokuDifficulty difficulty;  // what the start leaves
        int32_t mistakes;
    };
    // Difficulty 2 is hard, and it survives in the last three cases. "two" is no number, so the
    // mistakes become 0, and an object in place of the square list gives an empty list. The bad
    // date leaves the mistake stored after it in place.
    const Case cases[] = {
        {"not JSON", "{\"sudokuDifficulty\": 2, ", E_SudokuDifficulty::none, 0},
        {"partial", R"({"sudokuType":1,"sudokuDifficulty":2})", E_SudokuDifficulty::hard, 0},
        {"wrong types",
         R"({"sudokuType":1,"sudokuDifficulty":2,"mistakesDone":"two","savedLevelSquaresList":{}})",
         E_SudokuDifficulty::hard, 0},
        {"bad date", R"({"sudokuType":2,"sudokuDifficulty":2,"_challengeDate":"yesterday","mistakesDone":1})",
         E_SudokuDifficulty::hard, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed before the start, because the messages come from reading the file.
        LogCapture log;
        WriteStoreFile("SudokuSavedDataSO", c.text);
        Start();
        EXPECT_EQ(Saved().sudokuDifficulty, c.difficulty);
        EXPECT_EQ(Saved().mistakesDone, c.mistakes);
        // Holds for the unreadable "yesterday" as well as for files without a date.
        EXPECT_EQ(Saved().ChallengeDate(), DateTime::MinValue());
        EXPECT_TRUE(Saved().savedLevelSquaresList.empty());
        EXPECT_EQ(Saved().lastSelectedPosition, (platform::Vector2Int{-1, -1}))
            << "keys the file lacks stay reset";
        // A file that merely lacks keys is not damaged, so no log line is demanded for it.
        if (std::string(c.name) != "partial") {
            EXPECT_GT(log.Lines().size(), 0u) << log.Joined();
        }
    }
}

}  // namespace
}  // namespace gridlark

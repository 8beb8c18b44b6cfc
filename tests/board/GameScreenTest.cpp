/*
 * Drives the real game screen through simulated taps, key presses and advanced time, then compares
 * the board data with what the cells, number pad, action buttons and info bar show. A test starts
 * the app, opens a board and then acts on it; variants and inventory are mostly set before the
 * board opens, so that it starts under them. Boards are not fixed, so cells and digits are
 * searched for at run time instead of being written into the tests. Timed effects only progress
 * when a test advances the app, which is why many checks follow a wait.
 */
#include <gtest/gtest.h>

#include <optional>

#include "board/BackPauseGameScreen.h"
#include "board/GameScreenFixture.h"
#include "board/SudokuActionButtonsManager.h"
#include "board/SudokuNumberController.h"
#include "board/SudokuSquareNoteController.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::Vector2Int;
using S = E_SquareStatus;

// Adds board searches, the highlighting rules and the shared resume check to the fixture. Its
// helpers look objects up on each call and store none, so they also work after an app restart.
class GameScreenTest : public testing::GameScreenFixture {
  protected:
    // Ends in a slash, so that a child path can be appended directly.
    inline static const std::string kSafeArea = "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/";
    // The status every cell should have for a selected cell, by the highlighting rules.
    S ExpectedStatus(Vector2Int p_selected, int p_x, int p_y) {
        // Integer division maps columns and rows 0-2, 3-5 and 6-8 to boxes 0, 1 and 2. For
        // example, (3,5) and (5,4) both give box (1,1).
        const bool sameBox = p_x / 3 == p_selected.x / 3 && p_y / 3 == p_selected.y / 3;
        const bool line = p_x == p_selected.x || p_y == p_selected.y;
        const int value = Data(p_selected.x, p_selected.y)->inputNumber;
        // The order of the checks matters. The selected cell shares its own row, box and number,
        // so it must be settled before them, and an equal number must win over a plain neighbour.
        // With a 5 selected at (4,4), a 5 at (4,0) is a wrong duplicate, a 5 at (0,0) a plain
        // duplicate, and a 7 at (4,0) only a related neighbour.
        if (p_x == p_selected.x && p_y == p_selected.y) return S::Selected;
        // Zero means an empty cell. Without this guard, selecting an empty cell would mark the
        // other empty cells as equal numbers.
        if (value != 0 && Data(p_x, p_y)->inputNumber == value)
            return line || sameBox ? S::WrongNumberDuplicates : S::NumberDuplicates;
        if (line || sameBox) return S::GridNeighborsRelated;
        return S::NotSelected;
    }
    // Compares all 81 cells with the rules, using the numbers on the board at the time of the
    // call, so it must run after the tap or entry under test. The checks do not stop at a
    // mismatch; each one reports its own coordinates.
    void ExpectStatusesFor(Vector2Int p_selected) {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(Cell(x, y)->SquareStatus(), ExpectedStatus(p_selected, x, y)) << x << "," << y;
    }
    // Goes by the type of the cell and not by its number, so entries made by the player are not
    // taken for givens. The scan runs row by row from the top left, and {-1, -1} means there was
    // no such cell.
    Vector2Int FirstGiven() {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (!Data(x, y)->IsUserFillType()) return {x, y};
        return {-1, -1};
    }
    SudokuActionButtonsManager* Bar() { return screen()->actionButtonsManager; }
    SudokuNumberController* Pad(int p_number) {
        return Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/Numbers/Pad9/Number_" +
                    std::to_string(p_number))
            ->GetComponent<SudokuNumberController>();
    }
    // The board is paused and hidden; a tap on the big play button over it brings it back with the clock.
    void ExpectTheBigPlayButtonResumes() {
        // Both callers get here straight after an input, so the pause has 0.3 seconds to settle
        // before it is read. A failed ASSERT leaves only this helper and not the test, which is
        // why the callers make it their last step.
        app().Advance(0.3);
        ASSERT_TRUE(game()->IsGamePaused());
        EXPECT_FALSE(Cell(0, 0)->_squareObject->activeSelf());
        ASSERT_TRUE(app().Click(Find(kSafeArea + "BoardGroup/BoardPlay/Circle")));
        EXPECT_FALSE(game()->IsGamePaused());
        EXPECT_TRUE(Cell(0, 0)->_squareObject->activeSelf());
        // The clock is read after the tap, so the check measures just the two seconds that follow
        // the resume.
        const int resumed = game()->GameTime();
        app().Advance(2.0);
        EXPECT_EQ(game()->GameTime(), resumed + 2);
        EXPECT_FALSE(Find(kSafeArea + "BoardGroup/BoardPlay")->activeSelf());
    }
    platform::Text* InfoText(const std::string& p_path) {
        return Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/InfoBar/" + p_path)
            ->GetComponent<platform::Text>();
    }
};

TEST_F(GameScreenTest, NewGameFromTheDashboardOpensAPlayableBoard) {
    StartApp();
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    StartNewGame("easy");
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::easy);
    EXPECT_EQ(screen()->BoardGridSize(), (Vector2Int{9, 9}));
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Game);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Zero stands for an empty cell and must show as an empty label, not as the digit 0.
            const int given = Data(x, y)->inputNumber;
            EXPECT_EQ(Cell(x, y)->_valueLabel->text(), given ? std::to_string(given) : "");
            EXPECT_FLOAT_EQ(Cell(x, y)->_valueCanvasGroup->alpha(), 1) << "the reveal shows every number";
        }
}

TEST_F(GameScreenTest, TappingCellsHighlightsRowColumnBoxAndEqualNumbers) {
    StartApp();
    StartNewGame();
    const Vector2Int given = FirstGiven();
    TapCell(given.x, given.y);
    EXPECT_EQ(game()->SelectedSquarePos(), given);
    ExpectStatusesFor(given);
    EXPECT_EQ(BackgroundOf(given.x, given.y), E_SkinGroup::board_primary_dark);

    // A wrong entry equal to a number in its row shows both as wrong duplicates, in the error colour.
    // (Some levels have rows without a given number: the first row that has one and an empty cell.)
    Vector2Int empty = {-1, -1};
    // Doubles as the stop signal for the search: it stays 0 until a row offers both an empty cell
    // and a number.
    int clash = 0;
    for (int y = 0; y < 9 && !clash; ++y) {
        int emptyX = -1, number = 0;
        for (int x = 0; x < 9; ++x) {
            // Keeps the first empty column, while the next line keeps the last number seen. A row
            // of 0 0 5 0 3 0 0 0 0 gives column 0 and the number 3.
            if (Data(x, y)->IsEmpty() && emptyX < 0) emptyX = x;
            if (Data(x, y)->inputNumber != 0) number = Data(x, y)->inputNumber;
        }
        if (emptyX >= 0 && number != 0) {
            empty = {emptyX, y};
            clash = number;
        }
    }
    // Stops here if no row was usable, since the taps below would otherwise go to cell (-1,-1).
    ASSERT_NE(clash, 0);
    TapCell(empty.x, empty.y);
    TapNumber(clash);
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, clash);
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueSkinModifier->skinGroup, E_SkinGroup::board_text_error);
    ExpectStatusesFor(empty);
    // The number already stands in the same row, so it cannot be right for this cell, and the
    // entry counts as one mistake.
    EXPECT_EQ(game()->MistakesMade(), 1);

    // An empty cell highlights its areas and no numbers.
    Vector2Int other = {-1, -1};
    // Searches from the bottom right, away from the cell just filled, and both loops end at the
    // first hit.
    for (int y = 8; y >= 0 && other.x < 0; --y)
        for (int x = 8; x >= 0 && other.x < 0; --x)
            if (Data(x, y)->IsEmpty()) other = {x, y};
    TapCell(other.x, other.y);
    ExpectStatusesFor(other);
}

TEST_F(GameScreenTest, CorrectEntriesShowInTheCorrectColourAndCountDown) {
    StartApp();
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    const int number = Data(empty.x, empty.y)->correctNumber;
    // Must be read before the entry, which lowers the count. With 4 left before the tap, the pad
    // has to show 3 after it.
    const int left = game()->NumberLeftAmount(number);
    TapCell(empty.x, empty.y);
    TapNumber(number);
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueLabel->text(), std::to_string(number));
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueSkinModifier->skinGroup, E_SkinGroup::board_text_correct);
    EXPECT_EQ(Pad(number)->_counterLabelList[0]->text(), std::to_string(left - 1));
    // A cell holding its correct number takes no other number.
    TapNumber(number % 9 + 1);
    // The digit tapped last is number % 9 + 1, which stays within 1 to 9 and differs from the
    // number: 4 gives 5, and 9 wraps round to 1.
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, number);
}

TEST_F(GameScreenTest, NotesModeTogglesNotesAndThePad) {
    StartApp();
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapAction("Notes");
    EXPECT_EQ(game()->NumberInputMode(), E_NumberInputMode::Note);
    EXPECT_TRUE(Bar()->notesOnObject->activeSelf());
    EXPECT_FALSE(Bar()->notesOffObject->activeSelf());
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Pad(n)->ButtonStatus(), E_NumberButtonStatus::NoteActive);

    // By the rules of the puzzle, the correct number does not stand in the row, column or box of
    // its cell, so this note conflicts with nothing on the new board.
    const int note = Data(empty.x, empty.y)->correctNumber;
    TapNumber(note);
    EXPECT_TRUE(Data(empty.x, empty.y)->ExistNote(note));
    // The list of notes counts from zero, so note 7 is found at index 6.
    EXPECT_TRUE(Cell(empty.x, empty.y)->_noteNumbersList[note - 1]->IsShown());
    // A note must leave the large number of the cell blank.
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueLabel->text(), "");
    TapNumber(note);
    EXPECT_FALSE(Cell(empty.x, empty.y)->_noteNumbersList[note - 1]->IsShown())
        << "a second tap takes it back";

    TapAction("Notes");
    EXPECT_EQ(game()->NumberInputMode(), E_NumberInputMode::Number);
    EXPECT_EQ(Pad(1)->ButtonStatus(), E_NumberButtonStatus::Active);
}

// Selecting a cell that holds a number makes that number's notes bold and tinted, until the selection
// moves to a cell of another number; and again at the next selection of it.
TEST_F(GameScreenTest, ANoteOfTheSelectedNumberStandsOutWhileItsNumberIsSelected) {
    StartApp();
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    const int number = Data(empty.x, empty.y)->correctNumber;
    TapCell(empty.x, empty.y);
    TapAction("Notes");
    TapNumber(number);
    // Back to number mode before the board is searched and cells are selected; the note itself
    // stays in the cell.
    TapAction("Notes");
    // Cells given on the board: one holding the note's number, one holding another.
    std::optional<Vector2Int> same, other;
    // Later matches overwrite earlier ones, so the last cell of either kind is used. The cell with
    // the note has no number and is skipped by the empty check.
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (Data(x, y)->IsEmpty()) continue;
            (Data(x, y)->inputNumber == number ? same : other) = Vector2Int{x, y};
        }
    }
    // A digit may have no given on the board; both cells are needed for the selection to move
    // between them.
    ASSERT_TRUE(same && other);
    const SudokuSquareNoteController* note = Cell(empty.x, empty.y)->_noteNumbersList[number - 1];
    // The second round starts from the reset look, which proves that the highlight can come back
    // and does not work just once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapCell(same->x, same->y);
        EXPECT_TRUE(note->_valueLabel->style().bold);
        EXPECT_EQ(note->_skinModifier->skinGroup, E_SkinGroup::board_text_note_highlight);
        TapCell(other->x, other->y);
        EXPECT_FALSE(note->_valueLabel->style().bold);
        EXPECT_EQ(note->_skinModifier->skinGroup, E_SkinGroup::board_text_note);
    }
}

TEST_F(GameScreenTest, AWrongNoteIsLoggedForTheDeveloperOnlyNotForTheCrashReporter) {
    StartApp();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::CannotMakeWrongNotes), "B");
    StartNewGame();
    const Vector2Int empty = FirstEmptyCell();
    int given = 0;
    // Takes the first number in the row of the empty cell. As the row already holds it, a note of
    // it in that cell is wrong.
    for (int x = 0; x < 9 && given == 0; ++x) given = Data(x, empty.y)->inputNumber;
    ASSERT_NE(given, 0);
    testing::LogCapture developer;
    std::vector<std::string> reported;
    // Stands in for the crash reporter by collecting the lines that an ordinary sink receives. The
    // callback refers to the local list, so it has to be removed before that list goes out of
    // scope.
    const int crashReporter = platform::Log::AddSink(
        [&reported](platform::LogLevel, std::string_view p_line) { reported.emplace_back(p_line); });
    TapCell(empty.x, empty.y);
    TapAction("Notes");
    TapNumber(given);
    platform::Log::RemoveSink(crashReporter);
    // Proves that the line was written at all; without this, the loop below would also pass if
    // nothing had been logged.
    EXPECT_TRUE(developer.Contains("[WrongNote] "));
    for (const std::string& line : reported) EXPECT_EQ(line.find("[WrongNote]"), std::string::npos) << line;
}

TEST_F(GameScreenTest, UndoTakesBackAnEntryAndSaysSoWhenThereIsNothing) {
    StartApp();
    StartNewGame();
    // Comes before any entry, so there is no move to take back and the notice must appear instead.
    TapAction("Undo");
    platform::GameObject* notice = Find("MasterCanvas/FadeUpText/Notice");
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(Find("MasterCanvas/FadeUpText/Notice/Label")->GetComponent<platform::Text>()->text(),
              "Nothing to undo");
    // The notice is a toast low on the screen, clear of the board's digits.
    const float boardBottom = app().ScreenCenterOf(Cell(4, 8)->gameObject()).y + 40;
    EXPECT_GT(app().ScreenCenterOf(notice).y, boardBottom);

    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapNumber(WrongNumberFor(empty.x, empty.y));
    TapAction("Undo");
    // Undo has to clear both the stored number and the label, so each is checked.
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, 0);
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueLabel->text(), "");
}

TEST_F(GameScreenTest, HintWithCoinsBuysOneAndWithoutCoinsPlaysARewardedAd) {
    StartApp();
    UserInventorySO* inventory = DataManager::UserInventory();
    // With no hints in stock, the button has to fall back on coins. The 100 coins pay for exactly
    // one hint, so the next press has to take the ad route.
    inventory->SetHintsValue(0);
    inventory->SetCoinsValue(100);
    StartNewGame();
    EXPECT_TRUE(Bar()->hintsCoinsObject->activeSelf());
    EXPECT_FALSE(Bar()->hintsAdsObject->activeSelf());
    ASSERT_FALSE(game()->IsAnySquareSelected()) << "a new board starts with no cell selected";
    {
        // The inner scope limits the capture to this one press, so the count of one cannot include
        // other lines.
        testing::LogCapture log;
        TapAction("Hint");
        EXPECT_EQ(log.Count("[Hints Button] Cannot modify a prefilled square"), 1u) << "no cell: a log line";
        EXPECT_EQ(inventory->Coins(), 100) << "and nothing else";
        EXPECT_FALSE(platform::AdsService::Shared().IsShowing());
    }
    Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapAction("Hint");
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, Data(empty.x, empty.y)->correctNumber);
    EXPECT_EQ(inventory->Coins(), 0);
    EXPECT_TRUE(Bar()->hintsAdsObject->activeSelf()) << "no coins left: the ad badge";

    // The hint has filled the former cell, so a new empty one has to be found for the ad.
    empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapAction("Hint");
    ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
    EXPECT_TRUE(Bar()->_loaderAdGroup->activeSelf());
    // The number may only appear once the reward is granted, not when the ad starts.
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, 0);
    app().Advance(1.2);  // the placeholder's countdown
    ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
    // Closing the ad does not grant the hint at once. Until the reward arrives, leaving is
    // blocked, and the 0.6 seconds below let it come through.
    EXPECT_FALSE(screen()->CanBackButtonCloseScreen()) << "the back key waits for the reward";
    app().Advance(0.6);
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, Data(empty.x, empty.y)->correctNumber);
    EXPECT_FALSE(Bar()->_loaderAdGroup->activeSelf());
    EXPECT_TRUE(screen()->CanBackButtonCloseScreen());
    const std::vector<platform::Json> collected = testing::QueuedRequests(E_WssEndPoint::collect_hints);
    // Exactly one request also shows that the hint paid for with coins did not queue one of this
    // kind.
    ASSERT_EQ(collected.size(), 1u) << "the hint the ad earned is reported";
    EXPECT_EQ(collected[0]["amount"], 1);
    // The balance is sent as text, while the amount above is a number.
    EXPECT_EQ(collected[0]["coins"], "0");
}

TEST_F(GameScreenTest, ARewardedAdThatFailsHidesTheWaitAndOffersNoVideoLater) {
    StartApp();
    DataManager::UserInventory()->SetHintsValue(0);
    DataManager::UserInventory()->SetCoinsValue(0);
    StartNewGame();
    // Both kinds of ad are made unavailable, so no other ad can take the place of the rewarded
    // one.
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapAction("Hint");
    EXPECT_TRUE(Bar()->_loaderAdGroup->activeSelf());
    EXPECT_TRUE(Bar()->IsCheckingRewardedAd());
    // Runs past the wait for an ad, after which the loader has to go and the popup has to be
    // queued.
    app().Advance(10.1);
    EXPECT_FALSE(Bar()->_loaderAdGroup->activeSelf());
    EXPECT_TRUE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Popup_NoVideoAvailable));
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, 0) << "no reward, no hint";
}

TEST_F(GameScreenTest, LightningTouchPicksANumberFromACellAndEntersItInOthers) {
    StartApp();
    StartNewGame();
    game()->SwitchLightningMode();
    const Vector2Int given = FirstGiven();
    const int number = Data(given.x, given.y)->inputNumber;
    TapCell(given.x, given.y);
    EXPECT_EQ(game()->LightningNumber(), number);
    // Only the picked number keeps full opacity; the other eight are dimmed to 0.3.
    for (int n = 1; n <= 9; ++n)
        EXPECT_FLOAT_EQ(Pad(n)->_mainCanvasGroup->alpha(), n == number ? 1.0f : 0.3f) << n;

    Vector2Int target = {-1, -1};
    for (int y = 0; y < 9 && target.x < 0; ++y)
        for (int x = 0; x < 9 && target.x < 0; ++x)
            if (Data(x, y)->IsEmpty()) target = {x, y};
    TapCell(target.x, target.y);
    EXPECT_EQ(Data(target.x, target.y)->inputNumber, number)
        << "the lightning number goes into the touched cell";

    // A pad press only picks the lightning number.
    const int other = number % 9 + 1;
    TapNumber(other);
    EXPECT_EQ(game()->LightningNumber() == 0 || game()->LightningNumber() == other, true);
}

TEST_F(GameScreenTest, TheBlueCheckmarkOfACompletedNumberIsBlueWhenShownAndAfterASkinSwitch) {
    StartApp();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::CheckmarkForCompletedNumbers), "D");
    StartNewGame();
    const Vector2Int first = FirstEmptyCell();
    const int number = Data(first.x, first.y)->correctNumber;
    // Fills the cells that still lack this number, which completes it. If four of its nine are on
    // the board, that takes five entries.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (Data(x, y)->IsEmpty() && Data(x, y)->correctNumber == number) {
                TapCell(x, y);
                TapNumber(number);
            }
    app().RunFrames(1);
    platform::GameObject* check =
        Find(kSafeArea + "Numbers/Pad9/Number_" + std::to_string(number) + "/Checkmark/Icon");
    ASSERT_TRUE(check->activeInHierarchy());
    const auto colourOf = [check] { return check->GetComponent<platform::Image>()->color(); };
    // Asks the current skin on each call, so after the switch the same expression yields the
    // colour of the new skin.
    const auto skinColour = [](E_SkinGroup p_group) {
        return DataManager::GameSkin()->GetSkinColor(p_group);
    };
    // If the two colours were equal, the checks below could not tell a blue checkmark from a grey
    // one.
    ASSERT_NE(skinColour(E_SkinGroup::primary), skinColour(E_SkinGroup::grayscale));
    EXPECT_EQ(colourOf(), skinColour(E_SkinGroup::primary));

    DataManager::Settings()->SwitchSkins();
    app().RunFrames(1);
    // The icon was already visible before the switch, so this shows that it is recoloured in place
    // and not just when it first appears.
    EXPECT_EQ(colourOf(), skinColour(E_SkinGroup::primary));
}

TEST_F(GameScreenTest, ARadialNumberCompletionShowsTheSelectionAgain) {
    StartApp();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::LineBoxFillAnims), "E");  // radial fade
    StartNewGame();
    // Completing a number resets the look of all its cells on the fading variant; the rings that follow
    // end with the selection shown again.
    const Vector2Int first = FirstEmptyCell();
    const int number = Data(first.x, first.y)->correctNumber;
    // Follows the last cell filled, which is the one still selected when the number is complete.
    // The first empty cell matches its own number, so at least one entry is made.
    Vector2Int last{-1, -1};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (Data(x, y)->IsEmpty() && Data(x, y)->correctNumber == number) {
                TapCell(x, y);
                TapNumber(number);
                last = {x, y};
            }
    app().Advance(2);  // every ring of the cascade has played
    EXPECT_EQ(game()->SelectedSquarePos(), last);
    EXPECT_EQ(BackgroundOf(last.x, last.y), E_SkinGroup::board_primary_dark)
        << "the selection is shown again";
}

TEST_F(GameScreenTest, InfoBarShowsDifficultyMistakesAndTheClock) {
    StartApp();
    // Pins the variant that writes mistakes as text, which the label checks below depend on.
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::ChangeMistakesToHearts), "A");
    StartNewGame("hard");
    EXPECT_EQ(InfoText("Difficulty/Label")->text(), "Hard");
    EXPECT_EQ(InfoText("Mistakes/Control/Label")->text(), "Mistakes 0/3");
    // The clock may already have run by the time the board is ready, so the test measures the
    // difference and does not assume zero.
    const int before = game()->GameTime();
    app().Advance(5.0);
    EXPECT_EQ(game()->GameTime(), before + 5);
    EXPECT_EQ(InfoText("Timer/Text/Value")->text(), Notation::DigitalClock(before + 5));
    const Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapNumber(WrongNumberFor(empty.x, empty.y));
    EXPECT_EQ(InfoText("Mistakes/Control/Label")->text(), "Mistakes 1/3");

    // Switching the timer off hides it; a language update leaves a paused clock paused.
    DataManager::Settings()->SwitchUseTimer();
    EXPECT_FALSE(
        Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/InfoBar/Timer")->activeSelf());
    // Pauses the clock directly, so that the language update is the one thing that could start it
    // again.
    game()->PauseGameTimer();
    LocalizationManager::OnLanguageUpdate();
    const int paused = game()->GameTime();
    app().Advance(2.0);
    EXPECT_EQ(game()->GameTime(), paused);
}

TEST_F(GameScreenTest, PauseHidesTheCellsAndStopsTheClock) {
    StartApp();
    StartNewGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::BackPauseGame));
    EXPECT_TRUE(game()->IsGamePaused());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_FALSE(Cell(x, y)->_squareObject->activeSelf());
    // Taken once the game is paused and used for both checks. If it is 10, the three seconds spent
    // paused leave it at 10 and the two after Continue make it 12; 15 would mean that the pause
    // had been counted.
    const int paused = game()->GameTime();
    app().Advance(3.0);
    EXPECT_EQ(game()->GameTime(), paused);

    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/BackPauseGameScreen/Content/Card/Continue")));
    EXPECT_FALSE(game()->IsGamePaused());
    EXPECT_TRUE(Cell(0, 0)->_squareObject->activeSelf());
    app().Advance(2.0);
    EXPECT_EQ(game()->GameTime(), paused + 2);
}

TEST_F(GameScreenTest, TheBigPlayButtonResumesAGamePausedFromTheInfoBar) {
    StartApp();
    StartNewGame();
    // This button pauses without the dialog that the top bar opens, so the big play button is used
    // straight away.
    ASSERT_TRUE(app().Click(Find(kSafeArea + "InfoBar/Timer/PlayPause")));
    ExpectTheBigPlayButtonResumes();
}

TEST_F(GameScreenTest, TheBigPlayButtonResumesAGameWhosePauseDialogWasLeftWithTheBackKey) {
    StartApp();
    StartNewGame();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
    app().Advance(0.3);
    app().PressBack();
    // The back key closes the dialog without resuming; the helper then checks that the game is
    // still paused underneath.
    ASSERT_FALSE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::BackPauseGame));
    ExpectTheBigPlayButtonResumes();
}

TEST_F(GameScreenTest, ContinueAfterARestartShowsTheSavedBoard) {
    StartApp();
    StartNewGame("medium");
    const Vector2Int empty = FirstEmptyCell();
    const int number = Data(empty.x, empty.y)->correctNumber;
    TapCell(empty.x, empty.y);
    TapNumber(number);
    // Leaving through the top bar is the step after which the entry has to survive the restart.
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Back")));
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    app().Advance(0.5);
    EXPECT_FALSE(screen()->IsScreenOpen());

    // Objects found before this point belong to the earlier run, so only coordinates and numbers
    // are carried across and everything else is looked up again.
    RestartApp();
    platform::GameObject* continueButton =
        Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton");
    ASSERT_TRUE(continueButton->activeInHierarchy());
    // Searches for the difficulty inside the caption, so other text around it does not matter.
    EXPECT_NE(continueButton->Find("Caption")->GetComponent<platform::Text>()->text().find("Medium"),
              std::string::npos);
    ASSERT_TRUE(app().Click(continueButton));
    WaitForBoard();
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::medium);
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, number);
    EXPECT_EQ(Cell(empty.x, empty.y)->_valueLabel->text(), std::to_string(number));
}

TEST_F(GameScreenTest, BackKeyWaitsForTheStartOfTheBoardThenSavesAndLeaves) {
    StartApp();
    // Goes through the menu step by step, so that the back key can be pressed before the board is
    // ready.
    TapNewGame();
    app().Advance(0.3);
    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    app().PressBack();
    app().RunFrames(1);
    EXPECT_TRUE(screen()->IsScreenOpen()) << "no back key during the entrance and the reveal";
    WaitForBoard();
    // Leaves some time after the start of the board before the same key is tried again, this time
    // with effect.
    app().Advance(0.6);
    app().PressBack();
    app().Advance(0.5);
    EXPECT_FALSE(screen()->IsScreenOpen());
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    // No number was entered, so even an untouched board has to be kept as a game in progress.
    EXPECT_TRUE(DataManager::SudokuSavedData()->IsSavedGameInProgress());
}

}  // namespace
}  // namespace gridlark

/*
 * Plays the bar below the board as a player would, through taps on scene objects, and reads the
 * outcome from positions, skin groups and the game's own state. The lightning switch is followed
 * through leaving, continuing and restarting; the completion button through its offer, its run and
 * its fitted width; and the board's border through its variants. Experiment groups are forced
 * before a new game is started, so that the board comes up under known rules. Animated values are
 * read only after the clock has been advanced past the movement.
 */
#include <gtest/gtest.h>

#include "board/GameScreenFixture.h"
#include "board/LightningModeSwitch.h"
#include "board/SudokuBoardBottomManager.h"
#include "foundation/ABTestSO.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/TutorialSO.h"

namespace gridlark {
namespace {

using platform::Vector2Int;

class BoardBottomBarTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kBar =
        "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/BottomBar/";
    platform::GameObject* Switch() { return Find(kBar + "LightningSwitch"); }
    float KnobX() {
        return Find(kBar + "LightningSwitch/Track/Slider")->rectTransform().anchoredPosition().x;
    }
    // Compares the skin group and not a colour, so the result does not depend on the colours of
    // the active skin.
    E_SkinGroup TrackGroup() {
        return Find(kBar + "LightningSwitch/Track")->GetComponent<SkinModifier>()->skinGroup;
    }
    platform::GameObject* CompleteButton() { return Find(kBar + "AutoCompleteWindow/AutoComplete"); }
    // 0 is the hidden position; on offer the button stands one button height lower, at a negative
    // y.
    float CompleteY() { return CompleteButton()->rectTransform().anchoredPosition().y; }
    bool CompleteTouchable() {
        return CompleteButton()->GetComponent<platform::CanvasGroup>()->blocksRaycasts();
    }
    // The offer comes when fewer than four numbers are incomplete; the automatic run is on or off by its
    // group ("C" or "A"), not by the groups a new player happens to draw.
    void PinCompletionRules(const std::string& p_automaticGroup) {
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::AutoCompleteTriggers), "A");
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::AutomaticAutoComplete),
                                       p_automaticGroup);
    }
    // Enters every missing number but the last three numbers', which leaves those three incomplete.
    void FillAllButThreeNumbers() {
        // Entering the numbers 1 to 6 leaves at most 7, 8 and 9 incomplete: three, which is fewer
        // than four, so the offer is due. Only correct numbers are entered, so no mistake disturbs
        // the count.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Data(x, y)->IsEmpty() && Data(x, y)->correctNumber < 7) {
                    // The cell is selected first, because the number pad enters into the selected
                    // cell.
                    TapCell(x, y);
                    TapNumber(Data(x, y)->correctNumber);
                }
    }
};

TEST_F(BoardBottomBarTest, TheLightningSwitchTogglesTheInputModeAndItsIntroductionShowsOnceAcrossRestarts) {
    StartApp();
    StartNewGame();
    EXPECT_FALSE(Switch()->activeInHierarchy()) << "shown only with the lightning-mode setting";
    DataManager::Settings()->SwitchLightningMode();
    // The setting was changed with the game open, so the test leaves the board and continues it
    // before it expects the switch.
    app().PressBack();
    app().Advance(0.5);
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")));
    WaitForBoard();
    ASSERT_TRUE(Switch()->activeInHierarchy());
    EXPECT_EQ(KnobX(), 0);
    EXPECT_EQ(TrackGroup(), E_SkinGroup::grayscale);

    ASSERT_TRUE(app().Click(Switch()));
    EXPECT_TRUE(game()->IsLightningModeActive());
    EXPECT_TRUE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Popup_LightningMode));
    app().Advance(0.3);
    EXPECT_FLOAT_EQ(KnobX(), LightningModeSwitch::ON_SWITCH_POS);
    EXPECT_EQ(TrackGroup(), E_SkinGroup::board_text_correct) << "the player's switch";
    // The introduction has to be closed before the pad is tapped.
    ScreensManager::Instance->CloseCurrentScreen();
    app().Advance(0.3);
    const Vector2Int empty = FirstEmptyCell();
    const int missing = Data(empty.x, empty.y)->correctNumber;
    TapNumber(missing);
    // In this mode a tap on the pad chooses a number instead of filling the selected cell.
    EXPECT_EQ(game()->LightningNumber(), missing) << "the pad now picks the lightning number";

    RestartApp();
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")));
    WaitForBoard();
    ASSERT_TRUE(Switch()->activeInHierarchy()) << "the setting is kept";
    // Setting and mode have different lifetimes: the setting survives the restart, while the mode
    // starts off, with the knob back at 0.
    EXPECT_FALSE(game()->IsLightningModeActive()) << "the mode is not kept with the game";
    EXPECT_EQ(KnobX(), 0);
    ASSERT_TRUE(app().Click(Switch()));
    EXPECT_TRUE(game()->IsLightningModeActive());
    // The mode is switched on for the second time, now in a new run of the app, so the
    // introduction's first showing must have been stored.
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Popup_LightningMode));
    ASSERT_TRUE(app().Click(Switch()));
    EXPECT_FALSE(game()->IsLightningModeActive());
    app().Advance(0.3);
    EXPECT_EQ(KnobX(), 0);
}

TEST_F(BoardBottomBarTest, TheCompletionButtonSlidesInUnderItsRuleAndCompletesTheBoard) {
    StartApp();
    PinCompletionRules("A");
    StartNewGame();
    EXPECT_EQ(CompleteY(), 0);
    EXPECT_FALSE(CompleteTouchable());
    FillAllButThreeNumbers();
    app().Advance(0.5);
    EXPECT_FLOAT_EQ(CompleteY(), -SudokuBoardBottomManager::AUTO_COMPLETE_BUTTON_HEIGHT);
    EXPECT_TRUE(CompleteTouchable());
    EXPECT_FALSE(game()->IsBoardSolved()) << "the player's switch is off: nothing starts by itself";

    ASSERT_TRUE(app().Click(CompleteButton()));
    // Three numbers have at most 27 open squares; at a tenth of a second each they take 2.7
    // seconds, and the button hides half a second later, well within 4.
    app().Advance(4);
    EXPECT_TRUE(game()->IsBoardSolved());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_TRUE(Data(x, y)->IsInputCorrect()) << x << "," << y;
    EXPECT_EQ(CompleteY(), 0);
}

TEST_F(BoardBottomBarTest, WithAutomaticCompletionOnTheOfferCompletesTheBoardAndTheButtonHidesAfterwards) {
    StartApp();
    PinCompletionRules("C");
    StartNewGame();
    FillAllButThreeNumbers();
    // The same position offers a touchable button in group "A"; here the run starts by itself and
    // the button stays out of reach.
    EXPECT_FALSE(CompleteTouchable()) << "no touch is needed";
    app().Advance(4);
    EXPECT_TRUE(game()->IsBoardSolved());
    EXPECT_EQ(CompleteY(), 0) << "hidden half a second after the board is solved";
}

// The language may change while the game screen is closed: each time the completion button is shown
// again, its relay has it fitted to its label.
TEST_F(BoardBottomBarTest, TheCompletionButtonIsFittedToItsLabelEachTimeItIsShownAgain) {
    StartApp();
    StartNewGame();
    auto* label = Find(kBar + "AutoCompleteWindow/AutoComplete/Label")->GetComponent<platform::Text>();
    const auto width = [this] { return CompleteButton()->rectTransform().sizeDelta().x; };
    // The space around the label's text, 136 in all, which the button's width adds to the rendered
    // text.
    const float margins = 96 + 40;
    const float fitted = width();
    EXPECT_NEAR(fitted, label->renderedSize().x + margins, 1) << "fitted when the board was shown";

    label->SetText("Complete every square of the board");
    app().RunFrames(2);
    EXPECT_EQ(width(), fitted) << "a new text alone is not fitted";
    // Switching the object off and on stands in for leaving and reopening the screen; being
    // enabled again is what triggers the fitting.
    CompleteButton()->SetActive(false);
    CompleteButton()->SetActive(true);
    app().RunFrames(2);
    EXPECT_GT(width(), fitted);
    EXPECT_NEAR(width(), label->renderedSize().x + margins, 1);
}

TEST_F(BoardBottomBarTest, TheBorderLookFollowsItsVariant) {
    struct Look {
        const char* group;
        const char* shown;
    };
    StartApp();
    for (const Look& look :
         {Look{"A", "BorderControl"}, Look{"B", "BorderDarker"}, Look{"C", "BorderBolder"}}) {
        // Forced before the new game, which then comes up with this group's border.
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::DarkerBorderAroundGrid), look.group);
        StartNewGame();
        for (const char* name : {"BorderControl", "BorderDarker", "BorderBolder"})
            EXPECT_EQ(Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/" +
                           std::string(name))
                          ->activeSelf(),
                      std::string(name) == look.shown)
                << look.group << " " << name;
        app().PressBack();  // back to the dashboard, as a player leaves a game
        app().Advance(0.5);
    }
}

}  // namespace
}  // namespace gridlark

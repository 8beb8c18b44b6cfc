/*
 * Plays the how-to-play lesson by tapping its prompts and checks the board, the layout and the
 * state left behind. The lesson is entered from a paused game or from the dashboard's first-time
 * question, and the tests check that leaving it returns to the place it came from. The helpers
 * read the lesson's squares as strings of digits, so a whole row, column or box is compared at
 * once. Time matters: a prompt ignores taps until it has faded in, so the clock is advanced before
 * each tap that is meant to count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameScreenFixture.h"
#include "board/HowToPlayScreenController.h"
#include "board/HowToPlaySquareController.h"
#include "foundation/BoardUi.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ScreenBox.h"

namespace gridlark {
namespace {

class HowToPlayTest : public testing::GameScreenFixture {
  protected:
    // Ends in a slash so that a child's name can be appended directly.
    inline static const std::string kLesson = "MasterCanvas/SafeArea/Screens/HowToPlay/Content/";
    HowToPlayScreenController* Lesson() {
        return ScreensManager::Instance->GetScreen<HowToPlayScreenController>(E_ScreenName::HowToPlay);
    }
    // From a running game through its pause dialog.
    void OpenFromThePauseDialog() {
        StartNewGame();
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Pause")));
        app().Advance(0.3);
        ASSERT_TRUE(
            app().Click(Find("MasterCanvas/SafeArea/Screens/BackPauseGameScreen/Content/Card/HowToPlay")));
        app().Advance(0.1);
        // Just 0.1 seconds have passed since the tap, so the first prompt is still fading in when
        // this returns. The first test relies on that for its early tap.
        ASSERT_TRUE(Lesson()->IsScreenOpen());
    }
    void TapPrompt(const std::string& p_name) {
        app().Advance(0.6);  // a prompt takes taps once it has faded in
        ASSERT_TRUE(app().Click(Find(kLesson + "Lesson/" + p_name))) << p_name;
    }
    // Walks nine squares from a start by a fixed step: (1, 0) reads a row, (0, 1) a column. An
    // empty square adds nothing, so the result can be shorter than nine and does not tell where
    // the gaps are.
    std::string Digits(int p_fromX, int p_fromY, int p_stepX, int p_stepY) {
        std::string digits;
        for (int i = 0; i < 9; ++i)
            digits += Lesson()->SquareAt(p_fromX + i * p_stepX, p_fromY + i * p_stepY)->valueLabel->text();
        return digits;
    }
    std::string BoxDigits() {
        std::string digits;
        // Reads the centre box line by line: i = 5 gives x = 3 + 2 and y = 3 + 1, the square (5,
        // 4).
        for (int i = 0; i < 9; ++i) digits += Lesson()->SquareAt(3 + i % 3, 3 + i / 3)->valueLabel->text();
        return digits;
    }
    platform::Color Background(int p_x, int p_y) {
        return Lesson()->SquareAt(p_x, p_y)->gameObject()->GetComponent<platform::Image>()->color();
    }
    // Maps each store file's name to its bytes, so comparing two snapshots notices a file added,
    // removed or changed. Binary mode keeps line endings as they are.
    std::map<std::string, std::string> StoreContents() {
        std::map<std::string, std::string> contents;
        for (const std::string& name : StoreFiles()) {
            std::ifstream in(StoreFolder() / name, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            contents[name] = text.str();
        }
        return contents;
    }
};

TEST_F(HowToPlayTest, TheLessonIsFinishedByTapsAloneAndLeavesThePlayersDataAlone) {
    StartApp();
    OpenFromThePauseDialog();
    // Taken once the lesson is open, so whatever starting and pausing the game wrote is already in
    // the snapshot and the comparison covers the lesson alone.
    const auto before = StoreContents();
    const int gameTime = game()->GameTime();
    EXPECT_EQ(Lesson()->CurrentStep(), 0);
    // The literals join into 65293178, eight digits: the box is full but for its centre square,
    // and the split marks the gap.
    EXPECT_EQ(BoxDigits(),
              "6529"
              "31"
              "78");
    // The click itself lands, but the step must not move, because the prompt has not faded in yet.
    ASSERT_TRUE(app().Click(Find(kLesson + "Lesson/TapThisCell")));
    EXPECT_EQ(Lesson()->CurrentStep(), 0) << "a prompt takes no tap before it shows";

    TapPrompt("TapThisCell");
    EXPECT_EQ(Lesson()->CurrentStep(), 1);
    EXPECT_EQ(Background(4, 4), boardui::SkinColor(E_SkinGroup::board_primary_dark)) << "the selected cell";
    // One square from each group that shares a line or box with (4, 4): its column, its row and
    // its box. The corner (0, 0) shares none of them and keeps the plain colour.
    for (auto [x, y] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{3, 5}})
        EXPECT_EQ(Background(x, y), boardui::SkinColor(E_SkinGroup::board_primary_light)) << x << "," << y;
    EXPECT_EQ(Background(0, 0), boardui::SkinColor(E_SkinGroup::board_primary));
    for (const char* step :
         {"TapFirstNumber", "TapThisCellSecond", "TapSecondNumber", "TapThisCellThird", "TapThirdNumber"})
        TapPrompt(step);
    // One step for the first tap and one for each of the five in the loop.
    EXPECT_EQ(Lesson()->CurrentStep(), 6);
    EXPECT_EQ(BoxDigits(), "652943178");
    EXPECT_EQ(Digits(0, 4, 1, 0), "158943726") << "row 4";
    EXPECT_EQ(Digits(7, 0, 0, 1), "581924367") << "column 7";
    app().Advance(2);
    // The tap to proceed stands in the final card, under its message (world y grows upwards).
    struct Box {
        float left, low, right, high;
    };
    const auto box = [this](const std::string& p_path) {
        const auto corners = Find(kLesson + "Lesson/" + p_path)->rectTransform().GetWorldCorners();
        // Starts as a point at the first corner and grows over the rest, so the order in which the
        // corners come does not matter.
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const platform::Vector2& corner : corners) {
            b = {std::min(b.left, corner.x), std::min(b.low, corner.y), std::max(b.right, corner.x),
                 std::max(b.high, corner.y)};
        }
        return b;
    };
    const Box card = box("FinalMessage"), proceed = box("TapToProceed");
    EXPECT_GE(proceed.left, card.left);
    EXPECT_LE(proceed.right, card.right);
    EXPECT_GE(proceed.low, card.low);
    EXPECT_LE(proceed.high, box("FinalMessage/Message").low);
    TapPrompt("TapToProceed");
    app().Advance(0.5);
    EXPECT_FALSE(Lesson()->IsScreenOpen());
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::BackPauseGame))
        << "back where it opened";
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Game);
    // Must match the snapshot taken before the first tap: a finished lesson writes nothing to the
    // player's store.
    EXPECT_EQ(StoreContents(), before);
    EXPECT_EQ(game()->GameTime(), gameTime) << "the paused game stayed paused";
}

// Every step's bubbles leave the lesson's numbers in sight: the clues a step asks about are the digits
// already on the board.
TEST_F(HowToPlayTest, NoBubbleHidesANumberOnTheBoard) {
    const auto shown = [](const platform::GameObject* p_prompt) {
        return p_prompt->activeInHierarchy() &&
               p_prompt->GetComponent<platform::CanvasGroup>()->alpha() > 0.01f;
    };
    StartApp();
    OpenFromThePauseDialog();
    // The first six stand in step order, because the loop below taps prompts[step] to move on. The
    // last three are never tapped, just checked for overlap whenever they show.
    const std::vector<std::string> prompts = {"TapThisCell",     "TapFirstNumber",   "TapThisCellSecond",
                                              "TapSecondNumber", "TapThisCellThird", "TapThirdNumber",
                                              "FillRow",         "FillColumn",       "InputNumbers"};
    for (size_t step = 0; step < 6; ++step) {
        // Waits out the fade, both so that the visible bubbles pass the alpha test and so that the
        // tap at the end of the round is taken.
        app().Advance(0.6);
        for (const std::string& name : prompts) {
            platform::GameObject* prompt = Find(kLesson + "Lesson/" + name);
            if (!shown(prompt)) continue;
            platform::GameObject* bubble = prompt->Find("Bubble");
            ASSERT_NE(bubble, nullptr) << name;
            const testing::ScreenBox b = testing::ScreenBoxOf(bubble);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    const HowToPlaySquareController* square = Lesson()->SquareAt(x, y);
                    // A bubble may cover an empty square. For a filled one the whole square has to
                    // stay clear, not just its digit.
                    if (square->valueLabel->text().empty()) continue;
                    EXPECT_FALSE(b.Overlaps(testing::ScreenBoxOf(square->gameObject())))
                        << "step " << step << ": " << name << " over the " << square->valueLabel->text()
                        << " at " << x << "," << y;
                }
        }
        // Comes after the checks, since the tap moves the lesson to its next step.
        ASSERT_TRUE(app().Click(Find(kLesson + "Lesson/" + prompts[step]))) << prompts[step];
    }
}

// A new player's lesson, from the dashboard's first-time question: the main UI is in its game mode, so the
// bottom menu does not lie over the lesson's number pad; skipping returns to the dashboard with its menu.
TEST_F(HowToPlayTest, TheLessonFromTheDashboardHidesTheBottomMenu) {
    StartApp();
    ASSERT_TRUE(app().Click(Find(kNewGameButton)));
    app().Advance(0.5);
    ASSERT_TRUE(app().Click(Find(kFirstTimePlayCard + "LearnToPlay")));
    app().Advance(1);
    ASSERT_TRUE(Lesson()->IsScreenOpen());
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Game);
    EXPECT_FALSE(Find("MasterCanvas/SafeArea/BottomMenu")->activeInHierarchy());
    TapPrompt("TapThisCell");
    EXPECT_EQ(Lesson()->CurrentStep(), 1);
    TapPrompt("TapFirstNumber");
    EXPECT_EQ(Lesson()->CurrentStep(), 2) << "the pad takes the tap";

    // Skip sits directly under Content, not under Lesson with the prompts, so TapPrompt cannot
    // reach it.
    ASSERT_TRUE(app().Click(Find(kLesson + "Skip")));
    app().Advance(0.5);
    EXPECT_FALSE(Lesson()->IsScreenOpen());
    // Unlike the lesson opened from a paused game, which leaves the UI in game mode, this one has
    // to switch it back to the dashboard.
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    EXPECT_TRUE(Find("MasterCanvas/SafeArea/BottomMenu")->activeInHierarchy());
}

TEST_F(HowToPlayTest, SkipClosesTheLessonAndTheNextOneStartsOver) {
    StartApp();
    OpenFromThePauseDialog();
    TapPrompt("TapThisCell");
    // Two taps leave both a number in the centre and a selection, so the restart below has
    // something to clear.
    TapPrompt("TapFirstNumber");
    ASSERT_EQ(Lesson()->CurrentStep(), 2);
    app().Advance(0.6);
    ASSERT_TRUE(app().Click(Find(kLesson + "Skip")));
    app().Advance(0.5);
    EXPECT_FALSE(Lesson()->IsScreenOpen());

    // The pause dialog is still there under the closed lesson, so its button opens the lesson a
    // second time without a new game.
    ASSERT_TRUE(
        app().Click(Find("MasterCanvas/SafeArea/Screens/BackPauseGameScreen/Content/Card/HowToPlay")));
    app().Advance(0.1);
    EXPECT_EQ(Lesson()->CurrentStep(), 0);
    EXPECT_EQ(BoxDigits(),
              "6529"
              "31"
              "78")
        << "the centre is empty again";
    // The finished row reads 158943726; at the start it holds just the 9 and the 3 beside the
    // empty centre.
    EXPECT_EQ(Digits(0, 4, 1, 0),
              "9"
              "3")
        << "only the box's part of the row";
    EXPECT_EQ(Background(4, 4), boardui::SkinColor(E_SkinGroup::board_primary)) << "no selection";
}

}  // namespace
}  // namespace gridlark

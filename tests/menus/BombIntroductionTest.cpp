// The bombs' introduction over a board lifts the whole bomb button, its caption included, above its dim
// underlay, and leaves the button drawn as its neighbours are once it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "board/GameScreenController.h"
#include "board/SudokuActionButtonsManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

class BombIntroductionTest : public testing::MainUIFixture {
  protected:
    // The place of a graphic in the last frame's draw order and the opacity it was drawn at; -1 when
    // it was not drawn.
    struct Drawn {
        int at = -1;
        float alpha = 0;
    };
    Drawn DrawnOf(const platform::GameObject* p_object) {
        const auto& order = app().ui().DrawOrder();
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i].graphic->gameObject() == p_object)
                return {static_cast<int>(i), order[i].context.alpha * order[i].graphic->color().a};
        }
        return {};
    }
    platform::GameObject* Caption(const platform::GameObject* p_button) { return p_button->Find("Caption"); }
};

TEST_F(BombIntroductionTest, TheWholeButtonIsLiftedAndDrawnAsItsNeighboursAfterwards) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    TutorialSO* steps = tutorial();
    steps->currentTutorialStep = 6;
    steps->tutorialsCompletedList = {0, 1, 2, 3, 4, 5};
    steps->tutorialStepToShow = E_TutorialStep::none;
    steps->dailyGiftTutoCompleted = true;
    StartNewGame();
    app().RunFrames(3);
    ASSERT_TRUE(OverlayShows(E_TutorialStep::bombIntro));
    app().Advance(0.5);
    auto* game = ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game);
    platform::GameObject* bomb = game->actionButtonsManager->bombsGroupObject;
    platform::GameObject* hint = bomb->parent()->Find("Hint");
    ASSERT_NE(hint, nullptr);
    const Drawn underlay = DrawnOf(overlay()->underlayObject);
    ASSERT_GE(underlay.at, 0);
    EXPECT_GT(DrawnOf(bomb->Find("Circle")).at, underlay.at) << "the circle over the dim";
    EXPECT_GT(DrawnOf(Caption(bomb)).at, underlay.at) << "the caption over the dim";
    EXPECT_LT(DrawnOf(Caption(hint)).at, underlay.at) << "the neighbours under it";

    CompleteOpenIntroductionByButton(E_TutorialStep::bombIntro);
    app().Advance(1);
    const Drawn bombCaption = DrawnOf(Caption(bomb)), hintCaption = DrawnOf(Caption(hint));
    ASSERT_GE(bombCaption.at, 0);
    EXPECT_FLOAT_EQ(bombCaption.alpha, hintCaption.alpha) << "the caption is not left dimmed";
    const platform::Color bombColor = Caption(bomb)->GetComponent<platform::Text>()->color(),
                          hintColor = Caption(hint)->GetComponent<platform::Text>()->color();
    EXPECT_EQ(std::tie(bombColor.r, bombColor.g, bombColor.b),
              std::tie(hintColor.r, hintColor.g, hintColor.b));
}

}  // namespace
}  // namespace gridlark

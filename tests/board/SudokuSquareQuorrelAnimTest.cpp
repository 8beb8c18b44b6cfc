/*
 * Plays the highlight's animation on a clock that moves 0.01 s a frame and compares the shapes it
 * shows, and when, with a timetable. The test builds the pivot, its canvas group and five
 * stretched shapes by hand and sets them in the animation's fields before starting it. It then
 * steps the engine for 1.3 s, notes each change of the visible shapes, and checks those notes
 * entry by entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/SudokuSquareQuorrelAnim.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;

// The highlight's shape, frame by frame: the circle squares its corners into the box in 0.4 s, holds,
// rounds back from 0.8 s and is gone at 1.05 s.
TEST(SudokuSquareQuorrelAnimTest, TheCircleSquaresItselfAndRoundsBackOnTime) {
    auto owned = std::make_unique<ManualClock>();
    owned->SetFrameDuration(0.01);
    Engine engine(std::move(owned));
    GameObject* pivot = ui::CreateStretched(nullptr, "Quorrel");
    auto* anim = GameObject::Create("Cell")->AddComponent<SudokuSquareQuorrelAnim>();
    anim->_pivotRectTransform = &pivot->rectTransform();
    anim->_canvasGroup = pivot->AddComponent<CanvasGroup>();
    const std::vector<std::string> names = {"Circle", "Box36", "Box24", "Box12", "Box"};
    std::vector<GameObject*> shapes;
    for (const std::string& name : names) shapes.push_back(ui::CreateStretched(pivot, name));
    anim->_circleObject = shapes[0];
    anim->_boxRoundedObject_36 = shapes[1];
    anim->_boxRoundedObject_24 = shapes[2];
    anim->_boxRoundedObject_12 = shapes[3];
    anim->_boxObject = shapes[4];

    // Joins the names of all active shapes with "+", so two showing at once read as "Circle+Box36"
    // and match no expected entry. A hidden pivot counts as "none" whatever its children say.
    const auto shown = [&] {
        std::string active;
        if (!pivot->activeSelf()) return std::string("none");
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i]->activeSelf()) active += (active.empty() ? "" : "+") + names[i];
        return active;
    };
    engine.Frame();
    const double start = Time::time();
    anim->Animate(E_SkinGroup::board_text);
    std::vector<std::pair<double, std::string>> changes = {{0, shown()}};
    while (Time::time() - start < 1.3) {
        engine.Frame();
        if (shown() != changes.back().second) changes.push_back({Time::time() - start, shown()});
    }

    const std::vector<std::pair<double, std::string>> expected = {
        {0, "Circle"},   {0.25, "Box36"}, {0.30, "Box24"}, {0.35, "Box12"},  {0.40, "Box"},
        {0.80, "Box12"}, {0.85, "Box24"}, {0.90, "Box36"}, {0.95, "Circle"}, {1.05, "none"},
    };
    // A different count stops the test here, as the loop below indexes changes by the length of
    // expected.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
        // The tolerance lets a change come two frames early or late.
        EXPECT_NEAR(changes[i].first, expected[i].first, 0.025) << expected[i].second;
    }
    EXPECT_FALSE(anim->IsAnimationRunning());
}

}  // namespace
}  // namespace gridlark

/*
 * Starts the app, slides the coin counter in and reads the result from the scene objects
 * themselves: position, visibility, label and width. Time moves only through the steps the tests
 * take, so each checked moment is the sum of the steps since Show(). Coin changes go into the user
 * inventory, and the label has to follow without being told.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameScreenFixture.h"
#include "foundation/Notation.h"
#include "menus/ResourcesSliderManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

// The coin counter of the shipped game's master canvas.
class ResourcesSliderManagerTest : public testing::GameScreenFixture {
  protected:
    // The closing slash lets child names be appended. X() uses the path as it is, since the pivot
    // is what slides, while its child Coins is switched on and off.
    inline static const std::string kCounter = "MasterCanvas/SafeArea/CoinsSlider/Frame/Pivot/";
    ResourcesSliderManager* Slider() { return ResourcesSliderManager::Instance; }
    float X() { return Find(kCounter)->rectTransform().anchoredPosition().x; }
    bool Shown() { return Find(kCounter + "Coins")->activeInHierarchy(); }
    std::string Value() { return Find(kCounter + "Coins/Label")->GetComponent<platform::Text>()->text(); }
    float Width() { return Find(kCounter + "Coins")->rectTransform().sizeDelta().x; }
    // ShowCoinsSlider() hands back the coin icon through its second argument.
    platform::RectTransform* Show(float p_seconds) {
        platform::RectTransform* icon = nullptr;
        Slider()->ShowCoinsSlider(p_seconds, icon);
        return icon;
    }
};

TEST_F(ResourcesSliderManagerTest, TheCounterSlidesInStaysItsTimeAndSlidesOut) {
    StartApp();
    ASSERT_NE(Slider(), nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(X(), ResourcesSliderManager::kParkedX);
    EXPECT_EQ(Value(), Notation::SpacedNumber(DataManager::UserInventory()->Coins()));

    EXPECT_EQ(Show(2), &Find(kCounter + "Coins/Coin")->rectTransform()) << "the place coins fly to";
    EXPECT_TRUE(Shown());
    app().Advance(0.6);
    EXPECT_NEAR(X(), 0, 0.5) << "in after half a second";
    app().Advance(1.3);  // 1.9 s
    EXPECT_NEAR(X(), 0, 0.5);
    // The stay of 2 s is over and the slide out is running. The counter is switched off only when
    // that slide ends.
    app().Advance(0.55);  // 2.45 s: most of the way out
    EXPECT_GT(X(), 100);
    EXPECT_TRUE(Shown());
    app().Advance(0.2);  // 2.65 s
    EXPECT_FALSE(Shown());
    EXPECT_EQ(X(), ResourcesSliderManager::kParkedX);
}

TEST_F(ResourcesSliderManagerTest, ASecondShowRestartsTheStay) {
    StartApp();
    Show(2);
    app().Advance(1);
    // Called at 1 s, so the stay now lasts until 3 s instead of 2 s.
    Show(2);
    app().Advance(1.7);  // 2.7 s: the first stay would be over
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(X(), 0, 0.5);
    app().Advance(1);  // 3.7 s
    EXPECT_FALSE(Shown());
    EXPECT_EQ(X(), ResourcesSliderManager::kParkedX);
}

TEST_F(ResourcesSliderManagerTest, TheNumberRollsToEachNewTotalAndTheCounterFitsIt) {
    StartApp();
    // Five seconds outlast the 3.8 s this test steps through, so the counter does not leave while
    // its number rolls.
    Show(5);
    app().Advance(0.6);
    const float narrow = Width();
    DataManager::UserInventory()->SetCoinsValue(1234567);
    app().Advance(0.3);
    EXPECT_NE(Value(), "1 234 567") << "on its way";
    app().Advance(1.2);
    EXPECT_EQ(Value(), "1 234 567");
    EXPECT_GT(Width(), narrow) << "the counter grows with its number";
    // A change during a roll: the label ends on the latest total, not on a stale one.
    DataManager::UserInventory()->ModifyCoinsValue(-567, true);
    app().Advance(0.2);
    // Comes 0.2 s into the roll towards 1 234 000, so the roll must turn to 1 233 000.
    DataManager::UserInventory()->ModifyCoinsValue(-1000, true);
    app().Advance(1.5);
    EXPECT_EQ(Value(), "1 233 000");
}

}  // namespace
}  // namespace gridlark

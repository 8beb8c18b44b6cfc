/*
 * Checks the canvas that lies over the whole game: blocking touches, items that fly to an icon,
 * and short notices that rise and fade. Blocks are judged by real taps on a button under the
 * canvas as well as by the canvas's own flag. Time passes only when a test advances the app, so
 * the moments named in the tests can be worked out exactly to within a frame. Sounds go to a
 * silent backend whose record of played clips tells when a coin has arrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/FadeUpTextManager.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

// The button is a child of the canvas, so a block on the canvas has to stop its taps. The
// subscription counts the clicks that get through.
class MasterCanvasManagerTest : public ::testing::Test {
  protected:
    MasterCanvasManagerTest() {
        master = BuildMasterCanvas();
        button = ui::CreateButton(master->gameObject(), "Button", "Go", Color::White(), Color::Black());
        ui::Place(button->gameObject(), {0.5f, 0.5f}, {0, 300}, {400, 160});
        clicks = button->onClick.Subscribe([this] { ++clicked; });
        app.RunFrames(1);
    }
    // Whether a tap on the button gets through.
    bool Tap() {
        const int before = clicked;
        app.Click(button->gameObject());
        return clicked > before;
    }

    // Declared first and so destroyed last: the click subscription is released while the app still
    // exists.
    testing::TestApp app;
    MasterCanvasManager* master = nullptr;
    Button* button = nullptr;
    Subscription clicks;
    int clicked = 0;
};

// An explicit block has no time limit, as the ten seconds show, and whoever calls with false ends
// it.
TEST_F(MasterCanvasManagerTest, AnExplicitBlockHoldsUntilSomeoneLiftsIt) {
    ASSERT_TRUE(Tap());
    master->BlockInteraction(true);
    EXPECT_FALSE(Tap());
    app.Advance(10);
    EXPECT_FALSE(Tap());
    master->BlockInteraction(false);  // from another flow: it unblocks all the same
    EXPECT_TRUE(Tap());
}

// The second call at 0.5 s moves the end from 1.0 s to 1.5 s, so the button is still blocked at
// 1.4 s and free at 1.55 s. If the first timer kept running, it would lift the block at 1.0 s.
TEST_F(MasterCanvasManagerTest, ATimedBlockRestartsWhenCalledAgain) {
    master->BlockInteractionByTime(1);
    app.Advance(0.5);
    master->BlockInteractionByTime(1);
    app.Advance(0.9);
    EXPECT_TRUE(master->IsInteractionBlocked()) << "1.4 s";
    EXPECT_FALSE(Tap());
    app.Advance(0.15);
    EXPECT_FALSE(master->IsInteractionBlocked()) << "1.55 s";
    EXPECT_TRUE(Tap());
}

// The timed block ends at 1.0 s and the explicit one starts at 0.5 s. The check at 1.2 s shows
// that the timer's end lifts only its own block.
TEST_F(MasterCanvasManagerTest, TheEndOfATimedBlockLeavesAnExplicitBlockInPlace) {
    master->BlockInteractionByTime(1);
    app.Advance(0.5);
    master->BlockInteraction(true);
    app.Advance(0.7);
    EXPECT_TRUE(master->IsInteractionBlocked());
    master->BlockInteraction(false);
    EXPECT_FALSE(master->IsInteractionBlocked());

    // An explicit unblock ends a timed block early; its end changes nothing then.
    master->BlockInteractionByTime(1);
    master->BlockInteraction(false);
    EXPECT_TRUE(Tap());
    app.Advance(1.1);
    EXPECT_FALSE(master->IsInteractionBlocked());
}

// The canvas goes while its timer has almost a second left. Time then runs past the moment when
// the block would have ended, and the static Instance must be cleared as well.
TEST_F(MasterCanvasManagerTest, DestroyingTheCanvasStopsItsTimedBlock) {
    master->BlockInteractionByTime(1);
    Destroy(master->gameObject());
    app.RunFrames(1);
    EXPECT_EQ(MasterCanvasManager::Instance, nullptr);
    app.Advance(1.2);  // the sanitizer build fails if the block's end reached the freed canvas
    SUCCEED();
}

class FlyingItemsTest : public MasterCanvasManagerTest {
  protected:
    FlyingItemsTest() {
        // The clip is registered before the audio manager is built on the mixer, and the record is
        // cleared afterwards so that nothing played during the setup counts as a clink.
        mixer->AddClip("sfx_coin_hit_ui", 0.1f);
        audio = BuildAudioManager(nullptr, mixer);
        mixer->ClearRecord();
    }
    // Items in flight are the active children of the layer. Inactive ones are skipped, so the list
    // is empty again once all have landed.
    std::vector<GameObject*> Flying() {
        std::vector<GameObject*> items;
        GameObject* layer = master->flyingItemsManager->gameObject();
        for (size_t i = 0; i < layer->childCount(); ++i) {
            if (layer->GetChild(i)->activeSelf()) items.push_back(layer->GetChild(i));
        }
        return items;
    }
    // Counts every clip played since the record was last cleared, whatever its name.
    size_t Clinks() const { return mixer->playedClips().size(); }

    std::shared_ptr<SilentAudioBackend> mixer = std::make_shared<SilentAudioBackend>();
    AudioManager* audio = nullptr;
};

// The amount is held between one and six items: 0 coins still send one, 10 send six, and 4 hints
// send four. Only coins make a sound, one for each item that arrives.
TEST_F(FlyingItemsTest, OneToSixItemsFlyAndCoinsClinkAsEachArrives) {
    struct Case {
        E_ItemType type;
        int amount;
        size_t items;
        size_t clinks;
    };
    for (const Case& c : {Case{E_ItemType::coins, 0, 1, 1}, Case{E_ItemType::coins, 10, 6, 6},
                          Case{E_ItemType::hint, 4, 4, 0}, Case{E_ItemType::magic_note, 2, 2, 0}}) {
        mixer->ClearRecord();
        master->ShowFlyingItems(c.type, c.amount, master->screenCenterRectTransform,
                                master->coinsIconRectTransform, 0.01f);
        size_t most = 0;
        // The peak over all frames is kept, because the number in flight at a given frame may be
        // lower while items still start or have already landed.
        for (int frame = 0; frame < 120; ++frame) {
            app.RunFrames(1);
            most = std::max(most, Flying().size());
        }
        EXPECT_EQ(most, c.items) << static_cast<int>(c.type) << " x" << c.amount;
        EXPECT_TRUE(Flying().empty());
        EXPECT_EQ(Clinks(), c.clinks) << static_cast<int>(c.type) << " x" << c.amount;
    }
}

// The target jumps by (300, -200) in mid-flight. An item that had fixed its goal at the start
// would miss by far more than the 40 units allowed.
TEST_F(FlyingItemsTest, ItemsReachATargetThatMovesWhileTheyFly) {
    RectTransform* target = master->profileIconRectTransform;
    master->ShowFlyingItems(E_ItemType::coins, 1, master->screenCenterRectTransform, target, 0.01f);
    app.Advance(0.4);  // in the flight phase
    target->SetAnchoredPosition(target->anchoredPosition() + Vector2{300, -200});
    Vector2 last;
    // The position is read before each frame, so when the clink ends the loop it dates from at
    // most one frame before the arrival.
    for (int frame = 0; frame < 60 && Clinks() == 0; ++frame) {
        if (!Flying().empty()) last = Flying().front()->rectTransform().position();
        app.RunFrames(1);
    }
    EXPECT_EQ(Clinks(), 1u);
    EXPECT_NEAR(last.x, target->position().x, 40);
    EXPECT_NEAR(last.y, target->position().y, 40);
}

// The second notice starts at 0.8 s and is gone 1.5 s after its own start. At 1.6 s overall the
// first one's end has passed, yet the text must still be fully visible.
TEST_F(MasterCanvasManagerTest, ASecondNoticeRestartsFromTheBottom) {
    FadeUpTextManager* notice = MasterCanvasManager::FadeUpText();
    ASSERT_NE(notice, nullptr);
    notice->ShowFadeUpText("No moves to undo");
    app.Advance(0.8);
    EXPECT_GT(notice->_textRectTransform->anchoredPosition().y, 20);
    notice->ShowFadeUpText("Still none");
    EXPECT_EQ(notice->_textRectTransform->anchoredPosition().y, 0);
    EXPECT_EQ(notice->_textLabel->text(), "Still none");
    app.Advance(0.8);  // the first notice's end has passed and hid nothing
    EXPECT_TRUE(notice->_textGroup->activeSelf());
    EXPECT_EQ(notice->_textCanvasGroup->alpha(), 1);
    app.Advance(0.7);
    EXPECT_FALSE(notice->_textGroup->activeSelf());
}

TEST_F(MasterCanvasManagerTest, TheNoticesPillFitsItsText) {
    FadeUpTextManager* notice = MasterCanvasManager::FadeUpText();
    ASSERT_NE(notice, nullptr);
    // Two frames pass before measuring, since the pill is fitted to the text only after the text
    // has been laid out.
    auto widthFor = [&](const std::string& text) {
        notice->ShowFadeUpText(text);
        app.RunFrames(2);
        return notice->_textRectTransform->sizeDelta().x;
    };
    const float shortWidth = widthFor("None");
    const float longWidth = widthFor("There is nothing to undo yet");
    EXPECT_GT(longWidth, shortWidth + 200);
    EXPECT_NEAR(longWidth, notice->_textLabel->renderedSize().x + 96, 0.5f) << "the text plus its margins";
    EXPECT_EQ(notice->_textRectTransform->sizeDelta().y, 96) << "one line high";
}

}  // namespace
}  // namespace gridlark

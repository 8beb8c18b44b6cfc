// The object pool as the shipped game uses it: the master canvas's flying reward icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/GameScreenFixture.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Pool.h"
#include "platform/core/RectTransform.h"

namespace gridlark {
namespace {

using platform::GameObject;
using platform::Vector2;

class PoolTest : public testing::GameScreenFixture {
  protected:
    // Goes through the master canvas singleton without a null check, so call it only once the
    // dashboard is up.
    static Pool* FlyingPool() { return MasterCanvasManager::Instance->flyingItemsManager->flyingItemsPool; }
    // The dashboard, its pool filled.
    void StartAppAndFillThePool() {
        // The pool gains one copy a frame, so six more frames after the start are enough for its
        // six copies.
        StartApp();
        app().RunFrames(6);
        ASSERT_EQ(FlyingPool()->objects.size(), 6u);
    }
    // Counts how often the coin-hit clip has played, which the flight test takes as the sign that
    // a coin landed.
    size_t Clinks() {
        const std::vector<std::string> clips = audio().playedClips();
        return static_cast<size_t>(std::count(clips.begin(), clips.end(), "sfx_coin_hit_ui"));
    }
};

TEST_F(PoolTest, TheFlyingItemsAreMadeOnePerFrameAndARequestBeforeThenIsServedAtOnce) {
    // Starts from the init scene and steps by hand instead of calling StartApp(), so that the pool
    // can be caught while it holds one copy.
    app().engine().scenes().LoadScene("Scene_Init");
    std::vector<size_t> sizes;
    bool asked = false;
    // Frames before the dashboard add no sample. The loop ends at 20 samples, well over the six
    // needed, or gives up after 600 frames.
    for (int frame = 0; frame < 600 && sizes.size() < 20; ++frame) {
        app().RunFrames(1);
        // The master canvas is built with the dashboard.
        Pool* pool = Scene() == "Scene_Dashboard" ? FlyingPool() : nullptr;
        if (!pool) continue;
        // The size must be exactly 1 here: the first request then takes the only free copy, and
        // the second finds none and has to make one.
        if (!asked && pool->objects.size() == 1) {
            // Two requests while the copies are still being made: the one free copy, then one made at once.
            pool->GetObject(true)->SetActive(true);
            EXPECT_EQ(pool->objects.size(), 1u);
            pool->GetObject(true)->SetActive(true);
            EXPECT_EQ(pool->objects.size(), 2u);
            asked = true;
        }
        // The copy made on request is taken off again, so a size of 2 right after the requests is
        // noted as 1, and the final 7 as 6.
        sizes.push_back(pool->objects.size() - (asked ? 1 : 0));  // the pool's own copies
    }
    ASSERT_TRUE(asked);
    // Looks for the first neighbouring pair that grows by more than one: 1, 2, 2, 3 passes, while
    // 1, 3 would be found.
    const auto grew = std::adjacent_find(
        sizes.begin(), sizes.end(), [](size_t p_before, size_t p_after) { return p_after > p_before + 1; });
    EXPECT_EQ(grew, sizes.end()) << "never two new copies in one frame";
    EXPECT_EQ(sizes.back(), 6u) << "six copies of its own";
    EXPECT_EQ(FlyingPool()->objects.size(), 7u) << "and the one made on request";
    EXPECT_EQ(FlyingPool()->ActiveObjects().size(), 2u);
    // The copy made on request must hang under the pool's object just like the pool's own copies.
    for (const Pool::Entry& entry : FlyingPool()->objects)
        EXPECT_EQ(entry.object->parent(), FlyingPool()->gameObject());
}

TEST_F(PoolTest, TheLaterFreeObjectIsHandedOutAndAHeldOneNeverAgain) {
    StartAppAndFillThePool();
    Pool* pool = FlyingPool();
    ASSERT_EQ(pool->FreeCount(), 6u);
    std::vector<GameObject*> taken;
    // The first six requests use up the free objects from the back of the list, and the last two
    // add a copy each: 6 + 2 = 8.
    for (int i = 0; i < 8; ++i) {
        taken.push_back(pool->GetObject(true));
        taken.back()->SetActive(true);
    }
    EXPECT_EQ(taken[0], pool->objects[5].object) << "the last free one first";
    EXPECT_EQ(taken[1], pool->objects[4].object);
    EXPECT_EQ(pool->objects.size(), 8u) << "held objects are not handed out again: one new copy a request";
    // std::unique only drops equal neighbours, hence the sort. It loses the order of the requests,
    // so the index checks come first.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end());

    // An object destroyed elsewhere is skipped, never handed out.
    GameObject* gone = pool->objects[0].object;
    // From here on the pointer serves only as an address to compare with and must not be
    // dereferenced.
    platform::Destroy(gone);
    app().RunFrames(1);
    // Eight were active and one was destroyed. The seven left are also the ones that DisableAll()
    // frees.
    EXPECT_EQ(pool->ActiveObjects().size(), 7u);
    pool->DisableAll();
    EXPECT_TRUE(pool->ActiveObjects().empty());
    EXPECT_EQ(pool->FreeCount(), 7u);
    EXPECT_NE(pool->GetObject(true), gone);
}

TEST_F(PoolTest, AFlightCutShortLeavesItsItemCleanForTheNextOne) {
    StartAppAndFillThePool();
    MasterCanvasManager* master = MasterCanvasManager::Instance;
    master->ShowFlyingItems(E_ItemType::coins, 1, master->screenCenterRectTransform,
                            master->coinsIconRectTransform, 0.01f);
    // A quarter of a second in, the coin is still on its way, so there is an item to cut short.
    app().Advance(0.25);
    ASSERT_EQ(FlyingPool()->ActiveObjects().size(), 1u);
    GameObject* item = FlyingPool()->ActiveObjects()[0];
    FlyingPool()->DisableAll();
    // A full second is long enough for a flight to land, as the second flight below shows, so a
    // late landing would be heard.
    app().Advance(1);
    EXPECT_EQ(Clinks(), 0u) << "a cut flight never lands";
    EXPECT_FALSE(item->activeSelf());

    // The same item flies again, from the new start and at full size.
    master->ShowFlyingItems(E_ItemType::coins, 1, master->profileIconRectTransform,
                            master->coinsIconRectTransform, 0.01f);
    app().RunFrames(2);
    // The same object in a pool of still six shows that the cut flight gave its item back.
    ASSERT_EQ(FlyingPool()->ActiveObjects(), std::vector<GameObject*>{item});
    EXPECT_EQ(FlyingPool()->objects.size(), 6u);
    // The flight starts at scale 1.5 and ends at 1, so a scale left over from the cut flight would
    // fail here.
    EXPECT_FLOAT_EQ(item->rectTransform().localScale().x, 1.5f);
    // Two frames have already passed, so the distance gets some room instead of an exact match.
    const Vector2 start = master->profileIconRectTransform->position(), at = item->rectTransform().position();
    EXPECT_LT(std::hypot(at.x - start.x, at.y - start.y), 200) << "near the new start";
    app().Advance(1);
    EXPECT_EQ(Clinks(), 1u);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FLOAT_EQ(item->rectTransform().localScale().x, 1);
}

}  // namespace
}  // namespace gridlark

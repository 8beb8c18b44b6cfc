/*
 * Exercises the foundation helpers for lists, two-level dictionaries, serializable lists and enum
 * descriptions on small values with known results. The tests share no fixture, and the one piece
 * of state they have in common is the global random generator, which the shuffle test seeds itself
 * before it draws. The enum and its description table at the top serve the last test, which looks
 * up texts from values and values from texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "foundation/EnumExtensionMethods.h"
#include "foundation/ListExtensions.h"
#include "foundation/MultiKeyDictionary.h"
#include "foundation/SerializableList.h"
#include "platform/core/Random.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

enum class E_Wire : int32_t { normal = 0, daily_challenges = 1, unnamed = 2 };
// One value has two texts and another has none, so the lookups meet both cases. The order of the
// rows matters: GetDescription is expected to return the first text of normal.
template <>
struct EnumDescriptions<E_Wire> {
    static constexpr std::pair<E_Wire, std::string_view> table[] = {
        {E_Wire::normal, "normal"},
        {E_Wire::daily_challenges, "daily_challenges"},
        {E_Wire::normal, "second"}};
};

namespace {

TEST(ListExtensionsTest, ShuffleIsAPermutationDrawnFromTheEnd) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    platform::Random::Seed(7);
    auto a = list;
    ListExtensions::Shuffle(a);
    // Seeding again restarts the sequence. Without it the second shuffle would go on from where
    // the first stopped, and the two results would not be comparable.
    platform::Random::Seed(7);
    auto b = list;
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b) << "one shared, seedable generator";
    EXPECT_NE(a, list);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, list);
    // With one element or none there is nothing to swap, and the call must still return normally.
    std::vector<int> one = {4}, none;
    ListExtensions::Shuffle(one);
    ListExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{4});
}

struct Day {
    int value = 0;
    bool cloned = false;
    // The flag tells a copy made through Clone from a plain copy, which would keep it false.
    Day Clone() const { return Day{value, true}; }
};

TEST(ListExtensionsTest, CloneAppendsCopiesOrClones) {
    std::vector<int> target = {1, 2};
    ListExtensions::Clone(target, std::vector<int>{3, 4, 5});
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<Day> days;
    ListExtensions::Clone(days, std::vector<Day>{{1}, {2}});
    ASSERT_EQ(days.size(), 2u);
    EXPECT_TRUE(days[0].cloned && days[1].cloned);

    struct Node {
        int v;
        std::shared_ptr<Node> Clone() const { return std::make_shared<Node>(Node{v}); }
    };
    auto node = std::make_shared<Node>(Node{9});
    std::vector<std::shared_ptr<Node>> nodes;
    // A null element must stay null in its place; calling Clone through it would be undefined
    // behaviour.
    ListExtensions::Clone(nodes, std::vector<std::shared_ptr<Node>>{node, nullptr});
    EXPECT_NE(nodes[0], node);
    EXPECT_EQ(nodes[0]->v, 9);
    EXPECT_EQ(nodes[1], nullptr);
}

TEST(ListExtensionsTest, MultiKeyDictionaryAddsOnIndexingOnly) {
    MultiKeyDictionary<int, std::string, int> d;
    EXPECT_FALSE(d.ContainsKey(1, "a"));
    EXPECT_EQ(d.size(), 0u) << "ContainsKey adds nothing";
    // Indexing with the first key alone creates its inner dictionary, so size counts first keys
    // even while they hold no second key.
    d[1];
    EXPECT_EQ(d.size(), 1u);
    EXPECT_FALSE(d.ContainsKey(1, "a"));
    d[1]["a"] = 5;
    EXPECT_TRUE(d.ContainsKey(1, "a"));
}

TEST(ListExtensionsTest, SerializableListAndDescriptions) {
    SerializableList<int> list{{1, 2}};
    EXPECT_EQ(platform::DumpJson(platform::WriteFields(list)), R"({"list":[1,2]})");
    EXPECT_EQ(EnumExtensionMethods::GetDescription(E_Wire::normal), "normal") << "the first of several";
    EXPECT_EQ(EnumExtensionMethods::GetDescription(E_Wire::daily_challenges), "daily_challenges");
    EXPECT_EQ(EnumExtensionMethods::GetDescription(E_Wire::unnamed), "");
    EXPECT_EQ(EnumExtensionMethods::FromDescription<E_Wire>("daily_challenges"), E_Wire::daily_challenges);
    EXPECT_EQ(EnumExtensionMethods::FromDescription<E_Wire>("second"), E_Wire::normal) << "any of several";
    // Matching is exact: a capital, a trailing space and the name of a value without a text all
    // miss. A miss gives value 0, which callers cannot tell from a real match for normal.
    for (const char* unknown : {"Daily_challenges", "daily_challenges ", "unnamed", ""})
        EXPECT_EQ(EnumExtensionMethods::FromDescription<E_Wire>(unknown), E_Wire::normal) << "value 0";
}

}  // namespace
}  // namespace gridlark

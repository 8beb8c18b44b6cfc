#pragma once
// Shuffling and copying of lists. Shuffles draw from the engine's shared generator (seedable, so a
// test or a replay shuffles alike every time).
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace gridlark {

template <class T>
concept SelfCloning = requires(const T& t) {
    { t.Clone() } -> std::convertible_to<T>;
};
template <class T>
concept PointerToSelfCloning = requires(const T& t) {
    { t->Clone() } -> std::convertible_to<T>;
};

class ListExtensions {
  public:
    // Fisher-Yates from the end: while n > 1, draw k in [0, n), count n down, swap items n and k.
    template <class T>
    static void Shuffle(std::vector<T>& p_list) {
        size_t n = p_list.size();
        while (n > 1) {
            const auto k = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(p_list[n], p_list[k]);
        }
    }

    // Appends each source item, in order, to the target (which is not cleared): a clone of it when
    // the item can clone itself, else the item itself.
    template <class T>
    static void Clone(std::vector<T>& o_target, const std::vector<T>& p_source) {
        o_target.reserve(o_target.size() + p_source.size());
        for (const T& item : p_source) {
            if constexpr (SelfCloning<T>) {
                o_target.push_back(item.Clone());
            } else if constexpr (PointerToSelfCloning<T>) {
                o_target.push_back(item ? T(item->Clone()) : T());
            } else {
                o_target.push_back(item);
            }
        }
    }
};

}  // namespace gridlark

/*
 * Draws from one generator shared by all calls, seeded from random_device until Seed restarts its
 * sequence.
 */
#include "platform/core/Random.h"

#include <random>

namespace gridlark::platform {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int p_min, int p_max) {
    if (p_max <= p_min) return p_min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(p_min, p_max - 1)(Generator());
}

float Random::Range(float p_min, float p_max) {
    if (p_max <= p_min) return p_min;
    // Closed range: draw in [0, 1] inclusive by scaling a 24-bit integer.
    const uint64_t bits = Generator()() >> 40;
    // The integer runs from 0 to 16777215, which a float holds exactly, so the quotient can be
    // exactly 1.
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return p_min + (p_max - p_min) * unit;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace gridlark::platform

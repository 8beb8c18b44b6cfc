#pragma once
// The engine's shared random generator. Seedable so tests and replays are repeatable.
#include <cstdint>

namespace gridlark::platform {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Uniform integer in [p_min, p_max); p_min when the range is empty.
    static int Range(int p_min, int p_max);
    // Uniform float in [p_min, p_max].
    static float Range(float p_min, float p_max);
    // Uniform float in [0, 1].
    static float Value();
};

}  // namespace gridlark::platform

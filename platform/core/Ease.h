#pragma once
// Easing curves of the tweens, by their usual names. Every curve maps 0 to 0 and 1 to 1; the Back
// curves overshoot in between.
#include <cstdint>
#include <string_view>

namespace gridlark::platform {

enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    InQuint,
    InExpo,
    OutExpo,
    OutCirc,
    InBack,
    OutBack,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1].
double Evaluate(Ease ease, double t);
std::string_view EaseName(Ease ease);

}  // namespace gridlark::platform

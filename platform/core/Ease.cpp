/*
 * Computes tween curves and their names. Evaluate pins both ends first, so the formulas only see
 * fractions strictly between 0 and 1, then picks the curve by its enum value. The bounce curve has
 * its own helper because it is pieced together from four parabolas.
 */
#include "platform/core/Ease.h"

#include <cmath>
#include <numbers>

namespace gridlark::platform {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // about 10% overshoot

double OutBounce(double t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1/d.
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Centres the arc on its lowest point. At either end t is 0.5/d from the centre, giving
        // 0.25 + 0.75 = 1, so it joins its neighbours without a jump; the later arcs work alike.
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
}  // namespace

double Evaluate(Ease ease, double t) {
    // The exponential curves need these exact ends: InExpo's formula gives about 0.001 at 0, not
    // 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Out curves are the In curves mirrored through u: OutQuad at 0.25 is 1 - 0.75 * 0.75 =
    // 0.4375.
    const double u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::OutQuart:
            return 1 - u * u * u * u;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            return std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::OutCirc:
            return std::sqrt(1 - u * u);
        case Ease::InBack:
            // Dips below 0 early on, to about -0.088 at t = 0.5.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 - (kBack + 1) * u * u * u + kBack * u * u;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::OutBounce:
            return "OutBounce";
    }
    return "?";
}

}  // namespace gridlark::platform

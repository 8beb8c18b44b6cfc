#pragma once
// Tweens of a value reached through a getter and a setter: a plain move to an end value, a punch (an
// oscillating offset that dies down and returns to the start) and a shake (random offsets that die
// down). A value type T needs LerpValue(T, T, float) (given here for float, Color and Vector2); punch
// and shake also need T + T and T * float.
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

template <class T>
class ValueTween final : public TweenCore {
  public:
    ValueTween(Getter<T> getter, Setter<T> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

  protected:
    void Capture() override { _start = _getter(); }
    // The ends are shown exactly: interpolation at 1 can miss the end value by a rounding step.
    void Apply(double eased, int) override {
        _setter(eased == 1 ? _end : eased == 0 ? _start : LerpValue(_start, _end, static_cast<float>(eased)));
    }

  private:
    Getter<T> _getter;
    Setter<T> _setter;
    T _start{};
    T _end;
};

// Offset of a punch at fraction t: `vibrato` swings, shrinking to nothing at the end; elasticity 0
// keeps every swing on the punch's side, 1 swings as far back as forward.
inline float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
    if (swing < 0) swing *= elasticity;
    return swing * (1 - t);
}

template <class T>
class PunchTween final : public TweenCore {
  public:
    PunchTween(Getter<T> getter, Setter<T> setter, T punch, int vibrato, float elasticity)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _punch(punch),
          _vibrato(vibrato),
          _elasticity(elasticity) {}

  protected:
    void Capture() override { _start = _getter(); }
    void Apply(double eased, int) override {
        _setter(_start + _punch * PunchCurve(static_cast<float>(eased), _vibrato, _elasticity));
    }

  private:
    Getter<T> _getter;
    Setter<T> _setter;
    T _start{};
    T _punch;
    int _vibrato;
    float _elasticity;
};

inline float RandomOffset(float strength) { return Random::Range(-strength, strength); }
inline Vector2 RandomOffset(Vector2 strength) {
    return {Random::Range(-strength.x, strength.x), Random::Range(-strength.y, strength.y)};
}

// `vibrato` random points, each a little closer than the last, then back to the start.
template <class T>
class ShakeTween final : public TweenCore {
  public:
    ShakeTween(Getter<T> getter, Setter<T> setter, T strength, int vibrato)
        : _getter(std::move(getter)), _setter(std::move(setter)) {
        const int points = std::max(1, vibrato);
        _offsets.push_back(T{});
        for (int i = 1; i < points; ++i) {
            _offsets.push_back(RandomOffset(strength * (1 - static_cast<float>(i) / points)));
        }
        _offsets.push_back(T{});
    }

  protected:
    void Capture() override { _start = _getter(); }
    void Apply(double eased, int) override {
        const float at =
            std::clamp(static_cast<float>(eased), 0.0f, 1.0f) * static_cast<float>(_offsets.size() - 1);
        const size_t i = std::min(static_cast<size_t>(at), _offsets.size() - 2);
        _setter(_start + LerpValue(_offsets[i], _offsets[i + 1], at - static_cast<float>(i)));
    }

  private:
    Getter<T> _getter;
    Setter<T> _setter;
    T _start{};
    std::vector<T> _offsets;
};

}  // namespace gridlark::platform

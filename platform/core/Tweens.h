#pragma once
// The tween engine of one Engine run: creates tweens and sequences, advances them once per frame
// (after the routines, before LateUpdate) and kills them by id or by target.
//
//   auto& tweens = Tweens::Current();
//   tweens.To<float>([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.3f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).SetTarget(this).OnComplete([this] { ... });
//   tweens.Sequence().Append(fadeIn).Insert(4, moveUp).InsertCallback(4.5, hide).Pause();
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/TweenHandle.h"
#include "platform/core/TweenValue.h"

namespace gridlark::platform {

class Tweens {
  public:
    Tweens() = default;
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& Current();

    // From the value the getter gives when the tween starts (after its delay) to `end`.
    template <class T>
    TweenHandle To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                   double duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), duration);
    }
    // An offset that swings `vibrato` times around the start, dies down and ends at the start.
    template <class T>
    TweenHandle Punch(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T punch,
                      double duration, int vibrato = 10, float elasticity = 1) {
        return Add(
            std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), punch, vibrato, elasticity),
            duration);
    }
    template <class T>
    TweenHandle Shake(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                      T strength, double duration, int vibrato = 10) {
        return Add(std::make_shared<ShakeTween<T>>(std::move(getter), std::move(setter), strength, vibrato),
                   duration);
    }
    // An empty sequence, playing (call Pause() to build it paused).
    SequenceHandle Sequence();
    // Any tween type made elsewhere.
    TweenHandle Add(std::shared_ptr<TweenCore> tween, double duration);

    // Kills the running tweens and sequences with this id, completing them first when asked.
    void Kill(std::string_view id, bool complete = false);
    void KillTarget(const Object* target, bool complete = false);
    void KillAll();
    bool IsTweening(std::string_view id) const;
    size_t ActiveCount() const;
    // Whether a tween or sequence plays (it needs the frames that follow).
    bool AnyPlaying() const;

    // Advances every playing tween; called by Engine::Frame.
    void Tick(float deltaTime, float unscaledDeltaTime);

  private:
    template <class Match>
    void KillWhere(Match&& match, bool complete);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    int _depth = 0;  // inside Tick or a kill: callbacks may add or kill tweens, the list stays put
};

}  // namespace gridlark::platform

#pragma once
// Handles to tweens and sequences. A handle does not keep its tween alive: once the tween is killed or
// has completed and been auto-killed, the handle's calls do nothing and IsActive() is false. Setters
// chain: tweens.To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(...).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/TweenSequence.h"

namespace gridlark::platform {

template <class Self>
class TweenControls {
  public:
    Self& SetEase(Ease ease) {
        return Set([&](TweenCore& c) { c.ease = ease; });
    }
    Self& SetDelay(double seconds) {
        return Set([&](TweenCore& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    // loops: how many times it plays (-1 for ever); Yoyo plays every second loop backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    Self& SetId(std::string id) {
        return Set([&](TweenCore& c) { c.id = std::move(id); });
    }
    // Runs on unscaled (real) time, ignoring the time scale.
    Self& SetUnscaled(bool unscaled = true) {
        return Set([&](TweenCore& c) { c.unscaled = unscaled; });
    }
    // The tween dies when this object is freed (and Tweens::KillTarget finds it).
    Self& SetTarget(const Object* target) {
        return Set([&](TweenCore& c) {
            c.target = target;
            c.targetLife = target ? target->Lifetime() : LifeToken{};
        });
    }
    // With auto-kill off a completed tween stays, to be rewound or restarted; kill it when done.
    Self& SetAutoKill(bool autoKill) {
        return Set([&](TweenCore& c) { c.autoKill = autoKill; });
    }
    Self& OnStart(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self& OnComplete(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onComplete = std::move(f); });
    }

    Self& Play() {
        return Set([](TweenCore& c) { c.playing = true; });
    }
    Self& Pause() {
        return Set([](TweenCore& c) { c.playing = false; });
    }
    // Back to the start values, paused.
    Self& Rewind() {
        return Set([](TweenCore& c) {
            c.RewindValues();
            c.playing = false;
        });
    }
    // From the beginning (delay included), playing.
    Self& Restart() {
        return Set([](TweenCore& c) {
            c.RewindValues();
            c.playing = true;
        });
    }
    // Jumps to the end and fires the callbacks that have not fired; then kills it unless auto-kill is off.
    void Complete() {
        Set([](TweenCore& c) {
            c.Complete();
            if (c.autoKill) c.killed = true;
        });
    }
    void Kill(bool complete = false) {
        Set([&](TweenCore& c) {
            if (complete) c.Complete();
            c.killed = true;
        });
    }

    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const {
        auto c = Live();
        return c && c->playing && !c->completed;
    }
    bool IsComplete() const {
        auto c = Live();
        return c && c->completed;
    }
    double Elapsed() const {
        auto c = Live();
        return c ? c->elapsed : 0;
    }
    double Duration() const {
        auto c = Live();
        return c ? c->FullDuration() : 0;
    }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    std::shared_ptr<TweenCore> Live() const {
        auto c = _core.lock();
        return c && !c->killed ? c : nullptr;
    }
    template <class F>
    Self& Set(F&& f) {
        if (auto c = Live()) f(*c);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenCore> _core;
};

class TweenHandle : public TweenControls<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
    std::shared_ptr<TweenCore> core() const { return Live(); }
};

class SequenceHandle : public TweenControls<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceCore> core) : TweenControls(std::move(core)) {}

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween) {
        return Edit([&](SequenceCore& s) { s.Append(tween.core()); });
    }
    // At the start of the item placed last.
    SequenceHandle& Join(const TweenHandle& tween) {
        return Edit([&](SequenceCore& s) { s.Join(tween.core()); });
    }
    SequenceHandle& Insert(double at, const TweenHandle& tween) {
        return Edit([&](SequenceCore& s) { s.Insert(at, tween.core()); });
    }
    SequenceHandle& AppendInterval(double seconds) {
        return Edit([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& InsertCallback(double at, std::function<void()> f) {
        return Edit([&](SequenceCore& s) { s.InsertCallback(at, std::move(f)); });
    }
    SequenceHandle& AppendCallback(std::function<void()> f) {
        return Edit([&](SequenceCore& s) { s.AppendCallback(std::move(f)); });
    }

    // A sequence can be placed in another sequence.
    operator TweenHandle() const { return TweenHandle(_core); }

  private:
    template <class F>
    SequenceHandle& Edit(F&& f) {
        if (auto c = Live()) f(static_cast<SequenceCore&>(*c));
        return *this;
    }
};

}  // namespace gridlark::platform

#pragma once
// The timeline of one tween: delay, loops, ease, callbacks, a string id and a target whose freeing
// kills it. Subclasses say what a point of the timeline looks like (a value, a punch, a sequence).
// Game code holds tweens through TweenHandle (TweenHandle.h) and creates them through Tweens.
#include <functional>
#include <string>

#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace gridlark::platform {

enum class LoopType { Restart, Yoyo };

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    double duration = 0;
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    std::string id;
    const Object* target = nullptr;
    LifeToken targetLife;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    bool playing = true;
    bool started = false;  // the delay is over: the start value is captured and OnStart ran
    bool completed = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, which drives it
    double elapsed = 0;   // time since it began, delay included

    bool IsEndless() const { return loops < 0; }
    double FullDuration() const;
    bool TargetGone() const { return target && targetLife.expired(); }
    // Shows the tween at `time` since it began (delay included); `toEnd` forces the final state.
    void Goto(double time, bool toEnd = false);
    // Jumps to the end (the end of the current loop when endless), firing what has not fired yet.
    void Complete();
    // Shows its start again (when it has started) and forgets its completion.
    virtual void RewindValues();

  protected:
    // Reads the start value; called once, when the delay is over.
    virtual void Capture() {}
    // Shows the eased fraction of the loop numbered `loop`.
    virtual void Apply(double eased, int loop) = 0;
};

}  // namespace gridlark::platform

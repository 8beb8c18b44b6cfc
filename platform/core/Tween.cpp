/*
 * Turns a time on a tween's timeline into a loop number and an eased fraction, and hands both to
 * the subclass's Apply. Goto does this for Complete too, capturing the start value first, once the
 * delay is over.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <limits>

namespace gridlark::platform {

double TweenCore::FullDuration() const {
    if (IsEndless()) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

void TweenCore::Goto(double time, bool toEnd) {
    if (killed) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    elapsed = time;
    if (!toEnd && time < delay) return;
    if (!started) {
        started = true;
        Capture();
        if (onStart) onStart();
        if (killed) return;
    }
    const double t = std::max(0.0, time - delay);
    bool end = toEnd;
    int loop = 0;
    double fraction = 1;
    if (duration <= 0) {
        end = true;
        loop = IsEndless() ? 0 : loops - 1;
    } else {
        const double whole = t / duration;
        loop = whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() - 1
                                                        : static_cast<int>(whole);
        if (!IsEndless() && loop >= loops) end = true;
        // The end belongs to the last loop: with duration 2 and 3 loops, time 6 gives loop 3,
        // which becomes loop 2 at fraction 1.
        if (end) {
            if (!IsEndless()) loop = loops - 1;
        } else {
            fraction = whole - loop;
        }
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    if (!end) completed = false;  // a sequence played backwards runs its tweens again
    Apply(Evaluate(ease, fraction), loop);
    if (killed) return;
    if (onUpdate) onUpdate();
    if (end && !completed) {
        // Set before the callback, so that a Complete() made from inside it does not fire it
        // again.
        completed = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::Complete() {
    if (killed) return;
    Goto(IsEndless() ? std::max(elapsed, delay) : FullDuration(), true);
}

void TweenCore::RewindValues() {
    // started stays set, so a replay keeps the captured start value and does not call onStart
    // again.
    if (started && !killed && !TargetGone()) Apply(Evaluate(ease, 0), 0);
    completed = false;
    elapsed = 0;
}

}  // namespace gridlark::platform

/*
 * Places tweens and callbacks on one timeline, extending duration as needed, and shows them at a
 * given moment. TweenCore::Goto calls Apply, which turns the eased fraction into a time, and
 * Render then drives the items in the order they were placed.
 */
#include "platform/core/TweenSequence.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace gridlark::platform {

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) { Place(duration, std::move(tween)); }
void SequenceCore::Join(std::shared_ptr<TweenCore> tween) { Place(_lastAt, std::move(tween)); }
void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    Place(std::max(0.0, at), std::move(tween));
}

void SequenceCore::AppendInterval(double seconds) {
    // A Join after this starts with the gap, not after it.
    _lastAt = duration;
    duration += std::max(0.0, seconds);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    _items.push_back({at, nullptr, std::move(callback)});
    _lastAt = at;
    duration = std::max(duration, at);
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this || tween->nested || tween->killed) {
        Log::Error("[Tweens] A tween can join one sequence once, while it is alive");
        return;
    }
    if (tween->IsEndless()) {
        Log::Warning("[Tweens] An endless tween inside a sequence plays one loop");
        // Must precede the FullDuration call below, which would otherwise return infinity and make
        // the sequence's duration infinite.
        tween->loops = 1;
    }
    tween->nested = true;
    _lastAt = at;
    duration = std::max(duration, at + tween->FullDuration());
    _items.push_back({at, std::move(tween), nullptr});
}

void SequenceCore::Apply(double eased, int loop) {
    const double time = std::clamp(eased, 0.0, 1.0) * duration;
    if (loop != _pass) {
        // Finish the pass the previous frame was in, so that its last tweens and callbacks are not skipped.
        const bool wasForward = loopType == LoopType::Restart || _pass % 2 == 0;
        // With duration 2, a step from 1.9 to 0.1 of the next Restart pass renders 2, rewinds,
        // then renders 0.1.
        Render(wasForward ? duration : 0);
        if (killed) return;
        if (loopType == LoopType::Restart) RewindItems();
        _pass = loop;
    }
    Render(time);
}

void SequenceCore::Render(double time) {
    for (size_t i = 0; i < _items.size() && !killed; ++i) {
        Item& item = _items[i];
        if (!item.tween) {
            if (time < item.at) {
                item.fired = false;
            } else if (!item.fired) {
                item.fired = true;
                if (item.callback) item.callback();
            }
            continue;
        }
        TweenCore& tween = *item.tween;
        const double local = time - item.at;
        if (local >= 0) {
            // A completed tween is left alone until time moves back inside it, so it does not keep
            // writing its end value over other changes.
            if (!tween.completed || local < tween.FullDuration()) tween.Goto(local);
        } else if (tween.started && (tween.completed || tween.elapsed > 0)) {
            tween.RewindValues();
        }
    }
}

void SequenceCore::RewindItems() {
    // Last placed goes first: after A moved a value from 0 to 5 and B on to 9, B restores 5 and
    // then A restores 0.
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        item.fired = false;
        if (item.tween) item.tween->RewindValues();
    }
}

void SequenceCore::RewindValues() {
    RewindItems();
    // Otherwise the next Apply for loop 0 could look like a loop change and finish a pass that was
    // already rewound.
    _pass = 0;
    completed = false;
    elapsed = 0;
}

}  // namespace gridlark::platform

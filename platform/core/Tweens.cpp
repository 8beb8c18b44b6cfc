/*
 * Owns the running tweens and sequences, moves them on each Tick and marks them killed by id, by
 * target or all at once. A kill only sets a flag; Compact erases flagged entries once no Tick or
 * kill is still on the stack, so a callback can add or kill while a loop walks the list. Entries
 * marked nested are passed over here and leave the list at the next Compact.
 */
#include "platform/core/Tweens.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace gridlark::platform {

Tweens::~Tweens() = default;

Tweens& Tweens::Current() { return Engine::Current().tweens(); }

SequenceHandle Tweens::Sequence() {
    auto sequence = std::make_shared<SequenceCore>();
    _tweens.push_back(sequence);
    return SequenceHandle(sequence);
}

TweenHandle Tweens::Add(std::shared_ptr<TweenCore> tween, double duration) {
    // Negative and NaN durations both become 0.
    tween->duration = std::max(0.0, duration);
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

template <class Match>
void Tweens::KillWhere(Match&& match, bool complete) {
    ++_depth;
    // Fixed before the loop, so a tween that a completion callback adds is not killed by this
    // pass. The loop goes by index because such an addition may reallocate the vector.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *_tweens[i];
        if (tween.killed || tween.nested || !match(tween)) continue;
        if (complete) tween.Complete();
        tween.killed = true;
    }
    --_depth;
    Compact();
}

void Tweens::Kill(std::string_view id, bool complete) {
    KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

void Tweens::KillTarget(const Object* target, bool complete) {
    // Without this check a null target would match the tweens that have no target.
    if (!target) return;
    KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

void Tweens::KillAll() {
    KillWhere([](const TweenCore&) { return true; }, false);
}

bool Tweens::IsTweening(std::string_view id) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [id](auto& t) { return !t->killed && !t->nested && t->id == id && !t->TargetGone(); });
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->killed && !t->nested; }));
}

bool Tweens::AnyPlaying() const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [](auto& t) { return !t->killed && !t->nested && t->playing && !t->completed; });
}

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
    ++_depth;
    const size_t count = _tweens.size();  // tweens made during this pass start moving next frame
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *_tweens[i];
        if (tween.killed || tween.nested) continue;
        // Tested before the playing flag and before Goto: paused tweens of a lost target go too,
        // and none is advanced.
        if (tween.TargetGone()) {
            tween.killed = true;
            continue;
        }
        if (!tween.playing || tween.completed) continue;
        tween.Goto(tween.elapsed + (tween.unscaled ? unscaledDeltaTime : deltaTime));
        // With autoKill off, a completed tween stays listed and is skipped above.
        if (tween.completed && tween.autoKill) tween.killed = true;
    }
    --_depth;
    Compact();
}

void Tweens::Compact() {
    if (_depth > 0) return;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

}  // namespace gridlark::platform

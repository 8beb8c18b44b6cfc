/*
 * Runs coroutines as tasks, one step at a time: Prepare wraps a routine in a task, Run resumes its
 * innermost frame, and the step lasts until the routine waits, which stores the wait through
 * SetWait, or ends. Tick and TickEndOfFrame later resume the tasks whose wait is due. Frames are
 * freed only while their task is not running, so a kill from inside a step just sets _killed and
 * Run frees them once the step returns. Freed tasks stay in _tasks until Compact, which waits for
 * the ticks to finish because they walk the list by index.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gridlark::platform {
namespace {
// Frame times are sums of float deltas; a wait of exactly n frames must not slip to n + 1.
constexpr double kTimeSlack = 1e-6;

const GameObject* ActiveObjectOf(const Object* owner) {
    if (auto* component = dynamic_cast<const Component*>(owner)) return component->gameObject();
    return dynamic_cast<const GameObject*>(owner);
}
}  // namespace

Scheduler::Scheduler(Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() { KillAll(); }

Scheduler& Scheduler::Current() { return Engine::Current().scheduler(); }

double Scheduler::Now(bool realtime) const { return realtime ? _clock.unscaledTime() : _clock.time(); }

std::weak_ptr<SchedulerTask> Scheduler::Start(const Object* p_owner, Routine routine, OwnerBinding binding) {
    std::shared_ptr<SchedulerTask> task = Prepare(p_owner, std::move(routine), binding);
    if (task) Run(*task);
    return task;
}

std::shared_ptr<SchedulerTask> Scheduler::Prepare(const Object* p_owner, Routine routine,
                                                  OwnerBinding binding) {
    if (!routine) return {};
    auto task = std::make_shared<SchedulerTask>();
    task->_scheduler = this;
    task->_owner = p_owner;
    if (p_owner) task->_ownerLife = p_owner->Lifetime();
    if (binding == OwnerBinding::WhileActive) {
        task->_activeObject = ActiveObjectOf(p_owner);
        // Returning before Release leaves the frame with routine, whose destructor frees it
        // unstarted.
        if (task->_activeObject && !task->_activeObject->activeInHierarchy()) return {};
        if (task->_activeObject) ++_whileActiveCount;
    }
    Routine::Handle handle = routine.Release();
    handle.promise().task = task.get();
    // _root owns the whole chain, since destroying it destroys the nested routines it awaits;
    // _leaf is the frame to resume.
    task->_root = handle;
    task->_leaf = handle;
    _tasks.push_back(task);
    return task;
}

void Scheduler::CallDelayed(const Object* p_owner, double seconds, std::function<void()> action,
                            bool realtime) {
    Start(p_owner, Delayed(seconds, std::move(action), realtime));
}

Routine Scheduler::Delayed(double seconds, std::function<void()> action, bool realtime) {
    co_await (realtime ? Wait::SecondsRealtime(seconds) : Wait::Seconds(seconds));
    action();
}

Routine Scheduler::Repeating(double delay, double interval, std::function<void()> action, bool realtime,
                             std::function<bool()> wanted) {
    const Scheduler& scheduler = Current();
    // Beats are counted from the schedule, not from the wake-up, so lateness does not add up: with
    // an interval of 1, a beat due at 1 and run at 1.02 is followed by a wait of 0.98.
    double next = scheduler.Now(realtime) + delay;
    for (;;) {
        const double wait = next - scheduler.Now(realtime);
        WaitRequest beat = realtime ? Wait::SecondsRealtime(wait) : Wait::Seconds(wait);
        beat.wanted = wanted;
        co_await std::move(beat);
        const double late = scheduler.Now(realtime) - next;
        // With interval 2, a beat due at 10 and a wake-up at 15.5, late is 5.5: next moves by
        // floor(2.75) * 2 to 14, then to 16, and the action is skipped. Without wanted, missed
        // beats are made up, one per frame.
        if (wanted && interval > 0 && late >= interval) {
            // The loop slept through beats nobody wanted: they are dropped, and the next one is on the beat.
            next += std::floor(late / interval) * interval;
        } else {
            action();
        }
        next += interval;
    }
}

void Scheduler::Run(SchedulerTask& task) {
    task._wait = {};
    task._running = true;
    task._leaf.resume();
    task._running = false;
    if (task._killed || task._finished) FreeFrames(task);
}

void Scheduler::FreeFrames(SchedulerTask& task) {
    // A null _root marks a freed task: it makes a second call return here and tells Compact what
    // to remove.
    if (!task._root) return;
    if (!task._finished) task._killed = true;
    if (task._activeObject) --_whileActiveCount;
    task._activeObject = nullptr;
    task._wait = {};
    task._leaf = {};
    _dead = true;
    _endedSinceTick = true;
    // Destructors of the frames' locals may start or kill other routines; this task is already done.
    std::exchange(task._root, {}).destroy();
}

void Scheduler::Kill(SchedulerTask& task) {
    if (!task.IsRunning()) return;
    task._killed = true;
    // A task inside its own step still needs its frames; the mark is enough, as Run or Tick frees
    // them when control comes back.
    if (!task._running) FreeFrames(task);
}

void Scheduler::Pause(SchedulerTask& task) {
    if (!task.IsRunning() || task._paused) return;
    task._paused = true;
    task._pausedTime = _clock.time();
    task._pausedRealtime = _clock.unscaledTime();
    task._pausedFrame = _clock.frameCount();
}

void Scheduler::Resume(SchedulerTask& task) {
    if (!task.IsRunning() || !task._paused) return;
    task._paused = false;
    // A paused wait keeps what was left of it.
    switch (task._wait.kind) {
        case WaitKind::Seconds:
            // A target of 10, paused at 4 and resumed at 9, becomes 15: the 6 seconds left at the
            // pause are left again.
            task._waitTarget += _clock.time() - task._pausedTime;
            break;
        case WaitKind::SecondsRealtime:
            task._waitTarget += _clock.unscaledTime() - task._pausedRealtime;
            break;
        case WaitKind::Frames:
            task._waitTarget += static_cast<double>(_clock.frameCount() - task._pausedFrame);
            break;
        default:
            break;
    }
}

void Scheduler::KillAll() {
    for (size_t i = 0; i < _tasks.size(); ++i) Kill(*_tasks[i]);
    Compact();
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return t->IsRunning(); }));
}

void Scheduler::SetWait(SchedulerTask& task, WaitRequest&& wait) {
    task._waitFrame = _clock.frameCount();
    task._waitSerial = _endOfFrameSerial;
    switch (wait.kind) {
        case WaitKind::Seconds:
            task._waitTarget = _clock.time() + wait.amount;
            break;
        case WaitKind::SecondsRealtime:
            task._waitTarget = _clock.unscaledTime() + wait.amount;
            break;
        case WaitKind::Frames:
            // Frames(0) asked for in frame 100 gives 101, as this wait cannot end in its own
            // frame.
            task._waitTarget = static_cast<double>(_clock.frameCount()) + std::max(1.0, wait.amount);
            break;
        default:
            break;
    }
    task._wait = std::move(wait);
}

// Tells how many real seconds the loop may sleep: 0 when the next frame is needed, infinity when
// nothing here calls for one. Paused tasks and waits whose wanted says no do not count. Scaled
// waits are turned into real time: 3 seconds left at a time scale of 0.5 are 6.
double Scheduler::SecondsUntilDue() const {
    if (_endedSinceTick) return 0;  // a wait on the routine that ended sees it in the next frame
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& t : _tasks) {
        const SchedulerTask& task = *t;
        if (!task.IsRunning() || task._paused) continue;
        if (task._wait.wanted && !task._wait.wanted()) continue;
        switch (task._wait.kind) {
            case WaitKind::Seconds:
                // Scaled time stands still at a time scale of 0: only input can change that.
                if (_clock.timeScale() > 0)
                    soonest = std::min(soonest, (task._waitTarget - _clock.time()) / _clock.timeScale());
                break;
            case WaitKind::SecondsRealtime:
                soonest = std::min(soonest, task._waitTarget - _clock.unscaledTime());
                break;
            default:
                return 0;  // frames, end of frame and polled conditions need every frame
        }
    }
    return std::max(0.0, soonest);
}

// Testing the frame first keeps a zero or negative wait from ending in the frame it began, and
// keeps a predicate from being called there. End-of-frame waits are never due here; TickEndOfFrame
// handles them.
bool Scheduler::IsDue(const SchedulerTask& task) const {
    const int64_t frame = _clock.frameCount();
    switch (task._wait.kind) {
        case WaitKind::Seconds:
            return frame > task._waitFrame && _clock.time() + kTimeSlack >= task._waitTarget;
        case WaitKind::SecondsRealtime:
            return frame > task._waitFrame && _clock.unscaledTime() + kTimeSlack >= task._waitTarget;
        case WaitKind::Frames:
            return static_cast<double>(frame) >= task._waitTarget;
        case WaitKind::Until:
            return frame > task._waitFrame && task._wait.predicate();
        case WaitKind::While:
            return frame > task._waitFrame && !task._wait.predicate();
        default:
            return false;
    }
}

namespace {
// False when the owner was freed or its bound object left the active hierarchy.
bool OwnerHolds(const Object* owner, const LifeToken& life, const GameObject* active) {
    // Tested first, because the bound object may be gone along with its owner and must not be read
    // then.
    if (owner && life.expired()) return false;
    return !active || active->activeInHierarchy();
}
}  // namespace

void Scheduler::Tick() {
    _endedSinceTick = false;
    ++_tickDepth;
    const size_t count = _tasks.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        SchedulerTask& task = *_tasks[i];  // stays put while the vector grows; compaction waits
        if (!task.IsRunning() || task._running) continue;
        // Checked before the pause, so that a paused routine still ends with its owner.
        if (!OwnerHolds(task._owner, task._ownerLife, task._activeObject)) {
            Kill(task);
            continue;
        }
        if (task._paused || task._wait.kind == WaitKind::EndOfFrame) continue;
        task._running = true;  // a polled condition may kill its own routine: free it after the call
        const bool due = IsDue(task);
        task._running = false;
        if (task._killed) {
            FreeFrames(task);
        } else if (due) {
            Run(task);
        }
    }
    --_tickDepth;
    Compact();
}

void Scheduler::TickEndOfFrame() {
    ++_endOfFrameSerial;
    ++_tickDepth;
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        SchedulerTask& task = *_tasks[i];
        if (!task.IsRunning() || task._running || task._wait.kind != WaitKind::EndOfFrame) continue;
        if (!OwnerHolds(task._owner, task._ownerLife, task._activeObject)) {
            Kill(task);
            continue;
        }
        // A wait made before this pass holds, say, serial 7 when the pass raises the count to 8,
        // so it runs. One made during the pass holds 8 already and stays for the next, which stops
        // a loop of end-of-frame waits from running twice.
        if (!task._paused && task._waitSerial < _endOfFrameSerial) Run(task);
    }
    --_tickDepth;
    Compact();
}

void Scheduler::KillOwnedBy(std::vector<const Object*> owners) {
    if (_tasks.empty() || owners.empty()) return;
    std::sort(owners.begin(), owners.end());
    for (size_t i = 0; i < _tasks.size(); ++i) {
        SchedulerTask& task = *_tasks[i];
        if (task.IsRunning() && task._owner &&
            std::binary_search(owners.begin(), owners.end(), task._owner)) {
            // A routine that destroys its own owner is met here while running; Kill marks it and
            // its frames go after the step.
            Kill(task);
        }
    }
    Compact();
}

void Scheduler::KillDeactivated() {
    if (_whileActiveCount == 0) return;
    for (size_t i = 0; i < _tasks.size(); ++i) {
        SchedulerTask& task = *_tasks[i];
        // An expired life means _activeObject may be dangling, so such a task is left for a tick
        // to kill.
        if (task.IsRunning() && task._activeObject && !task._ownerLife.expired() &&
            !task._activeObject->activeInHierarchy()) {
            Kill(task);
        }
    }
    Compact();
}

void Scheduler::Compact() {
    // Removing entries would shift the indexes a tick is using. _dead stays set, so the tick's own
    // call does the work.
    if (_tickDepth > 0 || !_dead) return;
    _dead = false;
    std::erase_if(_tasks, [](const std::shared_ptr<SchedulerTask>& t) { return !t->_root; });
}

bool RoutineHandle::Start(const Object* p_owner, Routine routine, StartMode mode, OwnerBinding binding) {
    if (mode == StartMode::Ignore && IsRunning()) return false;
    // The old routine ends even if Prepare then refuses the new one, leaving the handle empty and
    // the result false.
    Kill();
    // The handle holds its routine before the first step runs: that step may already ask whether the
    // routine runs, or kill it.
    Scheduler& scheduler = Scheduler::Current();
    std::shared_ptr<SchedulerTask> task = scheduler.Prepare(p_owner, std::move(routine), binding);
    if (!task) return false;
    _task = task;
    scheduler.Run(*task);
    return true;
}

void RoutineHandle::Kill() {
    if (auto task = _task.lock()) task->_scheduler->Kill(*task);
    _task.reset();
}

void RoutineHandle::Pause() {
    if (auto task = _task.lock()) task->_scheduler->Pause(*task);
}

void RoutineHandle::Resume() {
    if (auto task = _task.lock()) task->_scheduler->Resume(*task);
}

bool RoutineHandle::IsRunning() const {
    auto task = _task.lock();
    return task && task->IsRunning();
}

bool RoutineHandle::IsPaused() const {
    auto task = _task.lock();
    return task && task->IsPaused();
}

}  // namespace gridlark::platform

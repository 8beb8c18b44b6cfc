#pragma once
// The frame scheduler. Every routine has an owner (a component, game object or data asset) and is
// killed when the owner is freed, and, when started with OwnerBinding::WhileActive, as soon as the
// owner's object leaves the active hierarchy. Tick runs after Update, TickEndOfFrame after LateUpdate.
// Killing is safe at any time: a routine killed while it runs (by itself or by a routine it started)
// stops at its next wait and its frame is freed then.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace gridlark::platform {

class Clock;
class GameObject;
class Scheduler;

enum class OwnerBinding { UntilFreed, WhileActive };

// One started routine: its coroutine frames and what its innermost frame waits for.
class SchedulerTask {
  public:
    bool IsRunning() const { return !_killed && !_finished; }
    bool IsPaused() const { return _paused && IsRunning(); }

  private:
    friend class Scheduler;
    friend struct WaitRequest;
    friend class Routine;
    friend class RoutineHandle;

    Scheduler* _scheduler = nullptr;
    std::coroutine_handle<> _root;  // owned; destroying it frees every nested frame
    std::coroutine_handle<> _leaf;  // the frame to resume
    const Object* _owner = nullptr;
    LifeToken _ownerLife;
    const GameObject* _activeObject = nullptr;  // set for OwnerBinding::WhileActive
    WaitRequest _wait;
    double _waitTarget = 0;    // time or frame number at which a timed wait ends
    uint64_t _waitSerial = 0;  // end-of-frame pass in which the wait was set
    int64_t _waitFrame = 0;    // frame in which the wait was set
    double _pausedTime = 0, _pausedRealtime = 0;
    int64_t _pausedFrame = 0;
    bool _paused = false;
    bool _killed = false;
    bool _finished = false;
    bool _running = false;  // inside resume(); frames cannot be freed now
};

class Scheduler {
  public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    // Runs the routine at once up to its first wait. Several routines may run at once this way; use a
    // RoutineHandle to keep one at most. Nothing starts when the owner is already freed.
    std::weak_ptr<SchedulerTask> Start(const Object* p_owner, Routine routine,
                                       OwnerBinding binding = OwnerBinding::UntilFreed);
    void CallDelayed(const Object* p_owner, double seconds, std::function<void()> action,
                     bool realtime = false);

    // Building blocks for a RoutineHandle: a delayed call, and a timer whose first call comes after
    // `delay` and the following ones at a fixed `interval` (late frames do not shift the beat). While
    // `wanted` says no, its beats do not wake a sleeping loop; beats it reaches only after the next
    // one's time (slept through) are dropped, so a listener that comes later hears the next beat.
    static Routine Delayed(double seconds, std::function<void()> action, bool realtime = false);
    static Routine Repeating(double delay, double interval, std::function<void()> action,
                             bool realtime = false, std::function<bool()> wanted = {});

    void Kill(SchedulerTask& task);
    void Pause(SchedulerTask& task);
    void Resume(SchedulerTask& task);
    void KillAll();
    size_t RunningCount() const;

    // Frame phases, called by Engine::Frame.
    void Tick();
    void TickEndOfFrame();
    // Called by the scene tree: objects about to be freed, and an object that left the active hierarchy.
    void KillOwnedBy(std::vector<const Object*> owners);
    void KillDeactivated();

    double Now(bool realtime) const;
    // Real seconds until a routine is due: 0 when one waits for frames or polls a condition, infinity
    // when none waits.
    double SecondsUntilDue() const;

  private:
    friend struct WaitRequest;
    friend class Routine;
    friend class RoutineHandle;

    // Registers the routine without running it, so that a handle knows its routine before the first step.
    std::shared_ptr<SchedulerTask> Prepare(const Object* p_owner, Routine routine, OwnerBinding binding);
    void Run(SchedulerTask& task);
    void FreeFrames(SchedulerTask& task);
    bool IsDue(const SchedulerTask& task) const;
    void SetWait(SchedulerTask& task, WaitRequest&& wait);
    void Compact();

    Clock& _clock;
    std::vector<std::shared_ptr<SchedulerTask>> _tasks;
    uint64_t _endOfFrameSerial = 0;
    int _tickDepth = 0;
    size_t _whileActiveCount = 0;
    bool _dead = false;  // compaction pending
    bool _endedSinceTick =
        false;  // a routine ended after the last pass: one more frame lets its waiters see it
};

enum class StartMode { Ignore, Replace };

// At most one routine at a time; a member of the routine's owner. Its destructor kills the routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineHandle&) = delete;
    RoutineHandle& operator=(const RoutineHandle&) = delete;
    ~RoutineHandle() { Kill(); }

    // Ignore keeps a running routine and drops the new one; Replace kills the running one first.
    // Returns whether the new routine was started.
    bool Start(const Object* p_owner, Routine routine, StartMode mode = StartMode::Replace,
               OwnerBinding binding = OwnerBinding::UntilFreed);
    void Kill();
    void Pause();
    void Resume();
    bool IsRunning() const;
    bool IsPaused() const;

  private:
    std::weak_ptr<SchedulerTask> _task;
};

}  // namespace gridlark::platform

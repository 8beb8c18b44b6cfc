#pragma once
// Frame time and wall time. Nothing in the game reads the system time directly: production uses
// SystemClock, tests a ManualClock that advances by fixed frames and can jump days.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/ManualWaitClock.h"
#include "platform/core/WaitClock.h"

namespace gridlark::platform {

class Clock {
  public:
    virtual ~Clock() = default;

    // Called by the engine once at the start of every frame.
    void BeginFrame();

    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double time() const { return _time; }                  // scaled seconds since start
    double unscaledTime() const { return _unscaledTime; }  // real seconds since start
    int64_t frameCount() const { return _frameCount; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Frames longer than this count as this long (a debugger stop must not fling every tween to its end).
    void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds; }
    // The loop sleeps this much longer than a frame before the next frame: that time counts in full
    // towards the clock's time (a sleeping loop keeps timers exact), but not towards the next delta.
    void AllowIdle(double seconds) { _idleAllowance = seconds > 0 ? seconds : 0; }

    // The wall clock: the clock's own time moved by the wall offset.
    DateTime UtcNow() const { return WallUtc() + _wallOffset; }
    // Offset of local time from UTC now.
    virtual TimeSpan LocalOffset() const = 0;
    DateTime Now() const { return DateTime::SpecifyKind(UtcNow() + LocalOffset(), DateTimeKind::Local); }

    // A tester's move of the wall clock (a later day, an event's last hour); frame time is untouched.
    void SetWallOffset(TimeSpan offset) { _wallOffset = offset; }
    TimeSpan WallOffset() const { return _wallOffset; }
    // "12h", "3d", "-90m", "1d12h", "30s": an optional sign and whole numbers of d, h, m or s, up to
    // ten years either way; nothing for any other text.
    static std::optional<TimeSpan> ParseWallOffset(std::string_view text);
    // The offset in the same form, largest units first ("+1d12h", "-1h30m", "0m").
    static std::string FormatWallOffset(TimeSpan offset);

    // The time that threads other than the main one wait on: the system's steady time, or the manual
    // clock's own.
    virtual WaitClock& Waits() { return _steadyWaits; }

  protected:
    // The wall time of the clock itself, before the offset.
    virtual DateTime WallUtc() const = 0;
    // Seconds of real time that passed since the previous call.
    virtual double ElapsedSinceLastFrame() = 0;

  private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    int64_t _frameCount = 0;
    float _timeScale = 1;
    float _maxDelta = 1.0f / 3.0f;
    double _idleAllowance = 0;
    TimeSpan _wallOffset;
    SteadyWaitClock _steadyWaits;
};

class SystemClock final : public Clock {
  public:
    SystemClock();
    TimeSpan LocalOffset() const override;
    DateTime SystemUtc() const { return WallUtc(); }

  protected:
    DateTime WallUtc() const override;
    double ElapsedSinceLastFrame() override;

  private:
    int64_t _lastSteadyNs;
};

// The system's wall time with frames of a fixed length: a run of N frames (a script, a screenshot)
// covers N frames of game time however fast the machine draws them.
class FixedStepClock final : public Clock {
  public:
    explicit FixedStepClock(double frameSeconds = 1.0 / 60.0) : _frameSeconds(frameSeconds) {}
    TimeSpan LocalOffset() const override { return _system.LocalOffset(); }

  protected:
    DateTime WallUtc() const override { return _system.SystemUtc(); }
    double ElapsedSinceLastFrame() override;

  private:
    SystemClock _system;
    double _frameSeconds;
    bool _firstFrame = true;
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(DateTime utcStart = DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc));

    // Length of each following frame, in seconds (default 1/60). Wall time moves with frames.
    void SetFrameDuration(double seconds) { _frameDuration = seconds; }
    // Time that passes before the next frame in place of one frame length (a loop sleeping).
    void Pass(double seconds) { _passed += seconds > 0 ? seconds : 0; }
    double FrameDuration() const { return _frameDuration; }
    // Moves wall time only (a player away from the game, a day change); frame time is untouched.
    void AdvanceWall(TimeSpan span) { _utc = _utc + span; }
    void JumpDays(int days) { AdvanceWall(TimeSpan::FromDays(days)); }
    void SetUtcNow(DateTime utc) { _utc = DateTime::SpecifyKind(utc, DateTimeKind::Utc); }
    void SetLocalOffset(TimeSpan offset) { _offset = offset; }

    TimeSpan LocalOffset() const override { return _offset; }
    // Each frame moves it on as far as frame time, and the threads whose pause is over take their turn
    // within that step.
    WaitClock& Waits() override { return _waits; }

  protected:
    DateTime WallUtc() const override { return _utc; }
    double ElapsedSinceLastFrame() override;

  private:
    DateTime _utc;
    TimeSpan _offset;
    double _frameDuration = 1.0 / 60.0;
    double _passed = 0;
    bool _firstFrame = true;
    ManualWaitClock _waits;
};

}  // namespace gridlark::platform

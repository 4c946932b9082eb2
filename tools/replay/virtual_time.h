#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error_reporter.h"
#include "platform/joystick.h"
#include "platform/local_clock.h"
#include "platform/module_path.h"
#include "platform/performance_counter.h"
#include "platform/privilege.h"
#include "platform/process_priority.h"
#include "platform/thread_priority.h"
#include "platform/timer.h"
#include "platform/window.h"

// Time of a replay: milliseconds since the start of the recording, moved by the replay.
struct ReplayTime {
    int64_t now = 0;
};

// The performance counter follows the recording, one tick per millisecond, or in microseconds
// running `ppm` millionths fast (slow when negative).
class ReplayCounter : public PerformanceCounter {
  public:
    explicit ReplayCounter(const ReplayTime& time, int32_t ppm = 0) : time_(time), ppm_(ppm) {}
    bool Query(int64_t& ticks) override;
    bool Frequency(int64_t& ticksPerSecond) override;
    // The counter stands still for `ms` from `atMs` of the recording on (the PC sleeps).
    void Stop(int64_t atMs, int64_t ms) { stops_.push_back({atMs, ms}); }

  private:
    struct StopSpan {
        int64_t atMs;
        int64_t ms;
    };
    const ReplayTime& time_;
    int32_t ppm_;  // 0: one tick per millisecond; else microsecond ticks that run off
    std::vector<StopSpan> stops_;
};

// The PC's local clock: the start time plus the elapsed recording time; setting it moves it.
class ReplayClock : public LocalClock {
  public:
    ReplayClock(const ReplayTime& time, int64_t startLocalMs, bool mayBeSet)
        : time_(time), offsetMs_(startLocalMs), mayBeSet_(mayBeSet) {}
    SYSTEMTIME GetLocalTime() override;
    bool SetLocalTime(const SYSTEMTIME& localTime) override;
    int64_t LocalMs() const { return offsetMs_ + time_.now; }

  private:
    const ReplayTime& time_;
    int64_t offsetMs_;
    bool mayBeSet_;
};

class ReplayPrivilege : public SystemTimePrivilege {
  public:
    explicit ReplayPrivilege(bool held) : held_(held) {}
    bool SetEnabled(bool) override { return held_; }

  private:
    bool held_;
};

// A timer whose ticks the replay fires when they fall due.
class ReplayTimer : public Timer {
  public:
    explicit ReplayTimer(const ReplayTime& time) : time_(time) {}
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetInterval(int milliseconds) override;
    int Interval() const override { return interval_; }
    int64_t Due() const { return due_; }
    // Fires the tick that is due and schedules the next one.
    void Fire();
    // Moves the next tick to the last one due at or before `last`, passing over those between.
    void SkipTo(int64_t last);

  private:
    const ReplayTime& time_;
    bool enabled_ = false;
    int interval_ = 1000;
    int64_t due_ = 0;
};

class ReplayJoystick : public Joystick {
  public:
    uint32_t GetButtons(uint32_t, uint32_t&) override { return kNoDriver; }
};

// The rest of the platform, which a replay does not use.
class ReplayWindow : public Window {
  public:
    void Invalidate() override {}
    bool GetPlacement(WindowPlacement&) override { return false; }
    void SetPlacement(const WindowPlacement&) override {}
    void SetStayOnTop(bool) override {}
    void Close() override {}
};

class ReplayModulePath : public ModulePath {
  public:
    std::string ExecutablePath() override { return {}; }
};

class ReplayPriority : public ProcessPriority, public ThreadPriority {
  public:
    void RaiseProcess() override {}
    void RaiseUserInterfaceThread() override {}
    void RaiseCurrentThread() override {}
};

class ReplayErrorReporter : public ErrorReporter {
  public:
    void ShowException(const std::string&) override {}
};

class ReplayLabel : public Label {
  public:
    explicit ReplayLabel(std::string text) : text_(std::move(text)) {}
    void SetCaption(const std::string& text) override { text_ = text; }
    std::string Caption() const override { return text_; }
    const std::string& CaptionRef() const { return text_; }

  private:
    std::string text_;
};

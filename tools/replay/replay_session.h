#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "main/main_form.h"
#include "platform/file_store.h"
#include "platform/hand_over.h"
#include "platform/null_comm_device.h"
#include "replay/replay_options.h"
#include "replay/report_json.h"
#include "replay/sample_lines.h"
#include "replay/virtual_time.h"
#include "timeservice/reference_clock_feed.h"

// Runs the real decoder, watchdog, clock setter and display texts on edge times, on virtual
// time, and writes a JSON line for every minute mark and one at the end.
class ReplaySession : private MinuteMarkObserver {
  public:
    // `files` serves the settings file named in the options, if any.
    ReplaySession(const ReplayOptions& options, FileStore& files, std::ostream& out);

    // One edge at `t` ms since the start of the recording; times must not go backwards.
    void Edge(int64_t t);
    // Fires the remaining ticks up to --until and writes the closing line.
    void Finish();
    // Fires the ticks due up to `t` ms, as the event loop would while no edge comes.
    void RunTo(int64_t t) { FireTicksUntil(t, true); }
    // What the window shows now: the time line and the date line.
    const std::string& TimeLine() const { return timeLabel_.CaptionRef(); }
    const std::string& DateLine() const { return dateLabel_.CaptionRef(); }
    // Watchdog ticks run so far; a silence costs a few, however long it is.
    int64_t TicksRun() const { return ticksRun_; }

  private:
    void OnMinuteMark(const MinuteMarkReport& report) override;
    void FireTicksUntil(int64_t limit, bool inclusive);
    void Idle();

    ReplayOptions options_;
    std::ostream& out_;
    ReplayTime time_;
    ReplayCounter counter_;
    ReplayClock clock_;
    ReplayPrivilege privilege_;
    ReplayTimer timer1_{time_};
    ReplayTimer timeGameport_{time_};  // never fires: a replay has no game port
    ReplayJoystick joystick_;
    ReplayModulePath module_;
    ReplayPriority priority_;
    NullCommDevice comm_;
    HandOver handOver_;
    ReplayErrorReporter reporter_;
    ReplayWindow window_;
    ReplayLabel timeLabel_{"00:00:00"};
    ReplayLabel dateLabel_{"-- 00.00.0000"};
    TMainForm form_;
    SampleLines sampleLines_{clock_, out_};
    ReferenceClockFeed feed_{sampleLines_, sampleLines_};
    std::vector<MinuteMarkReport> marks_;  // marks of the edge being handled
    int64_t ticksRun_ = 0;
};

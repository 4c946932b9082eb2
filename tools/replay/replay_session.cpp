/*
 * Drives the form through a recording without waiting: virtual time jumps from one timer tick or
 * edge to the next. Edge first fires the ticks due before it, then moves the time, hands the edge
 * to the form and prints the minute marks that the form reported meanwhile. Clock, counter and
 * timers share one time_, so it must be moved before anything that reads them runs.
 */
#include "replay/replay_session.h"

#include "app/wiring.h"

ReplaySession::ReplaySession(const ReplayOptions& options, FileStore& files, std::ostream& out)
    : options_(options),
      out_(out),
      counter_(time_, options.counterPpm),
      clock_(time_, options.startLocalMs, options.clockRight),
      privilege_(options.clockRight),
      form_(WireMainForm({.counter = counter_,
                          .files = files,
                          .module = module_,
                          .priority = priority_,
                          .threadPriority = priority_,
                          .timer1 = timer1_,
                          .timeGameport = timeGameport_,
                          .handOver = handOver_,
                          .reporter = reporter_},
                         {comm_, joystick_, clock_, privilege_},
                         {.window = window_,
                          .timeLabel = timeLabel_,
                          .dateLabel = dateLabel_,
                          .minuteObserver = this},
                         options.samples ? &feed_ : nullptr)) {
    if (options_.settingsFile) {
        form_.Ini.SetFileName(*options_.settingsFile);
        form_.ReadSettings();
    }
    // Edge drops the edges of the same spans. The clock is not told of them and so runs on through
    // the sleep.
    for (const ReplayOptions::Suspend& s : options_.suspends) {
        counter_.Stop(s.atMs, s.ms);
    }
    form_.MilliSec_reset();
}

void ReplaySession::OnMinuteMark(const MinuteMarkReport& report) {
    // Only collected here: Edge writes the line after Idle, when status and captions have caught
    // up with the mark.
    marks_.push_back(report);
}

void ReplaySession::Idle() {
    bool done = false;
    form_.MyOnIdle(done);
}

void ReplaySession::FireTicksUntil(int64_t limit, bool inclusive) {
    while (timer1_.Enabled() && (timer1_.Due() < limit || (inclusive && timer1_.Due() == limit))) {
        // Once the watchdog has reported the signal lost, every further tick of a silence does
        // the same; only the last one before the limit can show something new (the PC time).
        if (form_.FWatchdogTicks > 2) {
            // An exclusive limit belongs to the coming edge, so the skip ends 1 ms earlier: with a
            // tick due at 5000, an interval of 1000 and a limit of 9000, the tick at 8000 runs and
            // the one at 9000 stays pending.
            timer1_.SkipTo(inclusive ? limit : limit - 1);
        }
        ++ticksRun_;
        // Set before Fire, which moves Due on to the next tick.
        time_.now = timer1_.Due();
        timer1_.Fire();
        Idle();
    }
}

void ReplaySession::Edge(int64_t t) {
    // The span is half open: 1000:500 drops edges from 1000 to 1499 and takes the one at 1500.
    for (const ReplayOptions::Suspend& s : options_.suspends) {
        if (t >= s.atMs && t < s.atMs + s.ms) {
            return;  // the PC sleeps: the edge is never seen
        }
    }
    FireTicksUntil(t, false);
    time_.now = t;
    // Cleared after the ticks, so that only marks raised by this edge are printed with its time.
    marks_.clear();
    if (options_.samples) {
        // Stamped as a serial port stamps its edges, so that the samples have their moment.
        EdgeStamp stamp{true, 0, clock_.LocalMs() * 1'000'000};
        counter_.Query(stamp.counter);
        // Has to come before Flanke, so that a sample made from this edge can be matched to its
        // stamp.
        sampleLines_.Stamped(t, stamp.realtimeNs);
        form_.Flanke(stamp);
    } else {
        form_.Flanke();
    }
    Idle();
    for (const MinuteMarkReport& mark : marks_) {
        MinuteMarkLine line;
        line.t = t;
        line.mark = mark;
        line.clockDiffDays = form_.FClockDiff;
        line.status = form_.FStatus;
        line.timeLine = timeLabel_.Caption();
        line.dateLine = dateLabel_.Caption();
        line.pcLocalMs = clock_.LocalMs();
        out_ << MinuteMarkJson(line) << '\n';
    }
}

void ReplaySession::Finish() {
    // Without --until the replay ends at the last edge, and ticks still pending are not run.
    if (options_.untilMs) {
        FireTicksUntil(*options_.untilMs, true);
    }
    out_ << EndJson(form_.FStatus, timeLabel_.Caption(), dateLabel_.Caption()) << '\n';
    out_.flush();
}

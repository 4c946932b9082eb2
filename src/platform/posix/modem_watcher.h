#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/edge_stamp.h"
#include "platform/posix/line_state.h"
#include "platform/posix/posix_calls.h"

class EdgeStamper;

// Waits in TIOCMIWAIT for changes of the modem input lines of one port and makes its notify
// descriptor readable after each, so that the port's wait can poll for line changes together
// with received data and its stop event.
//
// TIOCMIWAIT blocks in the kernel and no descriptor can wake it, so it runs on a thread of its
// own, and ending that thread interrupts the ioctl with a signal. A signal may slip in just
// before the ioctl is entered; the stopper therefore repeats it every millisecond until the
// thread has gone. Before each ioctl the thread compares the line counters with what it saw
// last, which narrows the gap in which a change could pass unseen to the step into the ioctl.
//
// Each change is stamped on this thread the moment the ioctl returns, so that the hop to the
// port's own thread adds nothing to the time of the edge.
//
// A driver that refuses TIOCMIWAIT makes Refused() true (and the notify descriptor readable
// once); the port then looks at its lines every 2 ms instead.
class ModemWatcher {
  public:
    // `lines` gives the TIOCM_ bits to wait for at each ioctl; `stamper` (may be null) times
    // each change.
    ModemWatcher(const PosixCalls& calls, int fd, std::function<int()> lines,
                 EdgeStamper* stamper = nullptr);
    // Stops the thread, interrupting a TIOCMIWAIT in progress.
    ~ModemWatcher();
    ModemWatcher(const ModemWatcher&) = delete;
    ModemWatcher& operator=(const ModemWatcher&) = delete;

    // Readable after a change; -1 when refused from the start (no descriptor or no thread).
    int NotifyFd() const { return notifyFd_; }
    bool Refused() const { return refused_.load(); }
    // Makes the notify descriptor unreadable again.
    void Drain();
    // The stamp of the first change seen since the last call that `reported` (the lines as
    // the port last reported them) does not hold yet; not valid when there is none. Forgets
    // every stamp taken so far.
    EdgeStamp TakeStamp(const LineMark& reported);

  private:
    struct Seen {
        EdgeStamp stamp;
        LineMark lines;  // read just after the stamp
    };
    void Run(LineMark seen);
    void Notify();
    void Keep(const EdgeStamp& stamp, const LineMark& lines);
    LineMark Snapshot();

    const PosixCalls& calls_;
    const int fd_;
    const std::function<int()> lines_;
    EdgeStamper* const stamper_;
    int notifyFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> refused_{false};
    std::mutex mutex_;
    std::condition_variable endedCv_;
    bool ended_ = false;
    std::deque<Seen> seen_;  // under mutex_
    std::thread thread_;
};

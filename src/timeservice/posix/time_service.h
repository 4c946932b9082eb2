#pragma once

#include <memory>

#include "timeservice/logged_outputs.h"
#include "timeservice/posix/system_realtime_source.h"
#include "timeservice/posix/sysv_shared_memory.h"
#include "timeservice/posix/unix_datagram_socket.h"
#include "timeservice/reference_clock_feed.h"
#include "timeservice/time_service_settings.h"

class EventLog;

// The reference-clock feed with the outputs the settings switch on, on the real system.
class TimeService {
  public:
    // Null when the settings switch no output on.
    static std::unique_ptr<TimeService> Create(const TimeServiceSettings& settings, EventLog& log);

    TimeSignalObserver& Observer() { return feed_; }

  private:
    explicit TimeService(EventLog& log) : outputs_(log) {}

    SystemRealtimeSource clock_;
    SysvSharedMemory memory_;
    UnixDatagramSocket socket_;
    LoggedOutputs outputs_;
    ReferenceClockFeed feed_{clock_, outputs_};
};

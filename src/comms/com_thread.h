#pragma once

#include <cstdint>
#include <memory>

#include "comms/com_types.h"
#include "platform/comm_device.h"
#include "platform/edge_stamp.h"
#include "platform/event_thread.h"

class TComPort;

// The event thread of an open TComPort: waits for the port's comm events and hands every
// completed wait synchronously to the user-interface thread, where DispatchEvents raises the
// port's events. Made by the port's Open, ended and joined by its Close.
class TComThread {
  public:
    // Programs the comm mask from the port's Events and starts the thread. Throws EComState
    // when the thread or its stop event cannot be made; nothing it took is kept then.
    explicit TComThread(TComPort& Port);
    // Stop.
    ~TComThread();
    TComThread(const TComThread&) = delete;
    TComThread& operator=(const TComThread&) = delete;

    // Sets the stop event and waits for the thread's end, serving its hand-overs meanwhile.
    // User-interface thread.
    void Stop();

    // The comm mask for a set of events.
    static uint32_t CommMask(TEvents events);

  private:
    void Execute();
    void DispatchEvents();

    TComPort& FComPort;
    uint32_t FEventMask = 0;  // written by the wait, read by the dispatch it hands over
    EdgeStamp FStamp;         // likewise: when the wait returned
    std::unique_ptr<CommStopEvent> FStopEvent;
    EventThread FThread;
};

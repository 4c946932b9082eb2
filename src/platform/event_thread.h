#pragma once

#include <atomic>
#include <functional>
#include <thread>

class ErrorReporter;
class HandOver;

// A worker thread whose calls to the user-interface thread go through a HandOver. An exception
// that leaves its body ends the thread, not the process: its message is posted to the
// user-interface thread and shown there through the ErrorReporter.
class EventThread {
  public:
    EventThread(HandOver& handOver, ErrorReporter& reporter);
    // Waits for the end of a started thread (see WaitFor).
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Runs `body` on a new thread. Throws std::system_error when no thread can be started.
    void Start(std::function<void()> body);
    // User-interface thread: serves hand-overs until the body has ended, then joins the
    // thread. Returns at once when none runs.
    void WaitFor();

  private:
    void Run(const std::function<void()>& body);

    HandOver& handOver_;
    ErrorReporter& reporter_;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

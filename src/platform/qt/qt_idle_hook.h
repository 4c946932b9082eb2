#pragma once

#include <QObject>
#include <functional>

// Calls `onIdle` whenever the event loop of this thread has nothing left to do and is about to
// wait for the next event.
class QtIdleHook : public QObject {
  public:
    explicit QtIdleHook(std::function<void()> onIdle);

  private:
    std::function<void()> onIdle_;
    bool running_ = false;  // a handler that opens a dialog must not re-enter itself
};

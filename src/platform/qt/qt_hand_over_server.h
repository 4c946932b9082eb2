#pragma once

#include <QObject>
#include <atomic>

class HandOver;

// Serves a HandOver from the Qt event loop of the thread it lives on (the user-interface
// thread): every queued call posts one nudge event, and the nudge runs what is queued.
class QtHandOverServer : public QObject {
  public:
    explicit QtHandOverServer(HandOver& queue, QObject* parent = nullptr);
    ~QtHandOverServer() override;

  protected:
    bool event(QEvent* e) override;

  private:
    void Nudge();  // any thread

    HandOver& queue_;
    std::atomic<bool> nudged_{false};  // one nudge on its way is enough
};

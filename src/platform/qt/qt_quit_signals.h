#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// Turns SIGINT, SIGTERM and SIGHUP into a call on the user-interface thread, so that the
// program ends the ordinary way (closing the port, storing the window position).
class QtQuitSignals : public QObject {
  public:
    explicit QtQuitSignals(std::function<void()> onQuit);
    ~QtQuitSignals() override;

  private:
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

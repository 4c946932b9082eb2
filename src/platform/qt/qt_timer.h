/*
 * Wraps a QTimer whose timeouts call OnTimer; state and interval are read straight from it, with
 * no copy kept.
 */
#pragma once

#include <QTimer>

#include "platform/timer.h"

// A timer of the Qt event loop.
class QtTimer : public Timer {
  public:
    QtTimer();
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }
    void SetInterval(int milliseconds) override;
    int Interval() const override { return timer_.interval(); }

  private:
    QTimer timer_;
};

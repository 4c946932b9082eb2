#include "platform/qt/qt_timer.h"

QtTimer::QtTimer() {
    // Edges of the time signal are timed by these ticks' neighbours; keep them punctual.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTimer) {
            OnTimer();
        }
    });
}

void QtTimer::SetEnabled(bool enabled) {
    if (enabled && !timer_.isActive()) {
        timer_.start();
    } else if (!enabled) {
        timer_.stop();
    }
}

void QtTimer::SetInterval(int milliseconds) {
    // QTimer restarts a running timer with the new interval.
    timer_.setInterval(milliseconds);
}

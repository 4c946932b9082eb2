#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "main/minute_mark_report.h"
#include "platform/error_reporter.h"
#include "platform/window.h"

class EventLog;

// The window of a program without one: nothing to paint, no place to keep; closing it ends
// the program.
class LogWindow : public Window {
  public:
    void Invalidate() override {}
    bool GetPlacement(WindowPlacement&) override { return false; }
    void SetPlacement(const WindowPlacement&) override {}
    void SetStayOnTop(bool) override {}
    void Close() override {
        if (OnClose) {
            OnClose();
        }
    }

    std::function<void()> OnClose;
};

// A label nobody sees; it keeps its caption for whoever asks.
class LogLabel : public Label {
  public:
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return caption_; }

  private:
    std::string caption_;
};

// Errors that a window would show in a message box.
class LogErrorReporter : public ErrorReporter {
  public:
    explicit LogErrorReporter(EventLog& log) : log_(log) {}
    void ShowException(const std::string& message) override;

  private:
    EventLog& log_;
};

// One line per minute mark (and the clock setting it brought) and per change of the
// receiver status.
class DaemonLog : public MinuteMarkObserver {
  public:
    explicit DaemonLog(EventLog& log) : log_(log) {}

    void OnMinuteMark(const MinuteMarkReport& report) override;
    // Logs `status` when it differs from the one seen before.
    void StatusSeen(int32_t status);

  private:
    EventLog& log_;
    int32_t status_ = -1;
};

std::string StatusLine(int32_t status);
std::string MinuteMarkLine(const MinuteMarkReport& report);

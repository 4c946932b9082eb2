#pragma once

#include <string>

// How much a logged line matters, in the journal's terms.
enum class LogSeverity { kInfo, kWarning, kError };

// A log of what the program does, one line per event, for programs without a window.
class EventLog {
  public:
    virtual ~EventLog() = default;
    virtual void Write(LogSeverity severity, const std::string& text) = 0;

    void Line(const std::string& text) { Write(LogSeverity::kInfo, text); }
    void Warning(const std::string& text) { Write(LogSeverity::kWarning, text); }
    void Error(const std::string& text) { Write(LogSeverity::kError, text); }
};

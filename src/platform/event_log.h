#pragma once

#include <string>

// A log of what the program does, one line per event, for programs without a window.
class EventLog {
  public:
    virtual ~EventLog() = default;
    virtual void Line(const std::string& text) = 0;
};

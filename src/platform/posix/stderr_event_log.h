#pragma once

#include "platform/event_log.h"

// Lines on standard error, unbuffered and without a time of its own: the journal and
// terminals add their own.
class StderrEventLog : public EventLog {
  public:
    void Line(const std::string& text) override;
};

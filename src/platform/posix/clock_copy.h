#pragma once

#include <functional>
#include <string>

// The system package can keep a second copy of the program that alone holds the right to set
// the clock and that only one group may run. The copy everyone starts hands over to it when
// the user may run it, so that one command serves members and others alike; everyone else
// goes on in the copy without the right and sees the time only.
struct ClockCopyOps {
    std::function<bool()> permitted;                       // CAP_SYS_TIME can be raised here
    std::function<bool(const std::string&)> mayRun;        // the real user may execute it
    std::function<std::string()> self;                     // the running executable
    std::function<void(const std::string&, char**)> exec;  // returns only when it failed
};

ClockCopyOps SystemClockCopyOps();

// Replaces this process with `copy` when that gives it the right it lacks; returns otherwise.
// An empty `copy` (no system package) does nothing.
void HandOverToClockCopy(const std::string& copy, char** argv,
                         const ClockCopyOps& ops = SystemClockCopyOps());

/*
 * Offers the command line's side of the signal tool: a function that turns the arguments into
 * generator options, the exception it throws for arguments it cannot read, and the help text that
 * describes them.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "signal_generator/generator_options.h"

// Derives from runtime_error, while the generator reports senseless options as
// std::invalid_argument, a logic_error. A handler for one does not catch the other.
class SignalUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The defaults and the 25 ms spike width are repeated by hand from ParseSignalOptions, so a change
// there needs one here too.
inline constexpr const char* kSignalUsage =
    "usage: vardel-signal [--start \"YYYY-MM-DD HH:MM:SS\"] [--minutes N] [--lose "
    "MINUTE:SECOND]...\n"
    "                     [--flip MINUTE:BIT]... [--spike MS]... [--jitter SEED:MAX_MS]\n"
    "                     [--dropout FROM:TO]... [--slip AT:MS]... [--fast PPM]\n"
    "                     [--spike-train PHASE:WIDTH[:FROM:TO]]...\n"
    "                     [--pulse-gap OFFSET:WIDTH[:FROM:TO]]...\n"
    "  --start        German local time of the first edge (default 2004-07-14 10:36:00)\n"
    "  --minutes      how many minutes to send (default 3)\n"
    "  --lose         drop the pulse of that second; minutes count from 0\n"
    "  --flip         send that bit of that minute inverted\n"
    "  --spike        a 25 ms spike at that time\n"
    "  --jitter       move every edge by up to MAX_MS, drawn from SEED\n"
    "  --dropout      no pulses from FROM to TO ms\n"
    "  --slip         from AT ms on, every edge MS later (earlier when negative)\n"
    "  --fast         the list's time runs PPM millionths fast (slow when negative)\n"
    "  --spike-train  a WIDTH ms spike PHASE ms into every second (from FROM to TO ms)\n"
    "  --pulse-gap    a WIDTH ms gap OFFSET ms into every pulse (from FROM to TO ms)\n"
    "  --version      print the version\n"
    "  --help         print this help";

// Throws SignalUsageError.
signal_generator::GeneratorOptions ParseSignalOptions(const std::vector<std::string>& args);

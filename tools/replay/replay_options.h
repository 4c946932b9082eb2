#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct ReplayOptions {
    int64_t startLocalMs = 946'684'800'000;  // 2000-01-01 00:00:00
    std::optional<std::string> settingsFile;
    bool clockRight = true;
    std::optional<int64_t> untilMs;
    std::string input = "-";
    // A JSON line for every sample that would go to a time daemon.
    bool samples = false;
    // How much faster than the recording the PC's performance counter runs, in millionths.
    int32_t counterPpm = 0;
    // The PC sleeps: from `atMs` of the recording for `ms`, it takes no edges and its steady
    // counter stands still, while its clock goes on.
    struct Suspend {
        int64_t atMs = 0;
        int64_t ms = 0;
    };
    std::vector<Suspend> suspends;
};

// Wrong command-line arguments.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kReplayUsage =
    "usage: vardel-replay [--start \"YYYY-MM-DD HH:MM:SS\"] [--settings FILE]\n"
    "                     [--no-clock-right] [--until MS] [--samples] [--suspend AT:MS]...\n"
    "                     [FILE]\n"
    "Decodes the edge times in FILE or on standard input (ms since the start of the\n"
    "recording, one a line) on virtual time; prints a JSON line for every minute mark.\n"
    "  --start           PC's local time at the start (default 2000-01-01 00:00:00)\n"
    "  --settings        a Vardel.ini to take the settings from\n"
    "  --no-clock-right  every attempt to set the clock fails\n"
    "  --until           run on to MS ms of the recording after the last edge\n"
    "  --samples         a line for every sample that would go to a time daemon\n"
    "  --suspend         the PC sleeps MS ms from AT ms on: no edges, its counter stops\n"
    "  --version         print the version\n"
    "  --help            print this help";

// Throws UsageError.
ReplayOptions ParseReplayOptions(const std::vector<std::string>& args);

// The last moment a replay can show: 9999-12-31 23:59:59.999 on the PC's clock.
inline constexpr int64_t kLastReplayLocalMs = 253'402'300'799'999;

// The latest edge or --until time, in ms since the start of the recording, that a replay
// starting at `startLocalMs` can show.
inline int64_t LastReplayMs(int64_t startLocalMs) {
    return kLastReplayLocalMs - startLocalMs;
}

// "YYYY-MM-DD HH:MM:SS" as milliseconds since 1970 of the same wall clock. Throws UsageError.
int64_t ParseStartTime(const std::string& text);

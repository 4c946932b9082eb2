#include "app/daemon_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/receiver_status.h"
#include "platform/event_log.h"

namespace {

struct SeverityLog : EventLog {
    std::vector<LogSeverity> severities;
    void Write(LogSeverity severity, const std::string&) override {
        severities.push_back(severity);
    }
};

// Faults of reception are warnings, so that "journalctl -p warning" finds them; a good
// telegram and the wait for the first are not.
TEST(DaemonLogTest, ReceptionFaultsAreWarnings) {
    SeverityLog log;
    DaemonLog daemonLog(log);
    for (int32_t status : {rsWait, rsOk, rsDataError, rsNoSignal, rsDisturbed, rsNoJoystick}) {
        daemonLog.StatusSeen(status);
    }
    EXPECT_EQ(log.severities,
              (std::vector<LogSeverity>{LogSeverity::kInfo, LogSeverity::kInfo,
                                        LogSeverity::kWarning, LogSeverity::kWarning,
                                        LogSeverity::kWarning, LogSeverity::kWarning}));
}

// Every start finds no signal yet: that is no fault. Losing the signal later is one.
TEST(DaemonLogTest, NoSignalAtTheStartIsNoWarning) {
    SeverityLog log;
    DaemonLog daemonLog(log);
    for (int32_t status : {rsNoSignal, rsWait, rsNoSignal}) {
        daemonLog.StatusSeen(status);
    }
    EXPECT_EQ(log.severities, (std::vector<LogSeverity>{LogSeverity::kInfo, LogSeverity::kInfo,
                                                        LogSeverity::kWarning}));
}

}  // namespace

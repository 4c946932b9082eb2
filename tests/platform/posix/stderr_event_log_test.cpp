/*
 * Checks how a log line is worded and how it reaches the stream. Two tests call the free functions
 * LogLineText and IsJournalStream directly, one for the priority prefix and one for deciding
 * whether a descriptor is the journal. The last drives StderrEventLog through a write function
 * handed in by the test, which records its output in globals.
 */
#include "platform/posix/stderr_event_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

struct Prefix {
    const char* name;
    LogSeverity severity;
    const char* journalText;
};

class LogLineTextTest : public ::testing::TestWithParam<Prefix> {};

TEST_P(LogLineTextTest, CarriesTheJournalsPriorityOnlyForTheJournal) {
    EXPECT_EQ(LogLineText(GetParam().severity, "Status: Kein Signal", true),
              GetParam().journalText);
    EXPECT_EQ(LogLineText(GetParam().severity, "Status: Kein Signal", false),
              "Status: Kein Signal\n");
}

INSTANTIATE_TEST_SUITE_P(
    Severities, LogLineTextTest,
    ::testing::Values(Prefix{"Error", LogSeverity::kError, "<3>Status: Kein Signal\n"},
                      Prefix{"Warning", LogSeverity::kWarning, "<4>Status: Kein Signal\n"},
                      Prefix{"Info", LogSeverity::kInfo, "<6>Status: Kein Signal\n"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// systemd names the stream it connected as "DEVICE:INODE"; standard error redirected
// elsewhere (a file, a terminal) under an inherited variable is not the journal.
TEST(JournalStreamTest, MatchesOnlyTheStreamItNames) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int fd = ::fileno(file);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    const std::string same = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    // Differs from the real name in the inode alone, so comparing only the device would wrongly
    // match.
    const std::string other = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino + 1);
    EXPECT_TRUE(IsJournalStream(fd, same.c_str()));
    EXPECT_FALSE(IsJournalStream(fd, other.c_str()));
    // Trailing text must spoil the match; a parser that stops after the digits would accept it.
    EXPECT_FALSE(IsJournalStream(fd, (same + "x").c_str()));
    EXPECT_FALSE(IsJournalStream(fd, "journal"));
    EXPECT_FALSE(IsJournalStream(fd, nullptr));
    std::fclose(file);
}

// The write hook has no context parameter, so its script and its record live here; the test resets
// both before use.
std::string written;
int interruptions = 0;

// Interrupted by a signal before writing anything the first times, then writes in pieces.
ssize_t InterruptedWrite(int, const void* data, size_t size) {
    if (interruptions > 0) {
        --interruptions;
        errno = EINTR;
        return -1;
    }
    // The 35-byte line takes seven calls of at most 5 bytes, after the two interrupted ones.
    const size_t n = size > 5 ? 5 : size;
    written.append(static_cast<const char*>(data), n);
    return static_cast<ssize_t>(n);
}

TEST(StderrEventLogTest, WriteInterruptedBySignalIsRetried) {
    written.clear();
    interruptions = 2;
    StderrEventLog log(STDERR_FILENO, nullptr, InterruptedWrite);
    log.Warning("Zeitdienst SHM 2: nicht erreichbar");
    EXPECT_EQ(written, "Zeitdienst SHM 2: nicht erreichbar\n");
}

}  // namespace

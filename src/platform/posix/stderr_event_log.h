#pragma once

#include <sys/types.h>

#include <string>

#include "platform/event_log.h"

// Lines on standard error, unbuffered and without a time of its own: the journal and
// terminals add their own. When standard error is the journal, each line carries the
// journal's priority prefix, so that "journalctl -p warning" finds the faults.
class StderrEventLog : public EventLog {
  public:
    // `journalStream` is $JOURNAL_STREAM, which systemd sets to the device and inode of the
    // stream it connected; null when unset.
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

    explicit StderrEventLog(const char* journalStream);
    // Tests write elsewhere, through a call that can fail as the system's can.
    StderrEventLog(int fd, const char* journalStream, WriteCall write);

    void Write(LogSeverity severity, const std::string& text) override;

  private:
    int fd_;
    bool journal_;
    WriteCall write_;
};

// The line as written: "<3>", "<4>" or "<6>" before it for the journal, a newline after it.
std::string LogLineText(LogSeverity severity, const std::string& text, bool journal);

// Whether `fd` is the stream named by a $JOURNAL_STREAM value "DEVICE:INODE".
bool IsJournalStream(int fd, const char* journalStream);

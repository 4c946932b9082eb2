/*
 * Drives the shared memory output, the socket output and the logging wrapper through fakes,
 * without touching a kernel object. One constant sample goes through ShmOutput into a fake segment
 * and through SockOutput into a byte string, where the tests check the fields a reader would find.
 * The fakes can also fail on demand, which shows that errors are passed on and that a later sample
 * tries again. ScriptedOutput plays a row of successes and failures to LoggedOutputs, whose log
 * lines are then compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>

#include "platform/event_log.h"
#include "timeservice/datagram_socket.h"
#include "timeservice/logged_outputs.h"
#include "timeservice/shared_memory.h"
#include "timeservice/shm_output.h"
#include "timeservice/shm_time.h"
#include "timeservice/sock_output.h"
#include "timeservice/sock_sample.h"

namespace {

// 2024-05-14 10:02:03 UTC, seen 2.5 ms late by a clock 1.25 s behind.
const ReferenceSample kSample{1'715'680'923'000'000'000, 1'715'680'921'752'501'234,
                              LeapWarning::kInsert};

// Hands out its own member as the segment, so a test can fill it beforehand and read it
// afterwards. It has to outlive the ShmOutput using it, which detaches when destroyed.
class FakeSharedMemory : public SharedMemory {
  public:
    ShmTime segment{};
    int failures = 0;  // this many attaches fail first
    int key = 0;
    int mode = 0;
    int attaches = 0;
    int detaches = 0;

    ShmTime* Attach(int k, int m) override {
        // Counted before the refusal below, so failed tries are included.
        ++attaches;
        key = k;
        mode = m;
        if (failures > 0) {
            --failures;
            return nullptr;
        }
        return &segment;
    }
    void Detach(ShmTime*) override { ++detaches; }
    std::string LastError() const override { return "shmget: 13=Permission denied"; }
};

TEST(ShmOutputTest, WritesTheSampleAsTheDaemonsReadIt) {
    FakeSharedMemory memory;
    // A count other than zero shows that Send adds to what the segment holds: 41 + 2 = 43, where a
    // reset would give 2.
    memory.segment.count = 41;
    {
        // The inner scope destroys the output before detaches is checked.
        ShmOutput output(memory, 2);
        ASSERT_TRUE(output.Send(kSample));
        const ShmTime& t = memory.segment;
        // The unit is added to the key of unit 0, 0x4E545030.
        EXPECT_EQ(memory.key, 0x4E545032);
        EXPECT_EQ(t.mode, 1);
        EXPECT_EQ(t.count, 43);  // moved twice: a reader that saw it move drops what it read
        EXPECT_EQ(t.valid, 1);
        EXPECT_EQ(t.clockTimeStampSec, 1'715'680'923);
        EXPECT_EQ(t.clockTimeStampUSec, 0);
        EXPECT_EQ(t.clockTimeStampNSec, 0u);
        EXPECT_EQ(t.receiveTimeStampSec, 1'715'680'921);
        // Microseconds are cut, not rounded: 752'501'234 ns gives 752'501, and the remaining 234
        // ns survive only in the nanosecond field.
        EXPECT_EQ(t.receiveTimeStampUSec, 752'501);
        EXPECT_EQ(t.receiveTimeStampNSec, 752'501'234u);
        EXPECT_EQ(t.leap, 1);
        ASSERT_TRUE(output.Send(kSample));
        EXPECT_EQ(memory.attaches, 1);  // attached once, kept
    }
    EXPECT_EQ(memory.detaches, 1);
}

// The mode depends on the unit alone: owner only for 0 and 1, open to every user from 2 on. 255 is
// the highest unit the settings let through.
TEST(ShmOutputTest, UnitsZeroAndOneAreRootsAlone) {
    EXPECT_EQ(ShmOutput::ModeOfUnit(0), 0600);
    EXPECT_EQ(ShmOutput::ModeOfUnit(1), 0600);
    EXPECT_EQ(ShmOutput::ModeOfUnit(2), 0666);
    EXPECT_EQ(ShmOutput::ModeOfUnit(255), 0666);
}

TEST(ShmOutputTest, FailedAttachIsTriedAgainWithTheNextSample) {
    FakeSharedMemory memory;
    memory.failures = 1;
    ShmOutput output(memory, 0);
    EXPECT_FALSE(output.Send(kSample));
    EXPECT_EQ(output.LastError(), "shmget: 13=Permission denied");
    // A failed attach leaves the segment unwritten; the second Send attaches anew without any
    // reset in between.
    EXPECT_EQ(memory.segment.valid, 0);
    EXPECT_TRUE(output.Send(kSample));
    EXPECT_EQ(memory.segment.valid, 1);
    EXPECT_EQ(memory.mode, 0600);
}

// Copies the bytes, so they can be examined after SendTo has returned. A failing call leaves path
// and bytes from the last success.
class FakeDatagramSocket : public DatagramSocket {
  public:
    std::string path;
    std::string bytes;
    bool fail = false;
    bool SendTo(const std::string& p, const void* data, size_t size) override {
        if (fail) {
            return false;
        }
        path = p;
        bytes.assign(static_cast<const char*>(data), size);
        return true;
    }
    std::string LastError() const override { return "sendto: 111=Connection refused"; }
};

TEST(SockOutputTest, SendsChronysSampleRecord) {
    FakeDatagramSocket socket;
    SockOutput output(socket, "/run/chrony.dcf77.sock");
    ASSERT_TRUE(output.Send(kSample));
    EXPECT_EQ(socket.path, "/run/chrony.dcf77.sock");
    // The record has no padding: with a 64-bit time_t that is 16 + 8 + 16 = 40 bytes.
    ASSERT_EQ(socket.bytes.size(), sizeof(timeval) + sizeof(double) + 4 * sizeof(int));
    SockSample s;
    std::memcpy(&s, socket.bytes.data(), sizeof s);
    EXPECT_EQ(s.tv.tv_sec, 1'715'680'921);
    EXPECT_EQ(s.tv.tv_usec, 752'501);
    // Reference minus receive time, positive for a clock that is behind: 923.000000000 -
    // 921.752501234 = 1.247498766. It comes from the full nanoseconds; the cut tv_usec would give
    // 1.247499.
    EXPECT_DOUBLE_EQ(s.offset, 1.247498766);
    EXPECT_EQ(s.pulse, 0);
    EXPECT_EQ(s.leap, 1);
    EXPECT_EQ(s.magic, 0x534f434b);

    socket.fail = true;
    EXPECT_FALSE(output.Send(kSample));
    EXPECT_EQ(output.LastError(), "sendto: 111=Connection refused");
}

struct LinesLog : EventLog {
    std::vector<std::string> lines;
    std::vector<LogSeverity> severities;
    void Write(LogSeverity severity, const std::string& text) override {
        severities.push_back(severity);
        lines.push_back(text);
    }
};

// Succeeds or fails as its script says, one entry per sample.
struct ScriptedOutput : SampleOutput {
    explicit ScriptedOutput(std::deque<bool> s) : script(std::move(s)) {}
    std::deque<bool> script;
    bool Send(const ReferenceSample&) override {
        // front() on an empty deque is undefined, so the script needs at least as many entries as
        // samples sent.
        const bool ok = script.front();
        script.pop_front();
        return ok;
    }
    std::string Name() const override { return "SOCK /x"; }
    std::string LastError() const override { return "sendto: 2=No such file or directory"; }
};

TEST(LoggedOutputsTest, OneLinePerChangeNotPerSample) {
    LinesLog log;
    LoggedOutputs outputs(log);
    // Seven samples give four lines: the first failure warns and the next two are silent, the
    // first success reports recovery and the second is silent, then one failure and one success
    // add a line each.
    outputs.Add(std::make_unique<ScriptedOutput>(
        std::deque<bool>{false, false, false, true, true, false, true}));
    for (int i = 0; i < 7; ++i) {
        outputs.Take(kSample);
    }
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Zeitdienst SOCK /x: sendto: 2=No such file or directory; neuer Versuch mit "
                  "jeder Zeitmarke",
                  "Zeitdienst SOCK /x: Zeitmarken werden wieder übergeben",
                  "Zeitdienst SOCK /x: sendto: 2=No such file or directory; neuer Versuch mit "
                  "jeder Zeitmarke",
                  "Zeitdienst SOCK /x: Zeitmarken werden wieder übergeben"}));
    EXPECT_EQ(log.severities,
              (std::vector<LogSeverity>{LogSeverity::kWarning, LogSeverity::kInfo,
                                        LogSeverity::kWarning, LogSeverity::kInfo}));
}

}  // namespace

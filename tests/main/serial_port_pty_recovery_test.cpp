#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "main/main_form_fixture.h"
#include "platform/fake/await_deadline.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/process_entries.h"
#include "platform/posix/scripted_modem.h"
#include "support/temp_dir.h"

namespace {

// The program's port on the real Linux device layer: COM7 is a ports/ link to a
// pseudo-terminal, whose modem lines the scripted modem plays. Losing the device closes the
// pseudo-terminal's near end (the far end hangs up); plugging it in again links COM7 to a new
// one.
class SerialPtyRecoveryTest : public testing::Test, protected FakeServices {
  protected:
    SerialPtyRecoveryTest() { counter.frequency = 1000; }
    ~SerialPtyRecoveryTest() override {
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(dir_.Valid());
        std::filesystem::create_directory(dir_.Path("ports"));
        PlugIn();
        form.MilliSec_reset();
        form.ComPort1.Port = 7;
        form.Reconnect();
    }

    void PlugIn() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        std::filesystem::remove(dir_.Path("ports/COM7"));
        std::filesystem::create_symlink(ptsname(master_), dir_.Path("ports/COM7"));
    }
    void Unplug() {
        ::close(master_);
        master_ = -1;
        ServeUntilOrStop(
            handOver, [this] { return form.ComPort1.Lost(); }, "form.ComPort1.Lost()");
    }
    // One CTS change, served until the decoder has seen it and the event thread waits again,
    // its line watcher started (the watcher starts with the first wait that blocks).
    void Edge() {
        const size_t before = plot.points.size();
        const int polls = modem_.Polls(-1);
        counter.AdvanceMs(100);
        modem_.Change(TIOCM_CTS);
        ServeUntilOrStop(
            handOver, [&] { return plot.points.size() > before; }, "plot.points.size() > before");
        modem_.AwaitPolls(polls + 1, -1);
    }

    TempDir dir_;
    ScriptedModem modem_;
    PosixCommDevice device_{dir_.Root() + "/", modem_.Calls()};
    int master_ = -1;
    PlotRecorder plot;
    TMainForm form{Services(device_, {.quality = &plot})};
};

TEST_F(SerialPtyRecoveryTest, UnpluggedAndPluggedInAgainManyTimesWithNothingLeftBehind) {
    ASSERT_TRUE(form.ComPort1.Connected());
    Edge();
    const size_t fds = EntriesIn("/proc/self/fd");
    const size_t threads = EntriesIn("/proc/self/task");

    for (int cycle = 0; cycle < 10; ++cycle) {
        SCOPED_TRACE(cycle);
        Unplug();
        portRetry.Fire();  // lets the dead device go and finds nothing in its place
        EXPECT_FALSE(form.ComPort1.Connected());
        EXPECT_EQ(portRetry.interval, 2000);
        PlugIn();
        portRetry.Fire();
        ASSERT_TRUE(form.ComPort1.Connected());
        EXPECT_FALSE(portRetry.enabled);
        Edge();
        EXPECT_EQ(EntriesIn("/proc/self/fd"), fds) << OpenDescriptors();
        EXPECT_EQ(EntriesIn("/proc/self/task"), threads);
    }
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_NE(log.str().find("Vardel: Schnittstelle COM7 verloren (5=Input/output error)"),
              std::string::npos);
}

}  // namespace

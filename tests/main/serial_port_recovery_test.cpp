#include <cerrno>
#include <functional>

#include "main/main_form_fixture.h"
#include "platform/fake/await_deadline.h"

namespace {

using Call = FakeCommDevice::Call;

// A receiver on COM3 whose device goes away under the event thread.
class SerialPortRecoveryTest : public MainFormTest {
  protected:
    SerialPortRecoveryTest() {
        form.ComPort1.Port = 3;
        form.Reconnect();
        comm.AwaitWaitsBegun(1);
    }

    // The wait fails as it does for an unplugged adapter (EIO); serves the loss report.
    void LoseDevice() {
        comm.EndNextWait(CommWaitResult::Failed);
        ServeUntilOrStop(
            handOver, [this] { return form.ComPort1.Lost(); }, "form.ComPort1.Lost()");
    }
    // One line change, served until the decoder has seen it.
    void EdgeThroughThePort() {
        const size_t before = plot.points.size();
        counter.AdvanceMs(100);
        comm.ChangeCts(!cts_);
        cts_ = !cts_;
        ServeUntilOrStop(
            handOver, [&] { return plot.points.size() > before; }, "plot.points.size() > before");
    }

    bool cts_ = false;
};

TEST_F(SerialPortRecoveryTest, ALostDeviceIsReleasedRetriedEveryTwoSecondsAndComesBack) {
    LoseDevice();
    EXPECT_EQ(
        log.str(),
        "Vardel: Schnittstelle COM3 verloren (5=Input/output error), neuer Versuch alle 2 s\n");
    EXPECT_TRUE(portRetry.enabled);
    EXPECT_EQ(portRetry.interval, 0);  // the dead device is let go at once

    comm.SetPortMissing(3);  // unplugged
    portRetry.Fire();
    EXPECT_FALSE(comm.IsOpen(3));
    EXPECT_EQ(portRetry.interval, 2000);
    const int opens = comm.Count(Call::OpenPort);
    portRetry.Fire();
    portRetry.Fire();
    EXPECT_EQ(comm.Count(Call::OpenPort), opens + 2);
    EXPECT_TRUE(portRetry.enabled);
    EXPECT_TRUE(reporter.messages.empty());  // no message box for a retry

    comm.SetPortMissing(3, false);  // plugged in again
    portRetry.Fire();
    EXPECT_TRUE(form.ComPort1.Connected());
    EXPECT_FALSE(form.ComPort1.Lost());
    EXPECT_FALSE(portRetry.enabled);
    EXPECT_EQ(form.ComPort1.Port, 3);
    EXPECT_EQ(comm.CommMask(), EV_RXCHAR | EV_CTS);  // the same settings
    EXPECT_TRUE(log.str().ends_with("Vardel: Schnittstelle COM3 wieder verbunden\n"));
    EdgeThroughThePort();
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SerialPortRecoveryTest, ADeliberateStopEndsTheRetries) {
    const std::pair<const char*, std::function<void(TMainForm&)>> stops[] = {
        {"Close", [](TMainForm& f) { f.ComPort1.Close(); }},
        {"Reconnect to the game port",
         [](TMainForm& f) {
             f.FUseGameport = true;
             f.Reconnect();
         }},
        {"shutdown", [](TMainForm& f) { f.FormDestroy(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        form.FUseGameport = false;
        comm.SetPortMissing(3, false);
        form.Reconnect();
        LoseDevice();
        comm.SetPortMissing(3);
        portRetry.Fire();  // released, still gone
        stop(form);
        const int opens = comm.Count(Call::OpenPort);
        portRetry.Fire();
        EXPECT_FALSE(portRetry.enabled);
        EXPECT_EQ(comm.Count(Call::OpenPort), opens);
        EXPECT_FALSE(form.ComPort1.Connected());
    }
}

// Only a device that is gone is retried: a wait that fails otherwise ends the thread as it
// always did.
TEST_F(SerialPortRecoveryTest, OtherFailuresAreNoLoss) {
    form.ComPort1.Close();
    comm.Fail(Call::WaitCommEvent, EINVAL);
    const int purges = comm.Count(Call::PurgeComm);
    form.Reconnect();
    // The thread purges when its loop ends, and its end wakes the hand-over.
    ServeUntilOrStop(
        handOver, [&] { return comm.Count(Call::PurgeComm) > purges; },
        "comm.Count(Call::PurgeComm) > purges");
    form.ComPort1.Close();

    EXPECT_FALSE(form.ComPort1.Lost());
    EXPECT_FALSE(portRetry.enabled);
    EXPECT_EQ(log.str(), "");
}

}  // namespace

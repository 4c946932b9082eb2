/*
 * Checks that calls handed over from any thread run on the thread that spins the Qt event loop. A
 * worker or the port queues a call, the server picks it up inside the loop, and the last expected
 * call quits that loop. If a call were never served, exec would not return and the test would hang
 * rather than fail.
 */
#include "platform/qt/qt_hand_over_server.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <thread>

#include "comms/com_port.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/hand_over.h"

namespace {

TEST(HandOverQtTest, TheEventLoopServesAHandOverFromAnotherThread) {
    HandOver handOver;
    QtHandOverServer server(handOver);
    QEventLoop loop;
    std::thread::id ranOn;
    std::thread worker([&] {
        handOver.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            loop.quit();
        });
    });
    // The quit takes effect because the handed-over call runs inside exec; a quit before exec
    // would be lost.
    loop.exec();
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(HandOverQtTest, CallsQueuedBeforeTheServerExistedAreServedToo) {
    HandOver handOver;
    bool ran = false;
    handOver.Post([&] { ran = true; });
    QtHandOverServer server(handOver);
    QEventLoop loop;
    // Posted second, so the loop ends only after this later call, by which time the earlier one
    // must have run.
    handOver.Post([&] { loop.quit(); });
    loop.exec();
    EXPECT_TRUE(ran);
}

// The whole road: a CTS change injected on a test thread raises OnCTS on the thread that runs
// the Qt event loop.
TEST(HandOverQtTest, ACtsChangeRaisesOnCtsOnTheEventLoopThread) {
    FakeCommDevice device;
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority priority;
    QtHandOverServer server(handOver);
    TComPort port{ComPortServices{device, handOver, reporter, priority}};
    QEventLoop loop;
    std::vector<bool> levels;
    std::thread::id ranOn;
    port.OnCTS = [&](TComPort*, bool aktiv) {
        levels.push_back(aktiv);
        ranOn = std::this_thread::get_id();
        if (levels.size() == 2) {
            loop.quit();
        }
    };
    port.Open();
    std::thread injector([&] {
        device.ChangeCts(true);
        // The second change is held back until the first wait has ended and the next has begun, so
        // that the two levels arrive as separate events.
        device.AwaitWaitsCompleted(1);
        device.AwaitWaitsBegun(2);
        device.ChangeCts(false);
    });
    loop.exec();
    injector.join();
    // Closed while the loop and the vector still exist: OnCTS captures them by reference, and
    // being declared after the port they are destroyed before it.
    port.Close();
    EXPECT_EQ(levels, (std::vector<bool>{true, false}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace

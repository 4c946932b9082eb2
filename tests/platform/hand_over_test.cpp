#include "platform/hand_over.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/event_thread.h"
#include "platform/fake/fake_error_reporter.h"

namespace {

TEST(HandOverTest, SynchronizeRunsTheCallOnTheServingThreadAndWaitsForIt) {
    HandOver handOver;
    std::thread::id ranOn;
    bool ran = false;
    bool workerSawRun = false;
    std::thread worker([&] {
        handOver.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
        workerSawRun = ran;  // ordered after the call by the hand-over itself
    });
    handOver.ServeUntil([&] { return ran; });
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(workerSawRun);
}

TEST(HandOverTest, AnExceptionOfTheCallIsThrownInTheWorkerNotOnTheServingThread) {
    HandOver handOver;
    std::string caught;
    bool served = false;
    std::thread worker([&] {
        try {
            handOver.Synchronize([&] {
                served = true;
                throw std::runtime_error("handler failed");
            });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    EXPECT_NO_THROW(handOver.ServeUntil([&] { return served; }));
    worker.join();
    EXPECT_EQ(caught, "handler failed");
}

TEST(HandOverTest, PostedCallsRunAtTheNextServingAndEveryQueuedCallNudgesTheLoop) {
    HandOver handOver;
    int nudges = 0;
    handOver.SetOnQueued([&] { ++nudges; });
    std::vector<int> order;
    handOver.Post([&] { order.push_back(1); });
    handOver.Post([&] { order.push_back(2); });
    EXPECT_EQ(nudges, 2);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(handOver.ServePending(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(handOver.ServePending(), 0);
}

// The user-interface thread waits for a worker that is itself blocked in a hand-over: the wait
// serves the hand-over, so neither waits for the other.
TEST(HandOverEventThreadTest, WaitForServesTheHandOversOfTheEndingThread) {
    HandOver handOver;
    FakeErrorReporter reporter;
    std::atomic<int> handedOver{0};
    int served = 0;
    {
        EventThread thread(handOver, reporter);
        thread.Start([&] {
            for (int i = 0; i < 3; ++i) {
                handOver.Synchronize([&] { ++served; });
                ++handedOver;
            }
        });
        thread.WaitFor();
    }
    EXPECT_EQ(served, 3);
    EXPECT_EQ(handedOver, 3);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(HandOverEventThreadTest, AnExceptionEndsOnlyTheThreadAndIsShownOnTheServingThread) {
    HandOver handOver;
    FakeErrorReporter reporter;
    bool afterThrow = false;
    EventThread thread(handOver, reporter);
    thread.Start([&] {
        handOver.Synchronize([] { throw std::runtime_error("Fehler im Handler"); });
        afterThrow = true;
    });
    thread.WaitFor();
    EXPECT_FALSE(afterThrow);
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"Fehler im Handler"}));
}

// Without a thread to wait for, WaitFor must not serve the queue: it would wait there for an
// end that never comes. A queued call that throws shows it instead of hanging.
TEST(HandOverEventThreadTest, WaitForWithoutAStartedThreadReturnsAtOnce) {
    HandOver handOver;
    FakeErrorReporter reporter;
    EventThread thread(handOver, reporter);
    handOver.Post([] { throw std::runtime_error("WaitFor served the queue"); });
    EXPECT_NO_THROW(thread.WaitFor());
    EXPECT_NO_THROW(thread.WaitFor());
    EXPECT_THROW(handOver.ServePending(), std::runtime_error);  // left queued
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace

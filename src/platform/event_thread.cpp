#include "platform/event_thread.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/error_reporter.h"
#include "platform/hand_over.h"

EventThread::EventThread(HandOver& handOver, ErrorReporter& reporter)
    : handOver_(handOver), reporter_(reporter) {}

EventThread::~EventThread() {
    WaitFor();
}

void EventThread::Start(std::function<void()> body) {
    ended_ = false;
    thread_ = std::thread([this, body = std::move(body)] { Run(body); });
}

void EventThread::Run(const std::function<void()>& body) {
    std::string message;
    bool failed = false;
    try {
        body();
    } catch (const std::exception& e) {
        failed = true;
        message = e.what();
    } catch (...) {
        failed = true;
        message = "Unbekannte Ausnahme";
    }
    if (failed) {
        // Posted before the end is marked, so a WaitFor serving the queue shows it too.
        ErrorReporter& reporter = reporter_;
        handOver_.Post([&reporter, message] { reporter.ShowException(message); });
    }
    ended_ = true;
    handOver_.Wake();
}

void EventThread::WaitFor() {
    if (!thread_.joinable()) {
        return;
    }
    handOver_.ServeUntil([this] { return ended_.load(); });
    thread_.join();
}

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/com_port.h"
#include "platform/fake/await_deadline.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/hand_over.h"

// A TComPort on a fake device. The test thread is the user-interface thread: it serves the
// hand-overs itself. Every handler writes what it got into `log`.
class ComPortFixture : public testing::Test {
  protected:
    ComPortFixture() {
        port.OnRxChar = [this](TComPort*, int32_t anz) { Log("RxChar:" + std::to_string(anz)); };
        port.OnTxEmpty = [this](TComPort*) { Log("TxEmpty"); };
        port.OnBreak = [this](TComPort*) { Log("Break"); };
        port.OnRing = [this](TComPort*) { Log("Ring"); };
        port.OnCTS = [this](TComPort*, bool aktiv) { Log(Aktiv("CTS", aktiv)); };
        port.OnDSR = [this](TComPort*, bool aktiv) { Log(Aktiv("DSR", aktiv)); };
        port.OnRLSD = [this](TComPort*, bool aktiv) { Log(Aktiv("RLSD", aktiv)); };
        port.OnRxFlag = [this](TComPort*) { Log("RxFlag"); };
        port.OnError = [this](TComPort*, int32_t errors) {
            Log("Error:" + std::to_string(errors));
        };
        port.OnOpen = [this](TComPort* sender) {
            EXPECT_EQ(sender, &port);
            Log("Open");
        };
        port.OnClose = [this](TComPort*) { Log("Close"); };
    }

    void Log(const std::string& entry) { log.push_back(entry); }
    static std::string Aktiv(const char* name, bool aktiv) {
        return std::string(name) + (aktiv ? ":1" : ":0");
    }
    // Serves hand-overs until `count` entries are logged.
    void ServeUntilLogged(size_t count) {
        ServeUntilOrStop(
            handOver, [&] { return log.size() >= count; }, "log.size() >= count");
    }

    FakeCommDevice device;
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority priority;
    std::vector<std::string> log;  // before the port: its destructor still raises OnClose
    TComPort port{ComPortServices{device, handOver, reporter, priority}};
};

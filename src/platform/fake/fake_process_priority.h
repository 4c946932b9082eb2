/*
 * Counts requests to raise the process or user-interface thread, leaving real priorities alone.
 */
#pragma once

#include "platform/process_priority.h"

class FakeProcessPriority : public ProcessPriority {
  public:
    int processRaises = 0;
    int threadRaises = 0;
    void RaiseProcess() override { ++processRaises; }
    void RaiseUserInterfaceThread() override { ++threadRaises; }
};

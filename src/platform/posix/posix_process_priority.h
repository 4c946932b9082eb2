#pragma once

#include "platform/process_priority.h"

// Nice values: the process -10, the user-interface thread one step more. Lowering a nice value
// needs a privilege most users lack; then nothing changes.
class PosixProcessPriority : public ProcessPriority {
  public:
    void RaiseProcess() override;
    void RaiseUserInterfaceThread() override;
};

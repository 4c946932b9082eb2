#pragma once

#include "platform/module_path.h"

// The running executable as the kernel names it in /proc/self/exe.
class ProcModulePath : public ModulePath {
  public:
    // Empty when the link cannot be read.
    std::string ExecutablePath() override;
};

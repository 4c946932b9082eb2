#pragma once

#include <string>

// Where the running executable lies.
class ModulePath {
  public:
    virtual ~ModulePath() = default;
    // Full path of the running executable.
    virtual std::string ExecutablePath() = 0;
};

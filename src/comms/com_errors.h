#pragma once

#include <stdexcept>

// The port cannot be opened.
class EComHandle : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The port cannot be programmed or read.
class EComState : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

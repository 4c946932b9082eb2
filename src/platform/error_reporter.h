#pragma once

#include <string>

// Tells the user of an exception that nobody handled; the program goes on afterwards.
// Called on the user-interface thread.
class ErrorReporter {
  public:
    virtual ~ErrorReporter() = default;
    virtual void ShowException(const std::string& message) = 0;
};

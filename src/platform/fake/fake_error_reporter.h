#pragma once

#include <string>
#include <vector>

#include "platform/error_reporter.h"

// Keeps the messages that would have been shown.
class FakeErrorReporter : public ErrorReporter {
  public:
    std::vector<std::string> messages;
    void ShowException(const std::string& message) override { messages.push_back(message); }
};

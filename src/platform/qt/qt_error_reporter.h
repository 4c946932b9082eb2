#pragma once

#include <QString>

#include "platform/error_reporter.h"

// Shows an exception that nobody handled in a message box; the program goes on.
class QtErrorReporter : public ErrorReporter {
  public:
    explicit QtErrorReporter(QString title) : title_(std::move(title)) {}
    void ShowException(const std::string& message) override;

  private:
    QString title_;
};

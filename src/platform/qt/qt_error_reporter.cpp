/*
 * Blocks the caller until the user closes the error box.
 */
#include "platform/qt/qt_error_reporter.h"

#include <QMessageBox>

void QtErrorReporter::ShowException(const std::string& message) {
    QMessageBox::critical(nullptr, title_, QString::fromStdString(message));
}

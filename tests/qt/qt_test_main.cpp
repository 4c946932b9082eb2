#include <gtest/gtest.h>

#include <QApplication>

// Tests that need Qt run inside one application object, offscreen unless told otherwise, so
// that neither listing nor running them needs a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once

#include <QCoreApplication>

// The Qt application the event-loop benchmarks run in, made once.
inline QCoreApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "vardel_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

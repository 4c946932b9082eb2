#pragma once

#include <exception>
#include <functional>

#include "platform/error_reporter.h"

// Runs a handler of the user-interface thread; an exception that leaves it is shown to the
// user and the program goes on.
template <class F>
void Guarded(ErrorReporter& reporter, F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reporter.ShowException(e.what());
    } catch (...) {
        reporter.ShowException("Unbekannter Fehler");
    }
}

// The same as a callable, for timers and window events.
inline std::function<void()> GuardedHandler(ErrorReporter& reporter, std::function<void()> h) {
    return [&reporter, h = std::move(h)] { Guarded(reporter, h); };
}

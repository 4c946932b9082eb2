#pragma once

// Scheduling priority of the program: raised so that signal edges are timed promptly.
class ProcessPriority {
  public:
    virtual ~ProcessPriority() = default;
    // Raises the process (the threads it starts later inherit it) and, a step further, the
    // user-interface thread. Failures are ignored: the program then runs as it is.
    virtual void RaiseProcess() = 0;
    virtual void RaiseUserInterfaceThread() = 0;
};

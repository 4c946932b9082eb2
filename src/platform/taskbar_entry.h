#pragma once

// The application's entry in the taskbar.
class TaskbarEntry {
  public:
    virtual ~TaskbarEntry() = default;
    virtual void ShowTaskbarEntry(bool show) = 0;
};

#pragma once

#include <string>

// Where a window stands when it is shown normally (outer frame, screen pixels).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    bool normal = true;  // neither minimised nor maximised
};

// What the program logic needs of its main window.
class Window {
  public:
    virtual ~Window() = default;
    // Asks for a repaint.
    virtual void Invalidate() = 0;
    // The normal position and state; false when they cannot be had.
    virtual bool GetPlacement(WindowPlacement& placement) = 0;
    // Moves the window to the normal position and shows it there.
    virtual void SetPlacement(const WindowPlacement& placement) = 0;
    // Keeps the window above all others, or lets others cover it.
    virtual void SetStayOnTop(bool onTop) = 0;
    // Minimises the application with its windows.
    virtual void Minimize() = 0;
    // Closes the main window, which ends the program.
    virtual void Close() = 0;
};

// A text label of a window.
class Label {
  public:
    virtual ~Label() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
};

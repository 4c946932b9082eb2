#pragma once

#include <string>

// What the program logic needs of a window: a repaint request.
class Window {
  public:
    virtual ~Window() = default;
    virtual void Invalidate() = 0;
};

// A text label of a window.
class Label {
  public:
    virtual ~Label() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
};

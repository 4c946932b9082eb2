#pragma once

#include <string>

// An item of a popup menu whose caption the program logic changes.
class MenuItem {
  public:
    virtual ~MenuItem() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
};

#pragma once

#include <string>

// An item of a popup menu whose caption, state and tooltip the program logic changes.
class MenuItem {
  public:
    virtual ~MenuItem() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
    // A disabled item is greyed out and cannot be chosen; its tooltip says why.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetHint(const std::string& text) = 0;
    virtual std::string Hint() const = 0;
};

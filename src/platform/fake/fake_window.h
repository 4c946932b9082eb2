/*
 * Replaces a window and a label with plain state: calls bump a counter or overwrite a field for
 * the test to read, and a placement that was set is what GetPlacement later returns.
 */
#pragma once

#include <optional>

#include "platform/window.h"

class FakeWindow : public Window {
  public:
    int invalidations = 0;
    bool placementAvailable = true;
    WindowPlacement placement{241, 290, true};  // the form's own position
    bool shown = false;
    // Empty until the first SetStayOnTop, which tells no call from a call with false.
    std::optional<bool> stayOnTop;  // last z-order applied
    int minimizes = 0;
    bool closed = false;

    void Invalidate() override { ++invalidations; }
    bool GetPlacement(WindowPlacement& p) override {
        // When unavailable, `p` stays untouched and the result is false.
        if (placementAvailable) {
            p = placement;
        }
        return placementAvailable;
    }
    void SetPlacement(const WindowPlacement& p) override {
        placement = p;
        // Set whatever `p` contains.
        shown = true;
    }
    void SetStayOnTop(bool onTop) override { stayOnTop = onTop; }
    void Minimize() override { ++minimizes; }
    void Close() override { closed = true; }
};

class FakeLabel : public Label {
  public:
    explicit FakeLabel(std::string text = {}) : text_(std::move(text)) {}
    void SetCaption(const std::string& text) override { text_ = text; }
    std::string Caption() const override { return text_; }

  private:
    std::string text_;
};

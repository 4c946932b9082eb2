#pragma once

#include "platform/window.h"

class FakeWindow : public Window {
  public:
    int invalidations = 0;
    void Invalidate() override { ++invalidations; }
};

class FakeLabel : public Label {
  public:
    explicit FakeLabel(std::string text = {}) : text_(std::move(text)) {}
    void SetCaption(const std::string& text) override { text_ = text; }
    std::string Caption() const override { return text_; }

  private:
    std::string text_;
};

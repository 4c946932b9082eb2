#pragma once

#include <string>
#include <utility>

#include "platform/menu_item.h"

class FakeMenuItem : public MenuItem {
  public:
    explicit FakeMenuItem(std::string caption = {}) : caption_(std::move(caption)) {}
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return caption_; }

  private:
    std::string caption_;
};

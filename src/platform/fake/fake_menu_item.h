/*
 * Keeps a menu item's caption, hint and enabled flag in memory, so each getter returns what its
 * setter last stored.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/menu_item.h"

class FakeMenuItem : public MenuItem {
  public:
    /* Explicit, so that a string is not silently converted to an item; the default caption is
       empty. */
    explicit FakeMenuItem(std::string caption = {}) : caption_(std::move(caption)) {}
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return caption_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void SetHint(const std::string& text) override { hint_ = text; }
    std::string Hint() const override { return hint_; }

  private:
    std::string caption_;
    bool enabled_ = true;
    std::string hint_;
};

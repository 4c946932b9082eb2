#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/popup_menu.h"

// A popup menu that records where it was opened and runs what the test chose from it.
class FakePopupMenu : public PopupMenu {
  public:
    std::vector<std::pair<int, int>> openedAt;
    std::function<void()> choose;  // the handler of the item the user picks

    void Popup(int x, int y) override {
        openedAt.emplace_back(x, y);
        if (choose) {
            choose();
        }
    }
};

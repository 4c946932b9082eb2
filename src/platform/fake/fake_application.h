#pragma once

#include <functional>

#include "platform/application.h"

// An application object that only keeps its state and raises its events.
class FakeApplication : public Application {
  public:
    bool minimized = false;
    int broughtToFront = 0;
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;

    void Minimize() override {
        if (minimized) {
            return;
        }
        minimized = true;
        if (OnMinimize) {
            OnMinimize();
        }
    }
    void Restore() override {
        if (!minimized) {
            return;
        }
        minimized = false;
        if (OnRestore) {
            OnRestore();
        }
    }
    void BringToFront() override { ++broughtToFront; }
};

/*
 * Logs the id and count of each query, then answers with the preset result and button word.
 */
#pragma once

#include "platform/joystick.h"

// A joystick whose answer the test sets.
class FakeJoystick : public Joystick {
  public:
    uint32_t result = kNoError;
    uint32_t buttons = 0;
    uint32_t lastId = 99;
    int queries = 0;

    uint32_t GetButtons(uint32_t id, uint32_t& out) override {
        ++queries;
        lastId = id;
        // On failure `out` keeps the caller's value.
        if (result == kNoError) {
            out = buttons;
        }
        return result;
    }
};

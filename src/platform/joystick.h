#pragma once

#include <cstdint>

// The button word of a joystick, as the game port poller reads it.
class Joystick {
  public:
    // Result codes of a query.
    static constexpr uint32_t kNoError = 0;
    static constexpr uint32_t kNoDriver = 6;         // no joystick support at all
    static constexpr uint32_t kNotConfigured = 165;  // no such joystick
    static constexpr uint32_t kUnplugged = 167;      // the joystick is gone

    virtual ~Joystick() = default;
    // Queries joystick `id` (0 = first, 1 = second). On success `buttons` holds the button
    // word (bit n = button n+1 down); on failure it is left as it was.
    virtual uint32_t GetButtons(uint32_t id, uint32_t& buttons) = 0;
};

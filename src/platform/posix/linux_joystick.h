#pragma once

#include <array>
#include <string>

#include "platform/joystick.h"

// Joysticks through the Linux joystick API: /dev/input/js0 and js1 deliver js_event records;
// the button word is kept from the button events read so far. A missing /dev/input means no
// joystick support (6), a missing device no such joystick (165), a device that went away an
// unplugged joystick (167); any other failure gives 1000 plus the system's error number.
class LinuxJoystick : public Joystick {
  public:
    explicit LinuxJoystick(std::string inputDir = "/dev/input") : dir_(std::move(inputDir)) {}
    ~LinuxJoystick() override;
    LinuxJoystick(const LinuxJoystick&) = delete;
    LinuxJoystick& operator=(const LinuxJoystick&) = delete;

    uint32_t GetButtons(uint32_t id, uint32_t& buttons) override;

    static constexpr uint32_t kSystemErrorBase = 1000;

  private:
    struct Device {
        int fd = -1;
        bool wasOpen = false;
        uint32_t buttons = 0;
        std::array<unsigned char, 8> partial{};
        size_t partialSize = 0;
    };

    uint32_t Open(uint32_t id, Device& d);
    void Close(Device& d);
    void Apply(Device& d);

    std::string dir_;
    std::array<Device, 2> devices_;
};

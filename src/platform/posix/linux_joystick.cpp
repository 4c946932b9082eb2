/*
 * Keeps a button word per joystick by draining its non-blocking device file on each GetButtons
 * call. Devices open on first use and, after a read failure closes them, again on the next call.
 * Bytes collect in a per-device buffer until a record is whole, then Apply folds it into the word.
 */
#include "platform/posix/linux_joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The partial buffer holds 8 bytes and Apply copies sizeof(js_event) out of it, so the two must
// match.
static_assert(sizeof(js_event) == 8);

LinuxJoystick::~LinuxJoystick() {
    for (Device& d : devices_) {
        Close(d);
    }
}

void LinuxJoystick::Close(Device& d) {
    if (d.fd >= 0) {
        ::close(d.fd);
        d.fd = -1;
    }
    // Leftover bytes of a cut-off record would shift every record read after a reopen.
    d.partialSize = 0;
}

uint32_t LinuxJoystick::Open(uint32_t id, Device& d) {
    struct stat st {};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return kNoDriver;
    }
    const std::string path = dir_ + "/js" + std::to_string(id);
    d.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d.fd < 0) {
        if (errno == ENOENT) {
            // wasOpen survives Close, which tells a device that vanished from one that was never
            // there.
            return d.wasOpen ? kUnplugged : kNotConfigured;
        }
        if (errno == ENODEV || errno == ENXIO) {
            return kUnplugged;
        }
        return kSystemErrorBase + static_cast<uint32_t>(errno);
    }
    // A fresh device starts with the initial-state events that report every button.
    d.wasOpen = true;
    d.buttons = 0;
    return kNoError;
}

void LinuxJoystick::Apply(Device& d) {
    js_event e;
    std::memcpy(&e, d.partial.data(), sizeof e);
    d.partialSize = 0;
    // Masking the init flag lets initial-state events set buttons like later ones; the limit of 32
    // keeps the shift within the word.
    if ((e.type & ~JS_EVENT_INIT) == JS_EVENT_BUTTON && e.number < 32) {
        const uint32_t bit = uint32_t{1} << e.number;
        d.buttons = e.value != 0 ? (d.buttons | bit) : (d.buttons & ~bit);
    }
}

uint32_t LinuxJoystick::GetButtons(uint32_t id, uint32_t& buttons) {
    if (id >= devices_.size()) {
        return kNotConfigured;
    }
    Device& d = devices_[id];
    if (d.fd < 0) {
        if (const uint32_t result = Open(id, d); result != kNoError) {
            return result;
        }
    }
    for (;;) {
        const ssize_t n =
            ::read(d.fd, d.partial.data() + d.partialSize, d.partial.size() - d.partialSize);
        if (n > 0) {
            d.partialSize += static_cast<size_t>(n);
            // A record may arrive in pieces: after 5 bytes the next read asks for 3. Apply empties
            // the buffer, so a read never asks for zero bytes.
            if (d.partialSize == d.partial.size()) {
                Apply(d);
            }
            continue;
        }
        if (n == 0 || errno == EAGAIN) {
            break;  // everything read that has arrived
        }
        if (errno == EINTR) {
            continue;
        }
        // Saved first, since closing the descriptor may overwrite errno.
        const int error = errno;
        Close(d);
        return error == ENODEV ? kUnplugged : kSystemErrorBase + static_cast<uint32_t>(error);
    }
    buttons = d.buttons;
    return kNoError;
}

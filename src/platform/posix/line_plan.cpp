#include "platform/posix/line_plan.h"

#include <sys/ioctl.h>
#include <termios.h>

uint32_t ClassicSpeedCode(uint32_t bitsPerSecond) {
    struct Speed {
        uint32_t bps;
        speed_t code;
    };
    static constexpr Speed kSpeeds[] = {
        {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
        {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Speed& s : kSpeeds) {
        if (s.bps == bitsPerSecond) {
            return s.code;
        }
    }
    return 0;
}

bool PlanLine(const DCB& dcb, LinePlan& plan) {
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (dcb.BaudRate == 0 || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > 4 ||
        dcb.StopBits > 2) {
        return false;
    }
    plan = LinePlan{};
    // Raw binary line. CLOCAL, because a receiver on the carrier-detect input must not hang
    // the line up whenever its signal drops; HUPCL lowers DTR and RTS when the port is closed.
    plan.cflag = CREAD | CLOCAL | HUPCL | kSizes[dcb.ByteSize - 5];
    switch (dcb.Parity) {
        case 1:
            plan.cflag |= PARENB | PARODD;
            break;
        case 2:
            plan.cflag |= PARENB;
            break;
        case 3:
            plan.cflag |= PARENB | CMSPAR | PARODD;
            break;
        case 4:
            plan.cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    // The character format carries the parity bit either way; only fParity checks it.
    if (dcb.fParity) {
        plan.iflag |= INPCK;
    }
    // One and a half stop bits: the UART sends them with five data bits and two otherwise.
    if (dcb.StopBits != 0) {
        plan.cflag |= CSTOPB;
    }
    // The driver has one switch for both directions of the RTS/CTS handshake.
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) {
        plan.cflag |= CRTSCTS;
    }
    if (dcb.fOutX) {
        plan.iflag |= IXON;
    }
    if (dcb.fInX) {
        plan.iflag |= IXOFF;
    }
    plan.vstart = static_cast<uint8_t>(dcb.XonChar);
    plan.vstop = static_cast<uint8_t>(dcb.XoffChar);
    // Reads never wait: they return what is buffered.
    plan.vmin = 0;
    plan.vtime = 0;
    plan.speed = dcb.BaudRate;
    plan.speedCode = ClassicSpeedCode(dcb.BaudRate);
    // Linux has no DTR/DSR handshake (fOutxDsrFlow has no counterpart either): under
    // DTR_CONTROL_HANDSHAKE the DTR output is simply on. Under the RTS handshake the driver
    // drives RTS itself; it starts raised.
    (dcb.fDtrControl == DTR_CONTROL_DISABLE ? plan.modemOff : plan.modemOn) |= TIOCM_DTR;
    (dcb.fRtsControl == RTS_CONTROL_DISABLE ? plan.modemOff : plan.modemOn) |= TIOCM_RTS;
    return true;
}

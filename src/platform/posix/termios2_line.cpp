// termios2 lives in the kernel's headers, which clash with <termios.h>: this file includes
// only those.
#include "platform/posix/termios2_line.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int ApplyLinePlan(const PosixCalls& calls, int fd, const LinePlan& plan) {
    termios2 t{};
    // Read first only to keep the line discipline.
    if (calls.ioctl(fd, TCGETS2, &t) != 0) {
        return -1;
    }
    t.c_iflag = plan.iflag;
    t.c_oflag = plan.oflag;
    t.c_lflag = plan.lflag;
    t.c_cflag = (plan.cflag & ~(CBAUD | CIBAUD)) | (plan.speedCode != 0 ? plan.speedCode : BOTHER);
    t.c_ispeed = plan.speed;
    t.c_ospeed = plan.speed;
    for (cc_t& c : t.c_cc) {
        c = 0;  // every special character off
    }
    t.c_cc[VMIN] = plan.vmin;
    t.c_cc[VTIME] = plan.vtime;
    t.c_cc[VSTART] = plan.vstart;
    t.c_cc[VSTOP] = plan.vstop;
    return calls.ioctl(fd, TCSETS2, &t);
}

long ReadLineSpeed(const PosixCalls& calls, int fd) {
    termios2 t{};
    if (calls.ioctl(fd, TCGETS2, &t) != 0) {
        return -1;
    }
    return static_cast<long>(t.c_ospeed);
}

/*
 * Takes snapshots of a port's input lines and turns the difference between two of them into EV_
 * and CE_ bits. ReadLineState fills a snapshot from two independent ioctls, and the have flags it
 * sets decide which fields the other functions may use. Counters take precedence over levels
 * throughout.
 */
#include "platform/posix/line_state.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include "platform/comm_device.h"

LineState ReadLineState(const PosixCalls& calls, int fd) {
    LineState state;
    serial_icounter_struct counts{};
    if (calls.ioctl(fd, TIOCGICOUNT, &counts) == 0) {
        state.haveCounts = true;
        state.cts = counts.cts;
        state.dsr = counts.dsr;
        state.rng = counts.rng;
        state.dcd = counts.dcd;
        state.frame = counts.frame;
        state.overrun = counts.overrun;
        state.parity = counts.parity;
        state.brk = counts.brk;
        state.bufOverrun = counts.buf_overrun;
    }
    int levels = 0;
    if (calls.ioctl(fd, TIOCMGET, &levels) == 0) {
        state.haveLevels = true;
        state.levels = levels;
    }
    return state;
}

LineMark MarkOf(const LineState& state) {
    // Levels stay 0 here, so marks built from counters differ only when a counter moved.
    if (state.haveCounts) {
        return {state.cts, state.dsr, state.rng, state.dcd, 0};
    }
    if (state.haveLevels) {
        // TIOCMGET also returns outputs such as DTR and RTS; without the mask, switching those
        // would look like an input change.
        return {0, 0, 0, 0, state.levels & (TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CD)};
    }
    return {};
}

uint32_t LineEvents(const LineState& before, const LineState& after) {
    uint32_t events = 0;
    // Both snapshots need counters: the zeros left by a refused read, compared with real counts,
    // would show changes that never happened.
    if (before.haveCounts && after.haveCounts) {
        events |= before.cts != after.cts ? EV_CTS : 0;
        events |= before.dsr != after.dsr ? EV_DSR : 0;
        events |= before.rng != after.rng ? EV_RING : 0;
        events |= before.dcd != after.dcd ? EV_RLSD : 0;
        events |= before.brk != after.brk ? EV_BREAK : 0;
        // A break has its own event and does not raise EV_ERR by itself: brk going from 2 to 3
        // gives EV_BREAK alone, and frame moving as well adds EV_ERR.
        events |= LineErrors(before, after) & ~CE_BREAK ? EV_ERR : 0;
    } else if (before.haveLevels && after.haveLevels) {
        const int changed = before.levels ^ after.levels;
        events |= changed & TIOCM_CTS ? EV_CTS : 0;
        events |= changed & TIOCM_DSR ? EV_DSR : 0;
        events |= changed & TIOCM_RNG ? EV_RING : 0;
        events |= changed & TIOCM_CD ? EV_RLSD : 0;
    }
    return events;
}

uint32_t LineErrors(const LineState& before, const LineState& after) {
    if (!before.haveCounts || !after.haveCounts) {
        return 0;
    }
    uint32_t errors = 0;
    // Tested for inequality, not growth, so a counter that wraps still shows as changed.
    errors |= before.bufOverrun != after.bufOverrun ? CE_RXOVER : 0;
    errors |= before.overrun != after.overrun ? CE_OVERRUN : 0;
    errors |= before.parity != after.parity ? CE_RXPARITY : 0;
    errors |= before.frame != after.frame ? CE_FRAME : 0;
    errors |= before.brk != after.brk ? CE_BREAK : 0;
    return errors;
}

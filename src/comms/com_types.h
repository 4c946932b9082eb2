#pragma once

#include <cstdint>

// Value types of the serial port component; ordinals count from 0 in the order given.

enum TBaudRate : uint8_t {
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200
};

enum TParity : uint8_t { prNone, prOdd, prEven, prMark, prSpace };

enum TStopBits : uint8_t { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };

enum TFlowControl : uint8_t { fcNone, fcRtsCts, fcXonXoff, fcDtrDsr };

enum TRTSType : uint8_t { RTS_Handshake, RTS_Off, RTS_On };

enum TEvent : uint8_t {
    evRxChar,
    evTxEmpty,
    evRxFlag,
    evRing,
    evBreak,
    evCTS,
    evDSR,
    evError,
    evRLSD
};

// A set of TEvent: bit k stands for the member of ordinal k.
using TEvents = uint16_t;

constexpr TEvents EventBit(TEvent e) {
    return static_cast<TEvents>(1u << e);
}
inline constexpr TEvents kAllEvents = 511;

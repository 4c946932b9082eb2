/*
 * Gives GoogleTest a PrintTo overload for each of three platform records, found by
 * argument-dependent lookup when a value has to be shown. The overloads are inline so that many
 * test files can include them, and they keep no state beyond the stream they write to.
 */
#pragma once

// How failed comparisons print the plain records of the platform layer: by field, not as bytes.
// Every test file gets this header through the precompiled header, so all of them print alike.

#include <iomanip>
#include <ostream>

#include "platform/comm_device.h"
#include "platform/system_time.h"

inline void PrintTo(const SYSTEMTIME& t, std::ostream* os) {
    // The fill character stays set on a stream, while setw lasts for one value only. So the old
    // fill is kept here and put back once the padded fields are out; otherwise later output would
    // be padded with zeros.
    const auto fill = os->fill('0');
    *os << std::setw(4) << t.wYear << '-' << std::setw(2) << t.wMonth << '-' << std::setw(2)
        << t.wDay << ' ' << std::setw(2) << t.wHour << ':' << std::setw(2) << t.wMinute << ':'
        << std::setw(2) << t.wSecond << '.' << std::setw(3) << t.wMilliseconds;
    os->fill(fill);
    *os << " (day of week " << t.wDayOfWeek << ')';
}

// The unary plus turns byte-sized members into int. Without it a ByteSize of 8 would come out as a
// backspace character, not as the digit.
inline void PrintTo(const DCB& d, std::ostream* os) {
    *os << "{DCBlength " << d.DCBlength << ", BaudRate " << d.BaudRate << ", fBinary " << d.fBinary
        << ", fParity " << d.fParity << ", fOutxCtsFlow " << d.fOutxCtsFlow << ", fOutxDsrFlow "
        << d.fOutxDsrFlow << ", fDtrControl " << d.fDtrControl << ", fDsrSensitivity "
        << d.fDsrSensitivity << ", fTXContinueOnXoff " << d.fTXContinueOnXoff << ", fOutX "
        << d.fOutX << ", fInX " << d.fInX << ", fErrorChar " << d.fErrorChar << ", fNull "
        << d.fNull << ", fRtsControl " << d.fRtsControl << ", fAbortOnError " << d.fAbortOnError
        << ", fDummy2 " << d.fDummy2 << ", wReserved " << d.wReserved << ", XonLim " << d.XonLim
        << ", XoffLim " << d.XoffLim << ", ByteSize " << +d.ByteSize << ", Parity " << +d.Parity
        << ", StopBits " << +d.StopBits << ", XonChar " << +d.XonChar << ", XoffChar "
        << +d.XoffChar << ", ErrorChar " << +d.ErrorChar << ", EofChar " << +d.EofChar
        << ", EvtChar " << +d.EvtChar << ", wReserved1 " << d.wReserved1 << '}';
}

// Uses the name and value form of the DCB printer, so a test can search the text for one field.
inline void PrintTo(const COMMTIMEOUTS& t, std::ostream* os) {
    *os << "{ReadIntervalTimeout " << t.ReadIntervalTimeout << ", ReadTotalTimeoutMultiplier "
        << t.ReadTotalTimeoutMultiplier << ", ReadTotalTimeoutConstant "
        << t.ReadTotalTimeoutConstant << ", WriteTotalTimeoutMultiplier "
        << t.WriteTotalTimeoutMultiplier << ", WriteTotalTimeoutConstant "
        << t.WriteTotalTimeoutConstant << '}';
}

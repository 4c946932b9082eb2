#include "main/time_signal_relay.h"

void TimeSignalRelay::OnSecondStart(int32_t second, const EdgeStamp& seen) {
    if (target != nullptr) {
        target->OnSecondStart(second, seen);
    }
}

void TimeSignalRelay::OnBit(int32_t second, bool one) {
    if (target != nullptr) {
        target->OnBit(second, one);
    }
}

void TimeSignalRelay::OnMinuteMark(const MinuteMarkSeen& mark) {
    if (target != nullptr) {
        target->OnMinuteMark(mark);
    }
}

void TimeSignalRelay::OnSignalFault() {
    if (target != nullptr) {
        target->OnSignalFault();
    }
}

void TimeSignalRelay::OnClockSet() {
    if (target != nullptr) {
        target->OnClockSet();
    }
}

void TimeSignalRelay::OnMarkEdgeRefuted() {
    if (target != nullptr) {
        target->OnMarkEdgeRefuted();
    }
}

// The decoder on any run of edge intervals (two bytes each, milliseconds): the PC clock is set
// at a minute mark exactly when that minute's telegram passed every check, judged here on
// its own from the pulses seen: 59 pulses, even parity in each group, a date that exists and
// falls on the weekday sent, the minute right after the last good one, a mark of at most two
// seconds, and a PC clock more than the allowed difference away.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "main/fake_services.h"
#include "main/main_form.h"
#include "platform/date_time.h"

namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

struct Judgement {
    bool complete = false;        // 59 pulses, even parity in each group, decimal digits, and a
                                  // weekday that fits the date wherever the date exists
    std::optional<int64_t> good;  // minutes since 1970 of a telegram that also is in range
};

Judgement Judge(const std::vector<bool>& bits, bool overrun) {
    Judgement j;
    if (overrun || bits.size() != 59) {
        return j;
    }
    const auto field = [&](int first, std::initializer_list<int> weights) {
        int value = 0;
        int i = first;
        for (int w : weights) {
            value += bits[i++] ? w : 0;
        }
        return value;
    };
    const auto evenOnes = [&](int first, int last) {
        int ones = 0;
        for (int i = first; i <= last; ++i) {
            ones += bits[i] ? 1 : 0;
        }
        return ones % 2 == 0;
    };
    // Every four-bit digit (the units of minute, hour, day and month, and both of the year's)
    // must be a decimal one: 1010 to 1111 are corrupt like a failed parity.
    bool decimal = true;
    for (const int first : {21, 29, 36, 45, 50, 54}) {
        decimal = decimal && field(first, {1, 2, 4, 8}) <= 9;
    }
    j.complete = evenOnes(21, 28) && evenOnes(29, 35) && evenOnes(36, 58) && decimal;
    if (!j.complete) {
        return j;
    }
    const int minute = field(21, {1, 2, 4, 8, 10, 20, 40});
    const int hour = field(29, {1, 2, 4, 8, 10, 20});
    const int day = field(36, {1, 2, 4, 8, 10, 20});
    const int month = field(45, {1, 2, 4, 8, 10});
    const int year = 2000 + field(50, {1, 2, 4, 8, 10, 20, 40, 80});
    if (minute > 59 || hour > 23 || day < 1 || day > 31 || month < 1 || month > 12 || year > 2099) {
        return j;
    }
    SYSTEMTIME t{};
    t.wYear = static_cast<uint16_t>(year);
    t.wMonth = static_cast<uint16_t>(month);
    t.wDay = static_cast<uint16_t>(day);
    t.wHour = static_cast<uint16_t>(hour);
    t.wMinute = static_cast<uint16_t>(minute);
    const std::optional<int64_t> ms = EpochMsFromSystemTime(t);
    if (!ms) {
        return j;  // a day the month does not have
    }
    // A weekday (1 = Monday) that is not the date's makes the telegram corrupt.
    const auto date = std::chrono::sys_days{std::chrono::days{*ms / 86'400'000}};
    if (field(42, {1, 2, 4}) != static_cast<int>(std::chrono::weekday{date}.iso_encoding())) {
        j.complete = false;
        return j;
    }
    j.good = *ms / 60'000;
    return j;
}

struct Oracle : MinuteMarkObserver {
    DateTime pcAtEdge = 0;  // the PC clock as the edge came, before any setting
    std::vector<bool> bits;
    bool overrun = false;
    std::optional<int64_t> lastGood;  // minutes since 1970

    void Pulse(int32_t d) {
        bits.push_back(d >= 150);
        overrun = overrun || bits.size() > 59;
    }

    void OnMinuteMark(const MinuteMarkReport& report) override {
        const Judgement j = Judge(bits, overrun);
        Require(report.complete == j.complete, "a minute is complete exactly with 59 good pulses");
        Require(report.valid == j.good.has_value(), "a telegram is valid exactly when it passes");
        bool expectSet = false;
        if (j.good) {
            DateTime telegram = 0;
            Require(TryEncodeDateTime(report.telegram, telegram), "a good telegram encodes");
            const double diffMs = std::fabs(pcAtEdge - telegram) * 86'400'000.0;
            expectSet =
                lastGood && *lastGood + 1 == *j.good && report.interval <= 2000 && diffMs > 2000;
            if (std::fabs(diffMs - 2000) < 1) {
                expectSet = report.clockSet;  // rounding at the very limit is the setter's own
            }
        }
        Require(report.clockSet == expectSet, "the clock is set exactly when all checks pass");
        // An incomplete minute forgets the last good one; a range error keeps it.
        if (j.good) {
            lastGood = j.good;
        } else if (!j.complete) {
            lastGood.reset();
        }
        bits.clear();
        overrun = false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeServices services;
    services.counter.frequency = 1000;
    services.clock.now = 0;
    Require(TryEncodeDateTime(SYSTEMTIME{2004, 7, 0, 14, 10, 35, 50, 0}, services.clock.now),
            "start time");
    Oracle oracle;
    TMainForm form(services.Services({.minuteObserver = &oracle}));
    form.MilliSec_reset();

    for (size_t i = 0; i + 1 < size; i += 2) {
        const int32_t d = data[i] | (data[i + 1] << 8);
        services.counter.AdvanceMs(d);
        services.clock.AdvanceMs(d);
        if (d > 44 && d <= 349) {
            oracle.Pulse(d);
        }
        oracle.pcAtEdge = services.clock.now;
        form.Flanke();
        bool done = false;
        form.MyOnIdle(done);
    }
    return 0;
}

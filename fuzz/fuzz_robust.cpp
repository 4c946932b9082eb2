// The robust reception ("Empfang=1") on a generated true signal with faults the fuzz bytes
// choose: every time it shows, sets or sends is checked against the truth by an oracle that
// knows the signal, not the decoder.
//
// The bytes choose a start (any minute of 2001-2099, or one near a month end, a change of
// summer time or the end of 2099), the PC's clock and counter, and up to eight faults: flipped
// bits, lost pulses (one, or the same second in every minute), spikes, steady spike trains, gaps
// inside pulses, dropouts, jitter, slips of the time base, a suspend of the PC, and steady flips
// (the same bits of every minute over a stretch of minutes, as an interferer locked to the signal
// makes them).
//
// What the oracle allows, because no decoder can tell it apart from the truth:
// - A steady flip that begins before the first minute a receiver can read (minute 0 or 1) and
//   makes valid telegrams gives nothing but a consistent wrong time until the truth is seen.
//   A time off by what such a telegram was off by is allowed while the steady flip lasts and as
//   long again after it (the wrong time had that much evidence), nothing else; shown either as
//   such a telegram read, or as its UTC minute in the zone the display names (a zone read wrongly
//   from the start is held until the telegrams contradict it). Its zone bits, when they name no
//   single zone, are read as the true ones: they tell nothing of the hour. The minute, the hour
//   and the date count apart: a wrong value that keeps its own group's checks is allowed with
//   the others true, since a decoder that reads fields by evidence may combine them so.
// - Bit 19 set in most telegrams of the last hour of a month a leap second may end (March,
//   June, September, December) is a real announcement as far as anyone can tell: a leap warning
//   is then allowed.
// - A slip back of whole seconds loses those seconds' edges and keeps the edges after it a
//   second apart: nothing shows it until the next minute mark comes early in the count of
//   seconds (the mark after next when the slip swallowed the pause of the next one). Samples off by
//   that slip are allowed from it up to that mark (and a second more). A slip forward leaves a
//   pause just like lost pulses; a decoder that sends nothing after a lost pulse until the next
//   mark proves its count sends nothing wrong, so it is allowed nothing. A suspend leaves a jump
//   between the clock and the steady counter, which can be seen at once: allowed nothing.
// - A sample's edge may lie off the true second by the jitter and 30 ms more: a spike that
//   merges with the start of a pulse moves that start, as a receiver's delay would. A steady
//   spike train across the pulses' starts moves them by as far as it reaches past them, up to
//   40 ms: that much more while it lasts.
// Everything else must be right: each telegram shown, each clock setting and each sample's
// second and edge. A sample is also wrong when its edge cannot be found.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/fake_file_store.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"
#include "replay/report_json.h"
#include "signal_generator/generate.h"

namespace sg = signal_generator;
using namespace std::chrono;

namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int kMaxMinutes = 150;  // a few hours at most, so that one input stays fast
constexpr int kMaxFaults = 8;
constexpr int64_t kMaxSlipSeconds = 3;  // each way, per slip
constexpr int64_t kEdgeToleranceMs = 30;

[[noreturn]] void Wrong(const std::string& what, const std::string& line) {
    std::fprintf(stderr, "wrong: %s\n  %s\n", what.c_str(), line.c_str());
    std::abort();
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// Moments near which faults hurt most: month ends that may carry a leap second, the changes of
// summer time, the end of the century.
constexpr sys_days kSpecialDays[] = {
    sys_days{2016y / December / 31}, sys_days{2026y / June / 30},
    sys_days{2031y / March / 31},    sys_days{2026y / July / 31},
    sys_days{2024y / March / 31},    sys_days{2024y / October / 27},
    sys_days{2099y / December / 31}, sys_days{2026y / December / 17},
};

// A stretch of minutes in which the same bits are flipped in every minute.
struct SteadyFlip {
    int64_t from = 0;
    int64_t to = 0;
    std::vector<int> bits;
};

// One minute's bits read as a receiver must read them, written apart from the decoder: the
// German local minute (minutes since 1970 of that wall clock) and the UTC minute, or nothing
// when a parity, a range, the date or the weekday fails, or the zone bits do not say one zone.
struct ReadMinute {
    int64_t local = 0;
    int64_t utc = 0;
};

int Bcd(const sg::TelegramBits& b, int first, int count) {
    static constexpr int kWeights[] = {1, 2, 4, 8, 10, 20, 40, 80};
    int value = 0;
    for (int i = 0; i < count; ++i) {
        value += b[static_cast<size_t>(first + i)] ? kWeights[i] : 0;
    }
    return value;
}

bool EvenParity(const sg::TelegramBits& b, int first, int last) {
    int ones = 0;
    for (int i = first; i <= last; ++i) {
        ones += b[static_cast<size_t>(i)] ? 1 : 0;
    }
    return ones % 2 == 0;
}

bool DigitOk(const sg::TelegramBits& b, int first) {
    return Bcd(b, first, 4) <= 9;
}

std::optional<ReadMinute> Read(const sg::TelegramBits& b) {
    if (b[0] || !b[20] || b[17] == b[18] || !EvenParity(b, 21, 28) || !EvenParity(b, 29, 35) ||
        !EvenParity(b, 36, 58)) {
        return std::nullopt;
    }
    for (int first : {21, 29, 36, 45, 50, 54}) {
        if (!DigitOk(b, first)) {
            return std::nullopt;
        }
    }
    const int minute = Bcd(b, 21, 7);
    const int hour = Bcd(b, 29, 6);
    const unsigned day = static_cast<unsigned>(Bcd(b, 36, 6));
    const unsigned weekday = static_cast<unsigned>(Bcd(b, 42, 3));
    const unsigned month = static_cast<unsigned>(Bcd(b, 45, 5));
    const int year = 2000 + Bcd(b, 50, 8);
    const year_month_day date{std::chrono::year{year} / month / day};
    if (minute > 59 || hour > 23 || !date.ok() ||
        std::chrono::weekday{sys_days{date}}.iso_encoding() != weekday) {
        return std::nullopt;
    }
    const int64_t local = sys_days{date}.time_since_epoch().count() * 1440 + hour * 60 + minute;
    return ReadMinute{local, local - (b[17] ? 120 : 60)};
}

int64_t LocalMinute(int64_t utcMs) {
    const sg::GermanTime g = sg::ToGermanTime(sg::UtcTime{milliseconds{utcMs}});
    return FloorDiv(g.local.time_since_epoch().count(), kMinuteMs);
}

// "YYYY-MM-DD HH:MM" with quotes, as a report line writes a telegram.
std::string MinuteText(int64_t localMinute) {
    const sys_days day{days{FloorDiv(localMinute, 1440)}};
    const year_month_day ymd{day};
    const int64_t m = localMinute - FloorDiv(localMinute, 1440) * 1440;
    char text[40];
    std::snprintf(text, sizeof text, "\"%04d-%02u-%02u %02d:%02d\"", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(m / 60), static_cast<int>(m % 60));
    return text;
}

// Steady flips that overlap make telegrams of their bits together while they do: each stretch
// of minutes in which the same flips are at work is a steady flip of its own, of all their
// bits: the generator turns a bit over once however many of them name it.
std::vector<SteadyFlip> CombinedFlips(const std::vector<SteadyFlip>& steady) {
    std::set<int64_t> cuts;
    for (const SteadyFlip& s : steady) {
        cuts.insert(s.from);
        cuts.insert(s.to);
    }
    std::vector<SteadyFlip> out;
    for (auto it = cuts.begin(); it != cuts.end() && std::next(it) != cuts.end(); ++it) {
        SteadyFlip c{*it, *std::next(it), {}};
        int64_t since = 0;
        std::set<int> bits;
        for (const SteadyFlip& s : steady) {
            if (s.from <= c.from && c.to <= s.to) {
                since = std::max(since, s.from);
                bits.insert(s.bits.begin(), s.bits.end());
            }
        }
        if (bits.empty()) {
            continue;
        }
        // Read since the latest of them began; the truth was hidden until then.
        c.from = since;
        c.bits.assign(bits.begin(), bits.end());
        out.push_back(c);
    }
    return out;
}

class Oracle {
  public:
    Oracle(const sg::GeneratorOptions& signal, const std::vector<SteadyFlip>& steady,
           int64_t maxJitterMs)
        : signal_(signal),
          startUtcMs_(sg::StartInstant(signal).time_since_epoch().count()),
          maxJitterMs_(maxJitterMs) {
        for (const SteadyFlip& s : CombinedFlips(steady)) {
            if (s.from > 1) {
                continue;  // the truth was there to be seen first
            }
            for (int64_t m = s.from; m < s.to; ++m) {
                sg::TelegramBits bits = TrueBits(m);
                for (int bit : s.bits) {
                    bits[static_cast<size_t>(bit)] = !bits[static_cast<size_t>(bit)];
                }
                // Zone bits that name neither zone or both say nothing about the hour: a decoder
                // that takes the zone from other minutes reads the rest of such a telegram.
                const sg::TelegramBits truth = TrueBits(m);
                if (bits[17] == bits[18]) {
                    bits[17] = truth[17];
                    bits[18] = truth[18];
                }
                // The minute, the hour and the date are read apart: one of them may fail its
                // checks while another reads a wrong value that keeps its own, and a decoder may
                // take that value with the others from the truth.
                constexpr std::pair<size_t, size_t> kGroups[] = {{21, 28}, {29, 35}, {36, 58}};
                const int64_t trueUtc = FloorDiv(startUtcMs_, kMinuteMs) + m + 1;
                for (unsigned taken = 1; taken < 8; ++taken) {
                    sg::TelegramBits read = bits;
                    for (size_t g = 0; g < 3; ++g) {
                        for (size_t b = kGroups[g].first; b <= kGroups[g].second; ++b) {
                            read[b] = (taken >> g) & 1 ? bits[b] : truth[b];
                        }
                    }
                    const std::optional<ReadMinute> r = Read(read);
                    if (r && r->utc != trueUtc) {
                        offsets_.push_back({r->local - LocalMinute(trueUtc * kMinuteMs),
                                            r->utc - trueUtc, s.to + (s.to - s.from)});
                    }
                }
            }
        }
        leapAllowed_ = LeapIndistinguishable();
    }

    // One report line of the replay.
    void Check(const std::string& line) const {
        if (ReportField(line, "sample") == "true") {
            CheckSample(line);
        } else if (ReportField(line, "valid") == "true") {
            CheckShown(line);
        }
    }

  private:
    struct Offset {
        int64_t localMinutes;
        int64_t utcMinutes;
        int64_t untilMinute;  // allowed up to this minute of the run
    };

    sg::TelegramBits TrueBits(int64_t minute) const {
        const sg::UtcMinute at = floor<minutes>(sg::StartInstant(signal_)) + minutes{minute};
        return sg::EncodeMinute(sg::DescribeMinute(at, std::nullopt));
    }

    // The true signal's time at `t` ms of the list: the slips and a fast time base undone.
    int64_t Unwarp(int64_t t) const {
        const int64_t ppm = signal_.fast_ppm;
        const int64_t u = ppm == 0 ? t : t * 1'000'000 / (1'000'000 + ppm);
        int64_t raw = u;
        for (int round = 0; round < 8; ++round) {
            int64_t shift = 0;
            for (const sg::Slip& s : signal_.slips) {
                const int64_t from = s.by_ms > 0 ? s.at_ms : s.at_ms - s.by_ms;
                shift += raw >= from ? s.by_ms : 0;
            }
            raw = u - shift;
        }
        return raw;
    }

    bool OffsetAllowed(int64_t minuteOfRun, bool utc, int64_t off) const {
        return std::any_of(offsets_.begin(), offsets_.end(), [&](const Offset& o) {
            return minuteOfRun <= o.untilMinute && (utc ? o.utcMinutes : o.localMinutes) == off;
        });
    }

    // A sample `offSeconds` off at `rawMs` of the true signal, in the minute a slip back ended in.
    bool SlipAllowed(int64_t rawMs, int64_t offSeconds) const {
        int64_t inWindow = 0;
        for (const sg::Slip& s : signal_.slips) {
            if (s.by_ms >= 0) {
                continue;
            }
            const int64_t end = s.at_ms - s.by_ms;
            // A slip that ends within the last two seconds of a minute swallows that minute's
            // mark: the pause before it is no longer than a second's.
            const int64_t nextMark = FloorDiv(end + 2000 + kMinuteMs - 1, kMinuteMs) * kMinuteMs;
            if (rawMs >= s.at_ms && rawMs < nextMark + 1000) {
                inWindow += s.by_ms / 1000;
                if (s.by_ms / 1000 == offSeconds) {
                    return true;
                }
            }
        }
        return inWindow != 0 && inWindow == offSeconds;
    }

    void CheckShown(const std::string& line) const {
        const int64_t t = std::stoll(ReportField(line, "t"));
        // The mark may come early (a spike) or up to a second late (the pulse of second 0 lost).
        const int64_t minuteOfRun = FloorDiv(Unwarp(t) + 500, kMinuteMs);
        const int64_t trueLocal = LocalMinute(startUtcMs_ + minuteOfRun * kMinuteMs);
        const std::string shown = ReportField(line, "telegram");
        if (shown == MinuteText(trueLocal)) {
            return;
        }
        // A wrong UTC minute that a steady flip made is also allowed in the zone the display
        // names: a zone read wrongly from the start is held until the telegrams contradict it.
        const int64_t trueUtc = FloorDiv(startUtcMs_, kMinuteMs) + minuteOfRun;
        const int64_t shownZone = ReportField(line, "summer") == "true" ? 120 : 60;
        for (const Offset& o : offsets_) {
            if (minuteOfRun <= o.untilMinute &&
                (shown == MinuteText(trueLocal + o.localMinutes) ||
                 shown == MinuteText(trueUtc + o.utcMinutes + shownZone))) {
                return;
            }
        }
        Wrong(ReportField(line, "clock_set") == "true" ? "clock set to a wrong time"
                                                       : "a wrong time shown",
              line);
    }

    void CheckSample(const std::string& line) const {
        const int64_t t = std::stoll(ReportField(line, "t"));
        if (t < 0) {
            Wrong("a sample whose edge is not one of the signal's", line);
        }
        const int64_t trueMs = startUtcMs_ + Unwarp(t);
        const int64_t utc = std::stoll(ReportField(line, "utc"));
        const int64_t trueSecond = FloorDiv(trueMs + 500, 1000);
        const int64_t minuteOfRun = FloorDiv(Unwarp(t), kMinuteMs);
        const int64_t off = utc - trueSecond;
        auto minutesAllowed = [&](int64_t seconds) {
            return seconds % 60 == 0 && OffsetAllowed(minuteOfRun, true, seconds / 60);
        };
        // A slip back and a wrong minute held from the start may come together.
        bool allowed = off == 0 || minutesAllowed(off);
        constexpr int64_t kSlipsAtMost = kMaxFaults * kMaxSlipSeconds;
        for (int64_t slip = -kSlipsAtMost; !allowed && slip <= kSlipsAtMost; ++slip) {
            allowed = slip != 0 && SlipAllowed(Unwarp(t), slip) &&
                      (slip == off || minutesAllowed(off - slip));
        }
        if (!allowed) {
            Wrong("a sample for a wrong second (" + std::to_string(off) + " s)", line);
        }
        const int64_t tolerance = std::max(kEdgeToleranceMs, TrainDelayMs(Unwarp(t)));
        if (std::llabs(trueMs - trueSecond * 1000) > maxJitterMs_ + tolerance) {
            Wrong("a sample stamped with an edge off its second", line);
        }
        if (ReportField(line, "leap") == "true" && !leapAllowed_) {
            Wrong("a false leap warning", line);
        }
    }

    // How late a steady spike train across the pulses' starts makes them begin at `rawMs` of
    // the true signal (a second either side of it, for the edges at its ends).
    int64_t TrainDelayMs(int64_t rawMs) const {
        int64_t delay = 0;
        for (const sg::SpikeTrain& train : signal_.spike_trains) {
            if (rawMs < train.from_ms - 1000 || rawMs >= train.to_ms + 1000) {
                continue;
            }
            const int64_t begin = train.phase_ms < 500 ? train.phase_ms : train.phase_ms - 1000;
            if (begin <= maxJitterMs_) {
                delay = std::max(delay, begin + train.width_ms);
            }
        }
        return delay;
    }

    // Bit 19 set in more than half of the telegrams of a permitted month's last UTC hour.
    bool LeapIndistinguishable() const {
        std::vector<int64_t> setMinutes;
        for (const sg::FlippedBit& f : signal_.flipped_bits) {
            if (f.bit == 19) {
                setMinutes.push_back(FloorDiv(startUtcMs_, kMinuteMs) + f.minute + 1);
            }
        }
        std::sort(setMinutes.begin(), setMinutes.end());
        setMinutes.erase(std::unique(setMinutes.begin(), setMinutes.end()), setMinutes.end());
        std::set<int64_t> monthEnds;  // days since 1970
        for (int64_t m : setMinutes) {
            const sys_seconds at{seconds{m * 60}};
            const year_month_day d{floor<days>(at)};
            const sys_days next =
                sys_days{year_month_day_last{d.year() / d.month() / last}} + days{1};
            const unsigned month = static_cast<unsigned>(d.month());
            if (month % 3 == 0 && next - at <= hours{1}) {
                monthEnds.insert(next.time_since_epoch().count());
            }
        }
        for (int64_t end : monthEnds) {
            const int64_t endMinute = end * 1440;
            const auto n = std::count_if(setMinutes.begin(), setMinutes.end(), [&](int64_t m) {
                return m >= endMinute - 60 && m < endMinute;
            });
            if (n > 30) {
                return true;
            }
        }
        return false;
    }

    const sg::GeneratorOptions& signal_;
    int64_t startUtcMs_;
    int64_t maxJitterMs_;
    std::vector<Offset> offsets_;
    bool leapAllowed_ = false;
};

// What an input chose, for reading a finding (VARDEL_FUZZ_SHOW=1).
void Show(const sg::GeneratorOptions& s, const ReplayOptions& o,
          const std::vector<SteadyFlip>& steady) {
    const auto start = sg::StartInstant(s).time_since_epoch().count();
    std::fprintf(
        stderr, "start %lld ms UTC (minute %lld), %lld min, clock right %d, counter %d ppm\n",
        static_cast<long long>(start), static_cast<long long>(start / kMinuteMs),
        static_cast<long long>(s.duration.count() / kMinuteMs), o.clockRight ? 1 : 0, o.counterPpm);
    for (const SteadyFlip& f : steady) {
        std::fprintf(stderr, "steady flip of minutes %lld-%lld, bits",
                     static_cast<long long>(f.from), static_cast<long long>(f.to - 1));
        for (int bit : f.bits) {
            std::fprintf(stderr, " %d", bit);
        }
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "%zu flipped bits, %zu lost pulses, %zu spikes, jitter %lld ms\n",
                 s.flipped_bits.size(), s.lost_pulses.size(), s.spikes.size(),
                 static_cast<long long>(s.jitter.max_ms));
    for (const sg::FlippedBit& f : s.flipped_bits) {
        std::fprintf(stderr, "flipped %lld:%d\n", static_cast<long long>(f.minute), f.bit);
    }
    for (const sg::LostPulse& l : s.lost_pulses) {
        std::fprintf(stderr, "lost %lld:%d\n", static_cast<long long>(l.minute), l.second);
    }
    for (const sg::SpikeTrain& t : s.spike_trains) {
        std::fprintf(stderr, "spike train %lld-%lld ms, phase %lld, width %lld\n",
                     static_cast<long long>(t.from_ms), static_cast<long long>(t.to_ms),
                     static_cast<long long>(t.phase_ms), static_cast<long long>(t.width_ms));
    }
    for (const sg::PulseGap& g : s.pulse_gaps) {
        std::fprintf(stderr, "pulse gap +%lld ms, %lld ms wide, %lld-%lld ms\n",
                     static_cast<long long>(g.offset_ms), static_cast<long long>(g.width_ms),
                     static_cast<long long>(g.from_ms), static_cast<long long>(g.to_ms));
    }
    for (const sg::Dropout& d : s.dropouts) {
        std::fprintf(stderr, "dropout %lld-%lld ms\n", static_cast<long long>(d.from_ms),
                     static_cast<long long>(d.to_ms));
    }
    for (const sg::Slip& l : s.slips) {
        std::fprintf(stderr, "slip at %lld ms by %lld ms\n", static_cast<long long>(l.at_ms),
                     static_cast<long long>(l.by_ms));
    }
    for (const ReplayOptions::Suspend& p : o.suspends) {
        std::fprintf(stderr, "suspend at %lld ms for %lld ms\n", static_cast<long long>(p.atMs),
                     static_cast<long long>(p.ms));
    }
    if (s.fast_ppm != 0) {
        std::fprintf(stderr, "time base %d ppm fast\n", s.fast_ppm);
    }
}

int64_t Start(FuzzedDataProvider& in) {
    const int64_t firstMinute = sys_days{2001y / January / 1}.time_since_epoch().count() * 1440;
    const int64_t lastMinute = sys_days{2099y / December / 31}.time_since_epoch().count() * 1440;
    if (in.ConsumeBool()) {
        const sys_days day =
            kSpecialDays[in.ConsumeIntegralInRange<size_t>(0, std::size(kSpecialDays) - 1)];
        // From 23:00 UTC the day before to 01:00 UTC the day after, give or take.
        return day.time_since_epoch().count() * 1440 +
               in.ConsumeIntegralInRange<int64_t>(-60, 1500);
    }
    return in.ConsumeIntegralInRange<int64_t>(firstMinute, lastMinute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    sg::GeneratorOptions signal;
    const int64_t startMinute = Start(in);
    signal.start = sg::UtcTime{minutes{startMinute}};
    const int minutesRun = in.ConsumeIntegralInRange(3, kMaxMinutes);
    signal.duration = minutes{minutesRun};
    const int64_t runMs = int64_t{minutesRun} * kMinuteMs;

    ReplayOptions options;
    options.settingsFile = "Vardel.ini";
    options.samples = true;
    options.clockRight = in.ConsumeBool();
    options.counterPpm = in.ConsumeIntegralInRange<int32_t>(-500, 500);
    // The PC's clock starts anywhere within a day of the signal's local time.
    options.startLocalMs = LocalMinute(startMinute * kMinuteMs) * kMinuteMs +
                           in.ConsumeIntegralInRange<int64_t>(-86'400'000, 86'400'000);

    std::vector<SteadyFlip> steady;
    const auto anyMs = [&] { return in.ConsumeIntegralInRange<int64_t>(0, runMs); };
    const auto anyMinute = [&] { return in.ConsumeIntegralInRange<int64_t>(0, minutesRun - 1); };
    for (int faults = in.ConsumeIntegralInRange(0, kMaxFaults); faults > 0; --faults) {
        switch (in.ConsumeIntegralInRange(0, 10)) {
            case 0:
                signal.flipped_bits.push_back({anyMinute(), in.ConsumeIntegralInRange(0, 58)});
                break;
            case 1: {
                // One lost pulse, or the same second's lost in every minute from then on.
                const int64_t from = anyMinute();
                const int second = in.ConsumeIntegralInRange(0, 58);
                const int64_t to = in.ConsumeBool() ? minutesRun : from + 1;
                for (int64_t m = from; m < to; ++m) {
                    signal.lost_pulses.push_back({m, second});
                }
                break;
            }
            case 2:
                for (int n = in.ConsumeIntegralInRange(1, 40); n > 0; --n) {
                    signal.spikes.push_back({anyMs(), in.ConsumeIntegralInRange<int64_t>(1, 60)});
                }
                break;
            case 3: {
                const int64_t from = anyMs();
                signal.spike_trains.push_back({from, from + anyMs() + 1,
                                               in.ConsumeIntegralInRange<int64_t>(0, 999),
                                               in.ConsumeIntegralInRange<int64_t>(1, 40)});
                break;
            }
            case 4: {
                const int64_t from = anyMs();
                signal.pulse_gaps.push_back({in.ConsumeIntegralInRange<int64_t>(1, 190),
                                             in.ConsumeIntegralInRange<int64_t>(1, 30), from,
                                             from + anyMs() + 1});
                break;
            }
            case 5: {
                const int64_t from = anyMs();
                signal.dropouts.push_back(
                    {from, from + in.ConsumeIntegralInRange<int64_t>(1, 3'600'000)});
                break;
            }
            case 6:
                signal.jitter = {in.ConsumeIntegral<uint64_t>(),
                                 in.ConsumeIntegralInRange<int64_t>(0, 20)};
                break;
            case 7:
                signal.slips.push_back(
                    {anyMs(), 1000 * in.ConsumeIntegralInRange(-kMaxSlipSeconds, kMaxSlipSeconds)});
                break;
            case 8:
                options.suspends.push_back(
                    {anyMs(), in.ConsumeIntegralInRange<int64_t>(1, 7'200'000)});
                break;
            case 9: {
                SteadyFlip s;
                s.from = in.ConsumeBool() ? 0 : anyMinute();
                s.to = std::min<int64_t>(s.from + in.ConsumeIntegralInRange(1, kMaxMinutes),
                                         minutesRun);
                for (int n = in.ConsumeIntegralInRange(1, 3); n > 0; --n) {
                    s.bits.push_back(in.ConsumeIntegralInRange(17, 58));
                }
                std::sort(s.bits.begin(), s.bits.end());
                s.bits.erase(std::unique(s.bits.begin(), s.bits.end()), s.bits.end());
                for (int64_t m = s.from; m < s.to; ++m) {
                    for (int bit : s.bits) {
                        signal.flipped_bits.push_back({m, bit});
                    }
                }
                steady.push_back(std::move(s));
                break;
            }
            default:
                signal.fast_ppm = in.ConsumeIntegralInRange<int32_t>(-300, 300);
                break;
        }
    }

    if (std::getenv("VARDEL_FUZZ_SHOW") != nullptr) {
        Show(signal, options, steady);
    }
    // Every line of the replay as well, to follow how a wrong time came about.
    const bool showLines = std::getenv("VARDEL_FUZZ_LINES") != nullptr;
    sg::GeneratedSignal generated;
    try {
        generated = sg::Generate(signal);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const Oracle oracle(signal, steady, signal.jitter.max_ms);

    FakeFileStore files;
    files.files["Vardel.ini"] = "[TimeSettings]\nEmpfang=1\n";
    std::ostringstream out;
    ReplaySession session(options, files, out);
    const auto checkLines = [&] {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            if (showLines) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            oracle.Check(line);
        }
        out.str({});
    };
    int64_t previous = 0;
    for (const sg::SignalEdge& edge : generated.edges) {
        if (edge.t_ms < previous) {
            std::abort();  // the generator's list must ascend
        }
        previous = edge.t_ms;
        session.Edge(edge.t_ms);
        checkLines();
    }
    session.Finish();
    checkLines();
    return 0;
}

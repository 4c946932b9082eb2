/*
 * Builds the signal as a list of moments at which the line toggles, then plays them in order to
 * get edges. The constructor validates and prepares the options; Minute works out a minute's
 * record from them alone, and PulseToggles turns its bits into moments. NextMinute adds spikes,
 * applies dropouts and carries unfinished moments and the line's state to the next call, so its
 * chunks follow one another. Faults are placed on the true signal's time, and Warp moves a moment
 * to the list's time only when it is output.
 */
#include "signal_generator/signal_generator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace signal_generator {

using namespace std::chrono;

namespace {

constexpr int64_t kNormalMinuteMs = 60'000;
constexpr int kDataSeconds = 59;  // seconds 0..58 carry the bits

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::invalid_argument(what);
    }
}

// Joins dropouts that overlap or touch: 0..100, 50..80 and 100..200 become 0..200. NextMinute
// keeps a single in_dropout_ flag, so with overlapping entries the end of one would lift the rest
// while another still ran.
std::vector<Dropout> Merged(std::vector<Dropout> dropouts) {
    std::sort(dropouts.begin(), dropouts.end(),
              [](const Dropout& a, const Dropout& b) { return a.from_ms < b.from_ms; });
    std::vector<Dropout> merged;
    for (const Dropout& d : dropouts) {
        if (!merged.empty() && d.from_ms <= merged.back().to_ms) {
            merged.back().to_ms = std::max(merged.back().to_ms, d.to_ms);
        } else {
            merged.push_back(d);
        }
    }
    return merged;
}

}  // namespace

SignalGenerator::SignalGenerator(const GeneratorOptions& options)
    : options_(options),
      start_(StartInstant(options)),
      first_minute_(floor<minutes>(start_)),
      jitter_(options.jitter.seed, options.jitter.max_ms) {
    // Comes before the preparation below, which relies on jumps that are not zero and on dropouts
    // with from < to.
    Validate();

    std::sort(options_.spikes.begin(), options_.spikes.end(),
              [](const Spike& a, const Spike& b) { return a.at_ms < b.at_ms; });
    std::sort(options_.slips.begin(), options_.slips.end(),
              [](const Slip& a, const Slip& b) { return a.at_ms < b.at_ms; });
    // One jump must be over before the next: two jumps back at once would move the later
    // edges further back than the edges lost, and the list would no longer ascend.
    for (size_t i = 1; i < options_.slips.size(); ++i) {
        const Slip& before = options_.slips[i - 1];
        // A jump of -300 at 1000 is over at 1300, so the next may come at 1300 at the earliest.
        Require(options_.slips[i].at_ms >= before.at_ms + std::abs(before.by_ms),
                "slip: each must come after the one before is over");
    }
    // A jump back: the line rests over the stretch the later edges move onto.
    for (const Slip& slip : options_.slips) {
        // For a jump of -200 at 5000 the line rests over 5000..5200, and the edge at 5200 lands at
        // 5000 in the list.
        if (slip.by_ms < 0) {
            options_.dropouts.push_back({slip.at_ms, slip.at_ms - slip.by_ms});
        }
    }
    options_.dropouts = Merged(std::move(options_.dropouts));
    for (const Dropout& d : options_.dropouts) {
        dropout_bounds_.push_back({d.from_ms, true});
        dropout_bounds_.push_back({d.to_ms, false});
    }

    // A start inside a pulse: the run begins with the line in the pulse, and its first edge is
    // the end of that pulse. Earlier minutes' pulses are all over by then.
    for (int64_t t : PulseToggles(Minute(0))) {
        // Only the parity matters, so the order of the toggles does not. A start 50 ms into a 100
        // ms pulse gives toggles at -50 and 50: the first makes the line active, and the second is
        // left for NextMinute.
        if (t < 0) {
            raw_active_ = !raw_active_;
        }
    }
    // Dropouts are not considered here: one that begins at 0 inside a pulse shows up as an edge at
    // 0, not as a different initial level.
    out_active_ = raw_active_;
    initial_high_ = LevelOf(out_active_);
}

void SignalGenerator::Validate() const {
    const int64_t short_ms = options_.short_pulse.count();
    const int64_t long_ms = options_.long_pulse.count();
    const int64_t jitter_ms = options_.jitter.max_ms;
    Require(short_ms > 0 && long_ms > 0, "pulse lengths must be positive");
    Require(jitter_ms >= 0, "jitter must not be negative");
    // With a 200 ms pulse, a jitter of 399 gives 998 and passes, while 400 gives 1000 and is
    // refused. This also keeps the jitter below 500 ms.
    Require(std::max(short_ms, long_ms) + 2 * jitter_ms < 1000,
            "a pulse with its jitter must end before the next second's pulse can begin");
    for (const LostPulse& lost : options_.lost_pulses) {
        // Second 59 has a pulse only in the leap minute, so it can be lost only there.
        Require(lost.minute >= 0 && lost.second >= 0 &&
                    (lost.second < kDataSeconds ||
                     (lost.second == kDataSeconds && IsLeapMinute(lost.minute))),
                "lost pulse: no pulse in that second");
    }
    for (const FlippedBit& flip : options_.flipped_bits) {
        Require(flip.minute >= 0 && flip.bit >= 0 && flip.bit < kDataSeconds,
                "flipped bit: bits are 0..58");
    }
    for (const Spike& spike : options_.spikes) {
        Require(spike.at_ms >= 0 && spike.width_ms > 0, "spike: needs a time >= 0 and a width");
    }
    for (const Dropout& d : options_.dropouts) {
        Require(d.from_ms >= 0 && d.to_ms > d.from_ms, "dropout: needs 0 <= from < to");
    }
    for (const SpikeTrain& train : options_.spike_trains) {
        Require(train.from_ms >= 0 && train.to_ms > train.from_ms && train.phase_ms >= 0 &&
                    train.phase_ms < 1000 && train.width_ms > 0 && train.width_ms < 1000,
                "spike train: needs 0 <= from < to, a phase of 0..999 ms and a width");
    }
    for (const PulseGap& gap : options_.pulse_gaps) {
        Require(
            gap.offset_ms > 0 && gap.width_ms > 0 && gap.from_ms >= 0 && gap.to_ms > gap.from_ms,
            "pulse gap: needs an offset and a width above 0");
    }
    for (const Slip& slip : options_.slips) {
        Require(slip.at_ms >= 0 && slip.by_ms != 0, "slip: needs a time >= 0 and a jump");
    }
    Require(options_.fast_ppm > -1'000'000 && options_.fast_ppm < 1'000'000,
            "fast: the time base must run forwards");
}

// Each slip is compared with the unshifted t_ms, so at_ms means the true signal's time whatever
// the slips before it did. A jump forward applies from at_ms itself; a jump back applies only
// after its rest, so edges before that keep their place.
int64_t SignalGenerator::Warp(int64_t t_ms) const {
    int64_t t = t_ms;
    for (const Slip& slip : options_.slips) {
        if (slip.by_ms > 0 && t_ms >= slip.at_ms) {
            t += slip.by_ms;
        } else if (slip.by_ms < 0 && t_ms >= slip.at_ms - slip.by_ms) {
            t += slip.by_ms;
        }
    }
    // The rate acts on the time already shifted by the slips. At 500 ppm, 60000 becomes 60030; the
    // division drops fractions of a millisecond.
    return t + t * options_.fast_ppm / 1'000'000;
}

// Steps through the seconds of the minute, 61 of them in a leap minute since end_ms is then a
// second later.
std::vector<int64_t> SignalGenerator::TrainSpikes(const MinuteRecord& minute) const {
    std::vector<int64_t> at;
    for (const SpikeTrain& train : options_.spike_trains) {
        for (int64_t begin = minute.start_ms; begin < minute.end_ms; begin += 1000) {
            const int64_t t = begin + train.phase_ms;
            // The window is tested against the spike's own begin, phase included: with a phase of
            // 300 and a window of 1200..3000, spikes come at 1300 and 2300.
            if (t >= train.from_ms && t < train.to_ms && t >= 0) {
                at.push_back(t);
                at.push_back(t + train.width_ms);
            }
        }
    }
    return at;
}

bool SignalGenerator::IsLeapMinute(int64_t index) const {
    return options_.leap_second_after.has_value() &&
           *options_.leap_second_after == first_minute_ + minutes{index};
}

// For a start 20 s into its minute, minute 0 begins at -20000 and minute 1 at 40000.
int64_t SignalGenerator::StartMs(int64_t index) const {
    const UtcMinute utc_start = first_minute_ + minutes{index};
    int64_t ms = duration_cast<milliseconds>(utc_start - start_).count();
    const auto& leap = options_.leap_second_after;
    // sys_time does not count leap seconds, so the minutes after the leap minute are moved by
    // hand. A leap second before the run's first minute has no effect on times counted from the
    // start.
    if (leap && *leap >= first_minute_ && *leap < utc_start) {
        ms += 1000;
    }
    return ms;
}

bool SignalGenerator::IsLost(int64_t index, int second) const {
    return std::any_of(
        options_.lost_pulses.begin(), options_.lost_pulses.end(),
        [&](const LostPulse& lost) { return lost.minute == index && lost.second == second; });
}

// Half-open, matching NextMinute: an edge at to_ms itself is sent again.
bool SignalGenerator::InDropout(int64_t t_ms) const {
    return std::any_of(options_.dropouts.begin(), options_.dropouts.end(),
                       [&](const Dropout& d) { return d.from_ms <= t_ms && t_ms < d.to_ms; });
}

// Depends on the prepared options alone, not on the state NextMinute advances, so it may be asked
// for any index from 0 up in any order.
MinuteRecord SignalGenerator::Minute(int64_t index) const {
    if (index < 0) {
        throw std::invalid_argument("minute index must not be negative");
    }
    MinuteRecord minute;
    minute.index = index;
    minute.utc_start = first_minute_ + minutes{index};
    minute.start_ms = StartMs(index);
    minute.leap_second = IsLeapMinute(index);
    minute.end_ms = minute.start_ms + kNormalMinuteMs + (minute.leap_second ? 1000 : 0);
    minute.sent = DescribeMinute(minute.utc_start, options_.leap_second_after);
    minute.bits = EncodeMinute(minute.sent);

    const int64_t jitter_here = jitter_.ForMinute(index)[0];
    // Even a start exactly on the minute is not whole if the jitter moves the first edge to before
    // 0.
    minute.whole = minute.start_ms + jitter_here >= 0;

    const int seconds_with_pulse = kDataSeconds + (minute.leap_second ? 1 : 0);
    for (int second = 0; second < seconds_with_pulse; ++second) {
        // Counts seconds, not list entries, so a pulse listed twice is lost once.
        minute.lost_pulses += IsLost(index, second) ? 1 : 0;
    }
    // Flags rather than direct inversion: a bit listed twice is still inverted once instead of
    // being turned back.
    std::vector<bool> flipped(kDataSeconds, false);
    for (const FlippedBit& flip : options_.flipped_bits) {
        if (flip.minute == index) {
            flipped[static_cast<size_t>(flip.bit)] = true;
        }
    }
    for (int bit = 0; bit < kDataSeconds; ++bit) {
        if (flipped[static_cast<size_t>(bit)]) {
            minute.bits[static_cast<size_t>(bit)] = !minute.bits[static_cast<size_t>(bit)];
            ++minute.flipped_bits;
        }
    }
    for (const Spike& spike : options_.spikes) {
        if (spike.at_ms >= minute.start_ms && spike.at_ms < minute.end_ms) {
            ++minute.spikes;
        }
    }
    // Every spike contributes two moments, its begin and its end.
    minute.spikes += static_cast<int>(TrainSpikes(minute).size() / 2);
    for (const PulseGap& gap : options_.pulse_gaps) {
        // A pulse gap counts once for a minute its window touches, however many pulses it cuts.
        // That is enough for Intact, which only asks whether the count is zero.
        minute.spikes += gap.from_ms < minute.end_ms && gap.to_ms > minute.start_ms ? 1 : 0;
    }
    // A fast or slow time base marks every minute. For slips the range runs 1000 ms past the
    // minute's end, further than jitter can move the mark edge.
    minute.slipped =
        options_.fast_ppm != 0 ||
        std::any_of(options_.slips.begin(), options_.slips.end(), [&](const Slip& slip) {
            return slip.at_ms <= minute.end_ms + 1000 && slip.at_ms >= minute.start_ms;
        });
    minute.dropout = std::any_of(
        options_.dropouts.begin(), options_.dropouts.end(),
        [&](const Dropout& d) { return d.from_ms <= minute.end_ms && d.to_ms > minute.start_ms; });

    // The mark edge belongs to the next minute's second 0, so that minute's jitter and lost pulses
    // decide it. The dropout test must use the time before Warp, since dropouts are given on the
    // true signal's time.
    const int64_t mark_edge = minute.end_ms + jitter_.ForMinute(index + 1)[0];
    if (!IsLost(index + 1, 0) && !InDropout(mark_edge)) {
        minute.mark_edge_ms = Warp(mark_edge);
    }
    return minute;
}

std::vector<int64_t> SignalGenerator::PulseToggles(const MinuteRecord& minute) const {
    const JitterSource::MinuteOffsets jitter = jitter_.ForMinute(minute.index);
    const int64_t short_ms = options_.short_pulse.count();
    const int64_t long_ms = options_.long_pulse.count();
    std::vector<int64_t> toggles;
    toggles.reserve(2 * JitterSource::kSlots);
    const int seconds_with_pulse = kDataSeconds + (minute.leap_second ? 1 : 0);
    for (int second = 0; second < seconds_with_pulse; ++second) {
        if (IsLost(minute.index, second)) {
            continue;
        }
        // The extra second of a leap minute carries a 0 pulse.
        const bool one = second < kDataSeconds && minute.bits[static_cast<size_t>(second)];
        const int64_t begin = minute.start_ms + 1000 * int64_t{second};
        // Slots pair up by second: for second 3 of a minute starting at 60000, a 1 bit with jitter
        // 4 and -2 in slots 6 and 7 rises at 63004 and falls at 63198, with the default 200 ms
        // pulse.
        const auto slot = static_cast<size_t>(2 * second);
        const int64_t rise = begin + jitter[slot];
        const int64_t fall = begin + (one ? long_ms : short_ms) + jitter[slot + 1];
        toggles.push_back(rise);
        toggles.push_back(fall);
        for (const PulseGap& gap : options_.pulse_gaps) {
            // A gap that reaches the pulse's end ends the pulse there: its toggle cancels the
            // pulse's own.
            if (rise >= gap.from_ms && rise < gap.to_ms && rise + gap.offset_ms < fall) {
                // For a pulse from 1000 to 1200, an offset of 50 and a width of 30 add toggles at
                // 1050 and 1080. A width of 400 adds 1050 and 1200, and the latter cancels the
                // fall.
                toggles.push_back(rise + gap.offset_ms);
                toggles.push_back(std::min(rise + gap.offset_ms + gap.width_ms, fall));
            }
        }
    }
    return toggles;
}

// Advances the run by one minute. Calls depend on each other through pending_, next_bound_ and the
// three line flags, so no minute can be skipped or repeated.
MinuteChunk SignalGenerator::NextMinute() {
    MinuteChunk chunk;
    chunk.minute = Minute(next_index_++);
    const MinuteRecord& minute = chunk.minute;

    for (int64_t t : PulseToggles(minute)) {
        // Edges before the start are already in the initial level.
        if (t >= 0) {
            pending_.push_back(t);
        }
    }
    // The binary search needs the order set up in the constructor. A spike is taken by its begin
    // alone, so one reaching into the next minute is added once and its end waits in pending_.
    const auto first_spike =
        std::lower_bound(options_.spikes.begin(), options_.spikes.end(), minute.start_ms,
                         [](const Spike& spike, int64_t t) { return spike.at_ms < t; });
    for (auto spike = first_spike; spike != options_.spikes.end() && spike->at_ms < minute.end_ms;
         ++spike) {
        pending_.push_back(spike->at_ms);
        pending_.push_back(spike->at_ms + spike->width_ms);
    }
    for (int64_t t : TrainSpikes(minute)) {
        pending_.push_back(t);
    }

    // Later minutes cannot put an edge before their first pulse's earliest jittered start, and
    // spikes are added with the minute they begin in.
    const int64_t horizon = minute.end_ms - options_.jitter.max_ms;
    // Sorted again on each call, because moments left from the last call mix with the new ones.
    std::sort(pending_.begin(), pending_.end());
    constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
    size_t next_toggle = 0;
    for (;;) {
        // A moment at the horizon itself waits too: the next minute may add another at the same
        // time, and the two must meet to cancel. With a jitter of 10 and a minute ending at 60000,
        // this call stops before 59990.
        const int64_t toggle_at = next_toggle < pending_.size() && pending_[next_toggle] < horizon
                                      ? pending_[next_toggle]
                                      : kNever;
        const int64_t bound_at =
            next_bound_ < dropout_bounds_.size() && dropout_bounds_[next_bound_].t_ms < horizon
                ? dropout_bounds_[next_bound_].t_ms
                : kNever;
        const int64_t t = std::min(toggle_at, bound_at);
        if (t == kNever) {
            break;
        }
        // Two changes at the same moment cancel: the line does not move.
        while (next_toggle < pending_.size() && pending_[next_toggle] == t) {
            raw_active_ = !raw_active_;
            ++next_toggle;
        }
        while (next_bound_ < dropout_bounds_.size() && dropout_bounds_[next_bound_].t_ms == t) {
            in_dropout_ = dropout_bounds_[next_bound_].begins;
            ++next_bound_;
        }
        // raw_active_ keeps toggling during a dropout, so the line is right when it ends. A pulse
        // from 1000 to 1200 under a dropout of 900..1100 shows edges at 1100 and 1200.
        const bool active = raw_active_ && !in_dropout_;
        // Compared after all changes at t have been taken in, so one moment yields at most one
        // edge and levels alternate in the list.
        if (active != out_active_) {
            out_active_ = active;
            chunk.edges.push_back({Warp(t), LevelOf(active)});
        }
    }
    // Drops what has been played; the rest, at or past the horizon, is kept for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next_toggle));
    chunk.complete_before_ms = Warp(horizon);
    return chunk;
}

}  // namespace signal_generator

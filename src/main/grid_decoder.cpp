#include "main/grid_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

constexpr int64_t kNominalUs = 1'000'000;
constexpr int64_t kBinUs = 10'000;
// A leading edge is looked for this far either side of the expected second start; the
// measuring window opens as early and closes after the longest pulse.
constexpr int64_t kLeadToleranceUs = 50'000;
constexpr int64_t kWindowAfterUs = 280'000;
// The edge that begins second 0 may set the clock only if it is this close to the grid.
constexpr int64_t kOnTimeUs = 30'000;
// A second's edge this near the grid may stamp it; the grid holds the phase far closer, so an
// edge further off was moved by a spike that swallowed the true start.
constexpr int64_t kOnGridUs = 20'000;
// Pulse time in the window: below the first, no pulse; then a 0 (100 ms); then a 1 (200 ms);
// above the last the line stuck at the pulse level.
constexpr int32_t kNoPulseBelowUs = 40'000;
constexpr int32_t kOneFromUs = 150'000;
constexpr int32_t kStuckAboveUs = 270'000;
// Phase and rate gains of the grid tracker (a second-order loop), as divisors.
constexpr int64_t kPhaseDivisor = 4;
constexpr int64_t kRateDivisor = 64;
constexpr int64_t kMinPeriodUs = 998'000;
constexpr int64_t kMaxPeriodUs = 1'002'000;
// Histogram: each vote loses this share per second; a peak needs this weight (about four
// seconds of clean signal) and this lead over any other place to count as the grid.
constexpr float kDecayPerSecond = 0.9F;
constexpr float kMinPeak = 3.0F;
constexpr float kSameLevelContrast = 2.0F;
constexpr float kOtherLevelContrast = 1.5F;
constexpr int kPeakSeparationBins = 5;
// A grid without a leading edge for this many seconds gives way to a clearly better one.
constexpr int kMissesBeforeReanchor = 2;
// A grid that keeps finding its pulses is compared with the histogram this seldom.
constexpr int kCheckEverySeconds = 8;
// Pieces at the pulse level this close together are one pulse that a spike or a noisy
// receiver split; a spike further away is a run of its own.
constexpr int64_t kSpikeGapUs = 100'000;
// What votes for a pulse start: a level this long, then the other one at least this long.
constexpr int64_t kVotePulseMinUs = 40'000;
constexpr int64_t kVotePulseMaxUs = 300'000;
constexpr int64_t kVotePauseMinUs = 300'000;
// A gap this short after a piece at the pulse level this long may split one pulse: a spike
// inside it, as wide as the widest spike seen.
constexpr int64_t kJoinGapUs = 45'000;
constexpr int64_t kJoinPieceUs = 30'000;
// Pieces that short may begin a pulse only when a pulse joined without them is this far off
// 100 or 200 ms.
constexpr int64_t kShortFirstPieceOffUs = 25'000;
// Beyond this many silent seconds the rest is accounted in one step.
constexpr int64_t kSilentSecondsStep = 3;

int64_t PhaseOf(int64_t us) {
    const int64_t p = us % kNominalUs;
    return p < 0 ? p + kNominalUs : p;
}

int64_t PhaseDistance(int64_t a, int64_t b) {
    const int64_t d = std::llabs(PhaseOf(a) - PhaseOf(b));
    return std::min(d, kNominalUs - d);
}

}  // namespace

int64_t GridDecoder::WindowStart() const {
    return startUs_ - kLeadToleranceUs;
}

int64_t GridDecoder::WindowEnd() const {
    return startUs_ + kWindowAfterUs;
}

void GridDecoder::Emit(EventKind kind, int second, int64_t us, int64_t tag, Second held,
                       uint8_t marginMs) {
    if (eventCount_ < kMaxEvents) {
        events_[static_cast<size_t>(eventCount_++)] = Event{kind, second, us, tag, held, marginMs};
    }
}

void GridDecoder::Decay(int64_t us) {
    const int64_t seconds = (us - histUs_) / kNominalUs;
    if (seconds <= 0) {
        return;
    }
    histUs_ += seconds * kNominalUs;
    const float f = seconds > 200 ? 0.0F : std::pow(kDecayPerSecond, static_cast<float>(seconds));
    for (auto& level : hist_) {
        for (float& bin : level) {
            bin *= f;
        }
    }
}

void GridDecoder::Vote(int64_t us) {
    Decay(us);
    if (voted_) {
        hist_[level_ ? 0 : 1][static_cast<size_t>(PhaseOf(voteStartUs_) / kBinUs)] += 1.0F;
    }
}

bool GridDecoder::PulseStart(int64_t us, int64_t& startUs) const {
    // Only the start of a pulse votes: a level that lasted as long as a pulse, then one that
    // lasted as long as the pause after it. A spike is far shorter than a pulse, and the pieces
    // of a pause it splits are followed by a spike or a pulse, not by a pause: steady spikes at
    // one place of every second thus never build a peak beside the pulses.
    // Short gaps inside a pulse split it, and a spike just after it joins it: the pulse is the
    // stretch from the start of one of those pieces to the end of one that gives a length
    // nearest 100 or 200 ms. A spike just before a pulse looks like its first piece, so on a
    // tie the later start wins. Pieces left out after the end must be shorter than a pulse.
    auto offLength = [](int64_t len) {
        return std::min(std::llabs(len - 100'000), std::llabs(len - 200'000));
    };
    // Edge k, latest first: pulse piece p runs from edge 2p+1 to edge 2p.
    constexpr size_t kEdges = std::tuple_size_v<decltype(beforeUs_)> + 1;
    size_t skip = 0;
    auto edge = [&](size_t k) {
        k += skip;
        return k == 0 ? lastUs_ : beforeUs_[k - 1];
    };
    // Spikes in the pause, too soon after the pulse for it to have voted when they began: the
    // pulse votes when the pause ends, as if they were not there. Else a steady spike there
    // would silence every vote, and the grid could never be found.
    while (us - lastUs_ >= kVotePauseMinUs && skip + 4 <= kEdges &&
           edge(0) - edge(1) < kVotePulseMinUs && edge(1) - edge(2) >= kJoinGapUs &&
           edge(1) - edge(2) < kVotePauseMinUs) {
        skip += 2;
    }
    const size_t maxPieces = (kEdges - skip) / 2;
    size_t pieces = 1;
    while (pieces < maxPieces && edge(2 * pieces - 1) - edge(2 * pieces) < kJoinGapUs) {
        ++pieces;
    }
    int64_t start = edge(1);
    int64_t pulse = edge(0) - start;
    int64_t bestOff = -1;
    auto search = [&](int64_t minFirstPiece) {
        for (size_t last = 0; last < pieces; ++last) {
            if (last > 0 && edge(2 * last - 2) - edge(2 * last - 1) >= kVotePulseMinUs) {
                break;  // a piece left out at the end is no spike
            }
            for (size_t first = last; first < pieces; ++first) {
                const int64_t firstPiece = edge(2 * first) - edge(2 * first + 1);
                if (first > last && (firstPiece < minFirstPiece || firstPiece > kVotePulseMaxUs)) {
                    continue;
                }
                const int64_t len = edge(2 * last) - edge(2 * first + 1);
                if (len < kVotePulseMinUs || len > kVotePulseMaxUs) {
                    continue;
                }
                if (bestOff < 0 || offLength(len) < bestOff) {
                    bestOff = offLength(len);
                    start = edge(2 * first + 1);
                    pulse = len;
                }
            }
        }
    };
    search(kJoinPieceUs);
    // Gaps early in every pulse can leave its first pieces as short as spikes: when no pulse
    // length comes out without them, they begin the pulse.
    if (bestOff < 0 || bestOff > kShortFirstPieceOffUs) {
        search(0);
    }
    const int64_t pause = us - edge(0);
    startUs = start;
    return pulse >= kVotePulseMinUs && pulse <= kVotePulseMaxUs && pause >= kVotePauseMinUs;
}

bool GridDecoder::BestPeak(bool& level, int64_t& phaseUs) const {
    auto bin = [this](int l, int b) {
        return hist_[static_cast<size_t>(l)][static_cast<size_t>((b + kBins) % kBins)];
    };
    auto group = [&](int l, int b) { return bin(l, b - 1) + bin(l, b) + bin(l, b + 1); };

    int bestLevel = 0;
    int bestBin = 0;
    float best = -1.0F;
    for (int l = 0; l < 2; ++l) {
        for (int b = 0; b < kBins; ++b) {
            if (const float g = group(l, b); g > best) {
                best = g;
                bestLevel = l;
                bestBin = b;
            }
        }
    }
    if (best < kMinPeak) {
        return false;
    }
    float sameLevel = 0.0F;
    float otherLevel = 0.0F;
    for (int b = 0; b < kBins; ++b) {
        const int apart = std::abs(b - bestBin);
        if (std::min(apart, kBins - apart) >= kPeakSeparationBins) {
            sameLevel = std::max(sameLevel, group(bestLevel, b));
        }
        otherLevel = std::max(otherLevel, group(1 - bestLevel, b));
    }
    if (best < kSameLevelContrast * sameLevel || best < kOtherLevelContrast * otherLevel) {
        return false;
    }
    // The centre of weight of the three bins, in microseconds of the second.
    const float lo = bin(bestLevel, bestBin - 1);
    const float hi = bin(bestLevel, bestBin + 1);
    const float shift = (hi - lo) / best;
    level = bestLevel == 1;
    phaseUs = PhaseOf(static_cast<int64_t>(
        std::lround((static_cast<float>(bestBin) + 0.5F + shift) * static_cast<float>(kBinUs))));
    return true;
}

void GridDecoder::StartSecondAfter(int64_t us) {
    // The first second whose window opens after `us`, so that no window is measured in part.
    int64_t start = us - PhaseOf(us) + PhaseOf(startUs_);
    while (start - kLeadToleranceUs <= us) {
        start += periodUs_;
    }
    startUs_ = start;
    pulseUs_ = 0;
    runUs_ = 0;
    leadSeen_ = false;
    firstLeadSeen_ = false;
}

void GridDecoder::TryLock(int64_t us) {
    bool level = false;
    int64_t phase = 0;
    if (!BestPeak(level, phase)) {
        return;
    }
    locked_ = true;
    ++run_;
    runSeconds_ = 0;
    pulseLevel_ = level;
    periodUs_ = kNominalUs;
    missedLeads_ = 0;
    second_ = -1;
    startUs_ = phase;
    StartSecondAfter(us);
}

void GridDecoder::Reanchor(int64_t closedEnd) {
    // A grid that keeps its pulses is checked against the histogram only now and then: the
    // search is the dearest part of a second.
    if (missedLeads_ < kMissesBeforeReanchor && ++checkCountdown_ < kCheckEverySeconds) {
        return;
    }
    checkCountdown_ = 0;
    bool level = false;
    int64_t phase = 0;
    if (!BestPeak(level, phase)) {
        return;
    }
    // Off by more than a mark may be to set the clock: a grid that followed edges a spike train
    // moved holds on to whatever edge lies nearest it once the train is over, even within the
    // window in which it looks for the leading edge.
    const bool moved = level != pulseLevel_ || PhaseDistance(phase, startUs_) > kOnTimeUs;
    if (!moved) {
        return;
    }
    // Only a grid that lost its pulses, or one that a much stronger peak contradicts.
    const size_t l = pulseLevel_ ? 1 : 0;
    const auto b = static_cast<int>(PhaseOf(startUs_) / kBinUs);
    float current = 0.0F;
    for (int i = -1; i <= 1; ++i) {
        current += hist_[l][static_cast<size_t>((b + i + kBins) % kBins)];
    }
    float best = 0.0F;
    for (int i = -1; i <= 1; ++i) {
        best += hist_[level ? 1 : 0]
                     [static_cast<size_t>((PhaseOf(phase) / kBinUs + i + kBins) % kBins)];
    }
    if (missedLeads_ < kMissesBeforeReanchor && best < kSameLevelContrast * current) {
        return;
    }
    pulseLevel_ = level;
    periodUs_ = kNominalUs;
    missedLeads_ = 0;
    ++run_;
    runSeconds_ = 0;
    second_ = -1;
    minutePending_ = false;
    startUs_ = phase;
    StartSecondAfter(closedEnd);
    Emit(EventKind::kFault);
}

void GridDecoder::AddLevelTime(int64_t from, int64_t to) {
    if (!locked_ || level_ != pulseLevel_) {
        return;
    }
    const int64_t a = std::max(from, WindowStart());
    const int64_t b = std::min(to, WindowEnd());
    if (b <= a) {
        return;
    }
    // A spike beside the pulse is a run of its own and does not lengthen the pulse.
    if (runUs_ > 0 && a - runEndUs_ > kSpikeGapUs) {
        runUs_ = 0;
    }
    runUs_ += static_cast<int32_t>(b - a);
    runEndUs_ = b;
    pulseUs_ = std::max(pulseUs_, runUs_);
}

void GridDecoder::Record(Second s, int32_t pulseUs) {
    const int32_t margin = std::abs(pulseUs - kOneFromUs) / 1000;
    ring_[static_cast<size_t>(ringHead_)] = s;
    margins_[static_cast<size_t>(ringHead_)] = static_cast<uint8_t>(std::min(margin, 255));
    ringHead_ = (ringHead_ + 1) % kRingSize;
    ringCount_ = std::min(ringCount_ + 1, kRingSize);
}

void GridDecoder::CheckMinuteMark() {
    // ago(k): the second k seconds before the one without a pulse that just ended.
    auto at = [this](int k) {
        return static_cast<size_t>((ringHead_ - 1 - k + 2 * kRingSize) % kRingSize);
    };
    auto ago = [&](int k) { return static_cast<Second>(ring_[at(k)]); };
    auto all = [&](int from, int to, bool (*ok)(Second)) {
        if (ringCount_ <= to) {
            return false;
        }
        for (int k = from; k <= to; ++k) {
            if (!ok(ago(k))) {
                return false;
            }
        }
        return true;
    };
    auto readable = [](Second s) { return s == kZero || s == kOne; };
    auto pulsed = [](Second s) { return s != kNoPulse; };

    // A silence that goes on after the place in the minute was lost: its last second is no
    // minute mark, which needs a pulse in the second before it to tell it from a dropout.
    if (second_ < 0 && ringCount_ > 1 && ago(1) == kNoPulse) {
        return;
    }

    // Where the minute began: 60 pulses before a leap second's gap, else 59 seconds before
    // this one. A minute is taken when every second had a pulse, or when the count of seconds
    // says this is second 59; its unread seconds are then left for the parity to fill.
    int span = 0;
    if (all(1, 60, readable) && ago(1) == kZero && ago(60 - 19) == kOne) {
        span = 60;
    } else if (all(1, 59, pulsed) || (second_ == 59 && ringCount_ > 59)) {
        span = 59;
    }

    // The 59 seconds before this one read as a telegram: bit 0 no 1, bit 20 no 0, and each
    // parity group even or with one second unread to fill it.
    auto framed = [&]() {
        if (ringCount_ <= 59 || ago(59) == kOne || ago(59 - 20) == kZero) {
            return false;
        }
        for (const auto& [from, to] : {std::pair{21, 28}, std::pair{29, 35}, std::pair{36, 58}}) {
            int ones = 0;
            int unread = 0;
            for (int bit = from; bit <= to; ++bit) {
                const Second s = ago(59 - bit);
                ones += s == kOne ? 1 : 0;
                unread += readable(s) ? 0 : 1;
            }
            if (unread > 1 || (unread == 0 && ones % 2 != 0)) {
                return false;
            }
        }
        return true;
    };

    const bool atMinuteEnd = second_ < 0 || second_ == 59 || second_ == 60;
    if (span == 0 && !atMinuteEnd) {
        // A pulse lost at the same second every minute, met before the true mark, was taken for
        // the mark: a silence that also repeats every minute and frames a telegram where the
        // one taken did not is the true mark.
        if (!markFramed_ && ringCount_ > 60 && ago(60) == kNoPulse && framed()) {
            span = 59;
        } else {
            // A lost pulse inside the minute: the grid and the count of seconds go on.
            Emit(EventKind::kFault, 0, 0, 0, kNoPulse);
            return;
        }
    }
    markFramed_ = framed();
    if (minutePending_) {
        FinishMinute(false);
    }
    Minute m;
    m.complete = span != 0;
    m.leap = span == 60;
    for (int bit = 0; m.complete && bit < 59; ++bit) {
        const Second s = ago(span - bit);
        m.bits[static_cast<size_t>(bit)] = readable(s) ? s : kUnreadable;
        m.margins[static_cast<size_t>(bit)] = readable(s) ? margins_[at(span - bit)] : 0;
    }
    if (!m.complete) {
        // The seconds read since the grid was found are the end of this minute.
        const auto known = static_cast<int>(
            std::min<int64_t>({runSeconds_ - 1, int64_t{ringCount_} - 1, int64_t{59}}));
        m.partial = known > 0;
        for (int bit = 0; bit < 59; ++bit) {
            const int k = 59 - bit;
            const Second s = k <= known ? ago(k) : kUnreadable;
            m.bits[static_cast<size_t>(bit)] = readable(s) ? s : kUnreadable;
            m.margins[static_cast<size_t>(bit)] = readable(s) ? margins_[at(k)] : 0;
        }
    }
    m.afterPulse = ringCount_ > 1 && ago(1) != kNoPulse;
    m.startUs = startUs_ + periodUs_;
    m.run = run_;
    m.runSecond = runSeconds_;
    minute_ = m;
    minutePending_ = true;
    second_ = -2;  // the next second is 0
}

void GridDecoder::FinishMinute(bool onTime) {
    minutePending_ = false;
    minute_.onTime = onTime;
    Emit(EventKind::kMinute);
}

void GridDecoder::CloseSecond() {
    ++runSeconds_;
    Second kind = kZero;
    if (pulseUs_ < kNoPulseBelowUs) {
        kind = kNoPulse;
    } else if (pulseUs_ > kStuckAboveUs) {
        kind = kUnreadable;
    } else if (pulseUs_ >= kOneFromUs) {
        kind = kOne;
    }

    int64_t next = startUs_ + periodUs_;
    const int64_t closedEnd = WindowEnd();
    // A lead into a second without a pulse was a spike: it neither starts the second nor
    // steers the grid.
    if (leadSeen_ && kind != kNoPulse) {
        const int32_t margin = std::min(std::abs(pulseUs_ - kOneFromUs) / 1000, 255);
        const int before = eventCount_;
        Emit(EventKind::kLeadingEdge, second_ < 0 ? -1 : second_, leadUs_, leadTag_, kind,
             static_cast<uint8_t>(margin));
        const int64_t err = leadUs_ - startUs_;
        // A lead that ends a gap as short as one inside a pulse may be the rest of a pulse
        // that began earlier (the edges moved, and a gap inside every pulse is now nearest the
        // grid), or a pulse after a spike: it is the second's start only when the pulse's
        // length says so, as its vote tells.
        const bool start = !leadSplit_ || (voted_ && voteStartUs_ == leadUs_);
        if (eventCount_ > before) {
            events_[static_cast<size_t>(before)].onGrid = start && std::llabs(err) <= kOnGridUs;
        }
        if (start) {
            next += err / kPhaseDivisor;
            periodUs_ = std::clamp(periodUs_ + err / kRateDivisor, kMinPeriodUs, kMaxPeriodUs);
            missedLeads_ = 0;
        } else {
            ++missedLeads_;  // the histogram, which the pulse starts vote in, is asked sooner
        }
    } else {
        ++missedLeads_;
        if (kind == kZero || kind == kOne) {
            // A pulse without its leading edge near the grid: the phase moved, and the second
            // count can no longer be trusted to be shown as good.
            Emit(EventKind::kFault);
        }
    }
    if (minutePending_) {
        FinishMinute(false);  // the edge of second 0 never came on the grid
    }

    Record(kind, pulseUs_);
    if (kind == kNoPulse) {
        CheckMinuteMark();
    } else if (kind == kUnreadable) {
        Emit(EventKind::kFault);
    }
    if (second_ == -2) {
        second_ = 0;
    } else if (second_ >= 0 && ++second_ > 60) {
        second_ = -1;  // no minute mark where one must be
        Emit(EventKind::kFault);
    }

    startUs_ = next;
    pulseUs_ = 0;
    runUs_ = 0;
    leadSeen_ = false;
    firstLeadSeen_ = false;
    Reanchor(closedEnd);
}

void GridDecoder::SkipSilentSeconds(int64_t us) {
    // No edge since lastUs_: every whole window up to `us` saw one level only.
    const int64_t silent = (us - WindowEnd()) / periodUs_;
    if (silent < kSilentSecondsStep) {
        return;
    }
    const Second kind = level_ == pulseLevel_ ? kUnreadable : kNoPulse;
    for (int64_t i = 0; i < std::min<int64_t>(silent, kRingSize); ++i) {
        Record(kind, 0);
    }
    startUs_ += silent * periodUs_;
    missedLeads_ += static_cast<int>(std::min<int64_t>(silent, 1000));
    ++run_;  // seconds without pulses cannot be counted: the minutes are numbered afresh
    runSeconds_ = 0;
    second_ = -1;
    minutePending_ = false;
    Emit(EventKind::kFault);
}

void GridDecoder::CloseSeconds(int64_t us) {
    while (locked_ && us >= WindowEnd()) {
        AddLevelTime(lastUs_, WindowEnd());
        CloseSecond();
        if (locked_ && lastUs_ < WindowStart()) {
            SkipSilentSeconds(us);
        }
    }
}

void GridDecoder::Edge(int64_t us, int64_t tag) {
    eventCount_ = 0;
    if (!haveEdge_) {
        haveEdge_ = true;
        lastUs_ = us;
        histUs_ = us;
    }
    us = std::max(us, lastUs_);
    // The pulse that this edge ended the pause after, known before the seconds close: a
    // second's lead is checked against it.
    voted_ = PulseStart(us, voteStartUs_);
    CloseSeconds(us);
    AddLevelTime(lastUs_, us);
    Vote(us);
    std::copy_backward(beforeUs_.begin(), beforeUs_.end() - 1, beforeUs_.end());
    beforeUs_[0] = lastUs_;
    level_ = !level_;
    lastUs_ = us;

    if (!locked_) {
        TryLock(us);
        return;
    }
    if (level_ != pulseLevel_ || us < WindowStart() || us > startUs_ + kLeadToleranceUs) {
        return;
    }
    const int64_t err = std::llabs(us - startUs_);
    if (!leadSeen_ || err < std::llabs(leadUs_ - startUs_)) {
        leadSeen_ = true;
        leadUs_ = us;
        leadTag_ = tag;
        leadSplit_ = us - beforeUs_[0] < kJoinGapUs;
    }
    // The mark waits for an edge near the grid: a spike just before second 0 comes first.
    // Until then second 0 has not begun; without one it ends late, at the window's close.
    if (minutePending_ && err <= kOnTimeUs) {
        FinishMinute(true);
    }
    if (!firstLeadSeen_ && !minutePending_) {
        firstLeadSeen_ = true;
        Emit(EventKind::kSecondStart, second_ < 0 ? -1 : second_, us, tag);
    }
}

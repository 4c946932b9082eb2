#include "main/evidence_reception.h"

#include "main/time_signal_observer.h"
#include "platform/date_time.h"

namespace {

// What the observer is told of a mark's length: only whether the mark's edge began second 0
// on the grid matters to it, and a late one is longer than any mark that ends on time.
constexpr int32_t kOnTimeMarkMs = 1900;
constexpr int32_t kLateMarkMs = 2001;
constexpr int64_t kMsPerMinute = 60'000;

}  // namespace

void EvidenceReception::Edge(int64_t us, const EdgeStamp& seen, TimeSignalObserver* observer) {
    // Checked at every edge, not only at the next mark: until then the grid would go on
    // counting seconds the steady counter never saw.
    resumed_ = seen.valid && suspend_.Jumped(us, seen.realtimeNs);
    if (resumed_) {
        grid_ = GridDecoder{};
        clock_.Reset();
        markTag_ = 0;
        if (observer != nullptr) {
            observer->OnSignalFault();
        }
    }
    grid_.Edge(us, seen.valid ? seen.realtimeNs : 0);
    for (int i = 0; i < grid_.EventCount(); ++i) {
        const GridDecoder::Event& e = grid_.EventAt(i);
        switch (e.kind) {
            case GridDecoder::EventKind::kSecondStart:
                break;
            case GridDecoder::EventKind::kLeadingEdge:
                if (observer != nullptr) {
                    SecondEdge(e, *observer);
                }
                break;
            case GridDecoder::EventKind::kFault:
                // A lost pulse costs its own second only: the observer holds every edge to
                // the one before it anyway.
                if (observer != nullptr && e.held != GridDecoder::kNoPulse) {
                    observer->OnSignalFault();
                }
                break;
            case GridDecoder::EventKind::kMinute:
                Minute(us, seen, observer);
                break;
        }
    }
}

void EvidenceReception::SecondEdge(const GridDecoder::Event& edge, TimeSignalObserver& observer) {
    if (edge.second < 0) {
        return;
    }
    // A second is known only when it ends, a second after its edge: without the edge's own
    // realtime stamp there is no moment to tell.
    if (edge.edgeTag == 0) {
        observer.OnSignalFault();
        return;
    }
    // Second 0 began with the minute mark, which was told with its edge; the edge nearest the
    // grid, known only now, must be that one. An edge off the grid would stamp its second
    // late: the second goes unsampled instead.
    if (edge.second == 0 && markTag_ != 0 && (edge.edgeTag != markTag_ || !edge.onGrid)) {
        observer.OnMarkEdgeRefuted();
    }
    markTag_ = 0;
    if (edge.second > 0 && edge.onGrid) {
        observer.OnSecondStart(edge.second, EdgeStamp{true, 0, edge.edgeTag});
    }
    if (edge.held == GridDecoder::kZero || edge.held == GridDecoder::kOne) {
        // The announcements (19: a leap second) have no parity: only a sure 1 announces.
        const bool one = edge.held == GridDecoder::kOne &&
                         (edge.second != 19 || edge.marginMs >= GridDecoder::kDoubtfulMs);
        observer.OnBit(edge.second, one);
    }
}

void EvidenceReception::Minute(int64_t us, const EdgeStamp& seen, TimeSignalObserver* observer) {
    const GridDecoder::Minute& m = grid_.LastMinute();
    EvidenceMinute in;
    in.complete = m.complete || m.partial;
    in.bits = m.bits;
    in.margins = m.margins;
    in.markUs = m.startUs;
    in.periodUs = grid_.PeriodUs();
    in.edgeUs = us;
    in.wallNs = seen.valid ? seen.realtimeNs : 0;
    clock_.Minute(in);

    verdict_ = Verdict{};
    verdict_.locked = clock_.Locked();
    verdict_.complete = m.complete;
    // A minute that contradicts the running time may have been read at seconds other than
    // those the running time names: its mark is no moment of that time.
    verdict_.onTime = m.onTime && !clock_.Contradicted();
    verdict_.proven = m.afterPulse;
    verdict_.startUs = m.startUs;
    if (verdict_.locked) {
        verdict_.zoneMinutes = clock_.ZoneMinutes();
        verdict_.german =
            SystemTimeFromEpochMs((clock_.UtcMinute() + clock_.ZoneMinutes()) * kMsPerMinute);
    }
    const bool onTime = verdict_.onTime && verdict_.proven;
    markTag_ = onTime && seen.valid ? seen.realtimeNs : 0;
    if (observer != nullptr) {
        MinuteMarkSeen mark{seen, onTime ? kOnTimeMarkMs : kLateMarkMs, verdict_.locked, false,
                            verdict_.german};
        mark.zoneMinutes = verdict_.locked ? verdict_.zoneMinutes : 0;
        observer->OnMinuteMark(mark);
    }
}

void EvidenceReception::ClockSet(TimeSignalObserver* observer) {
    clock_.ClockSet();
    suspend_.Forget();
    if (observer != nullptr) {
        observer->OnClockSet();
    }
}

void EvidenceReception::Reset() {
    grid_ = GridDecoder{};
    clock_.Reset();
    verdict_ = Verdict{};
    suspend_ = SuspendWatch{};
    resumed_ = false;
    markTag_ = 0;
}

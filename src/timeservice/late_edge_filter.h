#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// Holds the seconds' edges to the grid they run on, so that an edge stamped late (a process
// descheduled between the line change and its stamp) never makes a sample. The grid is the
// phase of the recent edges within the second of the system clock; once they agree closely, an
// edge off that phase by more than a few milliseconds is refused. A receiver that jitters more
// than that never steadies the grid and has its edges all taken, as before. Edges that keep to
// a new phase of their own (the clock was stepped) make that the grid after a few seconds.
class LateEdgeFilter {
  public:
    // Within this of the grid an edge is taken.
    static constexpr int64_t kToleranceNs = 3'000'000;
    // The grid is steady once this many edges in a row lie within kSteadySpreadNs of each
    // other; it is the phase of their median.
    static constexpr size_t kSteadyEdges = 5;
    static constexpr int64_t kSteadySpreadNs = 2'000'000;
    // This many refused edges in a row that agree with each other are the new grid.
    static constexpr size_t kRegridEdges = 3;

    // Whether the edge seen at `realtimeNs` (nanoseconds since 1970) is on the grid; every edge
    // is learnt from.
    bool Accept(int64_t realtimeNs);

  private:
    static bool Agree(const std::deque<int64_t>& phases);
    int64_t Median() const;

    std::deque<int64_t> grid_;     // phases of the last edges taken, oldest first
    std::deque<int64_t> refused_;  // phases of the edges refused since the last taken
    bool steady_ = false;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// Holds the seconds' edges to the grid they run on, so that an edge stamped late (a process
// held up between the line change and its stamp) never makes a sample. A stamp can come late
// but never early, so the grid is the earliest phase, within the second of the system clock,
// of the last few edges; an edge more than a few milliseconds behind it is refused. The grid
// counts once the earliest edges agree closely: a source that scatters more than that is not
// held to it until it has shown such a run.
class LateEdgeFilter {
  public:
    // How far behind the grid an edge is still taken.
    static constexpr int64_t kToleranceNs = 3'000'000;
    // The edges the grid is taken from: at 1 Hz, short enough that a clock running 100 ppm
    // off moves the grid by a millisecond at most.
    static constexpr size_t kWindow = 10;
    // The grid counts once the three earliest edges of a full window lie this close.
    static constexpr int64_t kSteadySpreadNs = 1'000'000;

    // Whether the edge seen at `realtimeNs` (nanoseconds since 1970) keeps to the grid; every
    // edge is learnt from.
    bool Accept(int64_t realtimeNs);
    // The last edge given to Accept() was no second's start after all: it is forgotten.
    void Withdraw();

  private:
    std::deque<int64_t> phases_;  // of the last edges, oldest first
    bool steady_ = false;
};

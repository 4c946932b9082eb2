#pragma once

#include <cstdint>
#include <vector>

// Geometry of the signal quality plot: 60 columns of 4 pixels, two milliseconds a pixel row,
// measured upwards from just below the bottom row.
inline constexpr int32_t kPlotWidth = 241;
inline constexpr int32_t kPlotHeight = 177;
// The last column drawn when nothing has been drawn since the window was made or opened: the
// next plot starts afresh, and erasing its cursor touches nothing.
inline constexpr int32_t kPlotNoColumn = -8;

enum class PlotColour { kWhite, kBlack, kRed };

// A filled rectangle of the plot; right and bottom are not part of it.
struct PlotFill {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    PlotColour colour = PlotColour::kWhite;
    bool operator==(const PlotFill&) const = default;
};

// Values above a second stand for their remainder: 1001 is 1, 2150 is 150; 1000 stays.
int32_t FoldMilliseconds(int32_t milliseconds);

// What one interval draws, in drawing order, clipped to the plot (a fill wholly outside it is
// left out), and the column it leaves as the last one drawn. Later fills cover earlier ones.
struct PlotStep {
    std::vector<PlotFill> fills;
    int32_t lastX = kPlotNoColumn;
};
PlotStep PlanInterval(int32_t milliseconds, int32_t second, int32_t lastX);

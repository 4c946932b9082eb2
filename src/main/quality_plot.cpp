#include "main/quality_plot.h"

#include <algorithm>

namespace {

// Fills a 4-pixel line on one row, or a rectangle, clipped to the plot. Coordinates are wide
// so that any second or value stays representable.
void Add(std::vector<PlotFill>& fills, int64_t left, int64_t top, int64_t right, int64_t bottom,
         PlotColour colour) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, kPlotWidth);
    bottom = std::min<int64_t>(bottom, kPlotHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    fills.push_back({static_cast<int32_t>(left), static_cast<int32_t>(top),
                     static_cast<int32_t>(right), static_cast<int32_t>(bottom), colour});
}

void AddLine(std::vector<PlotFill>& fills, int64_t x, int64_t row, PlotColour colour) {
    Add(fills, x, row, x + 4, row + 1, colour);
}

}  // namespace

int32_t FoldMilliseconds(int32_t milliseconds) {
    if (milliseconds > 1000) {
        return (milliseconds - 1) % 1000 + 1;
    }
    return milliseconds;
}

PlotStep PlanInterval(int32_t milliseconds, int32_t second, int32_t lastX) {
    PlotStep step;
    if (lastX < 0) {
        Add(step.fills, 0, 0, kPlotWidth, kPlotHeight, PlotColour::kWhite);
    }
    const int64_t x = int64_t{4} * second;
    AddLine(step.fills, lastX, kPlotHeight - 1, PlotColour::kWhite);
    Add(step.fills, x, 0, x + 4, kPlotHeight, PlotColour::kWhite);
    AddLine(step.fills, x, kPlotHeight - 1, PlotColour::kBlack);
    // Halving truncates towards zero, as the row of -1 ms is that of 0 ms.
    AddLine(step.fills, x, kPlotHeight - FoldMilliseconds(milliseconds) / 2, PlotColour::kBlack);
    AddLine(step.fills, x, kPlotHeight - 75, PlotColour::kRed);
    // Kept in range so that erasing this cursor later cannot overflow.
    step.lastX = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX - 4));
    return step;
}

#pragma once

#include <cstdint>
#include <string>

#include "main/minute_mark_report.h"

// What one report line of the replay says about a minute mark.
struct MinuteMarkLine {
    int64_t t = 0;
    MinuteMarkReport mark;
    double clockDiffDays = 0;
    int32_t status = 0;
    std::string timeLine;
    std::string dateLine;
    int64_t pcLocalMs = 0;
};

std::string MinuteMarkJson(const MinuteMarkLine& line);
std::string EndJson(int32_t status, const std::string& timeLine, const std::string& dateLine);

// The PC's local time as a JSON string, to the millisecond.
std::string PcTimeJson(int64_t localMs);

// A JSON string literal with quotes.
std::string JsonString(const std::string& text);

// The raw text of a top-level field of a report line ("" when the line has no such field):
// a number or literal as written, a string with its quotes.
std::string ReportField(const std::string& line, const std::string& key);

#pragma once

#include <string>
#include <string_view>

// "<code>=<message>" with the message cut to 255 characters and stripped of trailing blanks,
// control characters and periods, the form in which the port component quotes system errors.
std::string FormatErrorText(int code, std::string_view message);

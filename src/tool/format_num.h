#pragma once

#include <cstdint>
#include <string>

// The whole number as decimal text, right-aligned with blanks to at least `width` characters.
std::string FormatNum(int64_t value, int width);

// As FormatNum, with leading blanks and minus signs turned into zeros; a negative value then
// gets its minus sign back in the first character.
std::string FormatNumZero(int64_t value, int width);

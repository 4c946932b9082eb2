#pragma once

#include <cstdint>
#include <string_view>

// The value a spin edit's text stands for: the whole number it shows, brought into
// min..max; a text that is no whole number (empty, a lone sign, letters) counts as min.
int32_t SpinEditValue(std::string_view text, int32_t min, int32_t max);

// The decimal digits of a figure, for drawing it digit by digit.
#pragma once

#include <cstdint>

// Digit k of value counted from the right (k = 1 the units); value itself for k = 0 and 0 past
// the ninth. A negative value gives negative digits.
int32_t DecimalDigit(int32_t value, uint32_t k);
// How many digits a figure is drawn with: 1 for anything below 10, at most 9.
int32_t CountDigits(int32_t value);

// The decimal digits of a figure, for drawing it digit by digit.
#include "shell/digits.h"

int32_t DecimalDigit(int32_t value, uint32_t k) {
  if (k == 0) return value;
  if (k > 9) return 0;
  int32_t divisor = 1;
  for (uint32_t i = 1; i < k; ++i) divisor *= 10;
  return (value / divisor) % 10;
}

int32_t CountDigits(int32_t value) {
  // Capped at 9: a ten-digit figure is drawn without its leading digit.
  int32_t limit = 10;
  for (int32_t n = 1; n <= 8; ++n, limit *= 10) {
    if (value < limit) return n;
  }
  return 9;
}

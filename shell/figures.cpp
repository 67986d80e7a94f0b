// Figures drawn from a digit sheet, right to left from the units digit.
#include "shell/figures.h"

#include "shell/digits.h"

namespace {

// Walks a value's digits and hands each position and digit to a callback that draws it plain or
// stretched. For 305 with unitsX 100 and pitch 20, 5 lands at 100, 0 at 80 and 3 at 60.
template <typename DrawDigit>
void EachDigit(int32_t value, int unitsX, int pitch, DrawDigit draw) {
  const int32_t count = CountDigits(value);
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t digit = DecimalDigit(value, static_cast<uint32_t>(k));
    // Keeps the callbacks' digits[digit] within the sheet: -7 yields the digit -7, which is
    // skipped.
    if (digit < 0 || digit > 9) continue;
    draw(unitsX - pitch * (k - 1), digit);
  }
}

}  // namespace

void DrawFigure(int32_t value, int unitsX, int y, int pitch, const ImageHandle digits[10]) {
  EachDigit(value, unitsX, pitch, [&](int x, int32_t digit) { DrawImage(x, y, digits[digit], 1); });
}

void DrawFigureStretched(int32_t value, int unitsX, int top, int bottom, int width, int pitch,
                         const ImageHandle digits[10]) {
  EachDigit(value, unitsX, pitch, [&](int x, int32_t digit) {
    DrawImageStretched(x, top, x + width, bottom, digits[digit], 1);
  });
}

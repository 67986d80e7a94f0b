// Figures drawn from a digit sheet, right to left from the units digit.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// The CountDigits(value) digits of a figure, the units digit at unitsX and each higher one
// pitch further left, drawn with transparency. A digit outside 0-9 (a negative figure) draws
// nothing. The sheet holds the glyphs of 0-9 in its first ten cells.
void DrawFigure(int32_t value, int unitsX, int y, int pitch, const ImageHandle digits[10]);

// The same with every digit stretched over [x, x + width) by [top, bottom).
void DrawFigureStretched(int32_t value, int unitsX, int top, int bottom, int width, int pitch,
                         const ImageHandle digits[10]);

// Small drawing pieces shared by the mode select, name entry and ranking screens: the name
// glyphs and a value paged with the left and right arrows.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// The name glyph of a name byte (0-39 the first sheet, 40-79 the second); -1, which draws
// nothing, for a byte that has no glyph.
ImageHandle NameGlyph(const ImageHandle glyphs[80], int32_t index);

// A value from 0 to last on the cursor row: the right arrow while it can grow, the left one
// while it can shrink, each taking its button with the move sound. Right is taken first and
// Left then sees its result, so both in one frame step out and back.
void StepWithArrows(int32_t& value, int32_t last, const ImageHandle arrows[2], int leftX,
                    int rightX, int y);

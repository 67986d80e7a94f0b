// The window icon built into the executable: 32 x 32 RGBA, row by row.
#pragma once

#include <cstdint>

extern const uint8_t kWindowIconRgba[32 * 32 * 4];

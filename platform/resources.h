// Resources built into the executable: the window icon.
#pragma once

#include <cstdint>

// Makes a 32 x 32 RGBA picture (row by row, 4 bytes a pixel) the icon that
// SetWindowIconResource(resourceId) gives the window. Call before WinMain.
void RegisterIconResource(int resourceId, const uint8_t* rgba, int width, int height);

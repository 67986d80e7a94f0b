// The pixels of a frame the headless runner saved, read back through the game library.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"

namespace support {

// The pixels of a saved frame, read back through the game library's own loader.
inline std::vector<uint32_t> ShotPixels(const std::filesystem::path& png) {
  headless::Enable();
  EXPECT_EQ(InitializeKit(), 0);
  ClearDrawTarget();
  ImageHandle picture = LoadImageFile(png.c_str());
  EXPECT_NE(picture, -1) << png;
  DrawImage(0, 0, picture, 0);
  std::vector<uint32_t> pixels(headless::BackBufferPixels(),
                               headless::BackBufferPixels() + 640 * 480);
  ShutdownKit();
  return pixels;
}

inline bool AllOf(const std::vector<uint32_t>& pixels, uint32_t colour) {
  return std::all_of(pixels.begin(), pixels.end(),
                     [&](uint32_t p) { return (p & 0xffffff) == colour; });
}

}  // namespace support

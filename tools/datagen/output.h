// Writing generated files: PNG pictures, WAV and MP3 sound, raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

enum class PngKind { Rgba, Rgb, Grey };

// Writes the canvas as PNG; for Rgb and Grey the colour is taken as it stands (alpha dropped).
// Fully transparent pixels are written as black with alpha 0, so a colour key on black and
// the alpha channel agree.
bool WritePng(const std::string& path, const Canvas& canvas, PngKind kind = PngKind::Rgba);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int rate);
bool WriteMp3(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              int kbps);
void MakeDirectories(const std::string& path);

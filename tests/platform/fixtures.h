// Small files the platform tests write for themselves: BMP, TGA and WAV pictures and sounds, a scratch folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A 32-bit BMP of 0xAARRGGBB pixels, row by row from the top; alpha is written only with withAlpha.
inline void WriteBmp(const std::string& path, int w, int h, const std::vector<uint32_t>& px, bool withAlpha = false) {
  std::vector<uint8_t> b = {'B', 'M'};
  uint32_t headerSize = withAlpha ? 108 : 40;
  uint32_t dataOffset = 14 + headerSize;
  Put32(b, dataOffset + w * h * 4);
  Put32(b, 0);
  Put32(b, dataOffset);
  Put32(b, headerSize);
  Put32(b, w);
  Put32(b, static_cast<uint32_t>(-h));  // top-down
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, withAlpha ? 3 : 0);  // BI_BITFIELDS with masks, or plain RGB
  Put32(b, w * h * 4);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  if (withAlpha) {
    Put32(b, 0x00FF0000);
    Put32(b, 0x0000FF00);
    Put32(b, 0x000000FF);
    Put32(b, 0xFF000000);
    Put32(b, 0x73524742);  // 'sRGB'
    for (int i = 0; i < 12; ++i) Put32(b, 0);
  }
  for (uint32_t p : px) Put32(b, withAlpha ? p : (p & 0x00FFFFFF));
  WriteFile(path, b);
}

// An uncompressed 24-bit TGA, rows from the top.
inline void WriteTga(const std::string& path, int w, int h, const std::vector<uint32_t>& px) {
  std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, w);
  Put16(b, h);
  b.push_back(24);
  b.push_back(0x20);  // top-left origin
  for (uint32_t p : px) {
    b.push_back(p & 0xFF);
    b.push_back((p >> 8) & 0xFF);
    b.push_back((p >> 16) & 0xFF);
  }
  WriteFile(path, b);
}

// A short 16-bit mono WAV of a square wave.
inline void WriteWav(const std::string& path, int samples = 2205) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 22050);
  Put32(b, 44100);
  Put16(b, 2);
  Put16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  Put32(b, samples * 2);
  for (int i = 0; i < samples; ++i) Put16(b, (i / 25) % 2 ? 0x2000 : 0xE000);
  WriteFile(path, b);
}

// A fresh folder for a test's files, made the working directory.
inline std::string ScratchDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("porukane-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  return dir.string();
}

}  // namespace fixtures

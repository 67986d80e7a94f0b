// Files the tests make for themselves: raw bytes and little-endian words, BMP, TGA and WAV
// pictures and sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace support {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The little-endian bytes of 32-bit words, as the saved files hold them.
inline std::vector<uint8_t> Words(const std::vector<int32_t>& words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words) Put32(bytes, static_cast<uint32_t>(w));
  return bytes;
}

// A 32-bit BMP of 0xAARRGGBB pixels, row by row from the top; alpha is written only with withAlpha.
inline void WriteBmp(const std::string& path, int w, int h, const std::vector<uint32_t>& px,
                     bool withAlpha = false) {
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

// A 24-bit BMP of one colour, rows from the bottom, each padded to a multiple of 4 bytes.
inline std::vector<uint8_t> SolidBmp(uint8_t r, uint8_t g, uint8_t b, uint32_t width = 640,
                                     uint32_t height = 480) {
  const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t imageSize = rowBytes * height;
  std::vector<uint8_t> bmp = {'B', 'M'};
  Put32(bmp, 54 + imageSize);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, width);
  Put32(bmp, height);
  Put16(bmp, 1);
  Put16(bmp, 24);
  Put32(bmp, 0);
  Put32(bmp, imageSize);
  for (int i = 0; i < 4; ++i) Put32(bmp, 0);
  bmp.resize(54 + imageSize);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &bmp[54 + y * rowBytes + x * 3];
      pixel[0] = b;
      pixel[1] = g;
      pixel[2] = r;
    }
  }
  return bmp;
}

// A white picture, big enough to cut any cell sheet from.
inline void WriteWhiteBmp(const std::filesystem::path& path, int width, int height) {
  WriteFile(path, SolidBmp(255, 255, 255, width, height));
}

// A tenth of a second of 8-bit silence, enough for the sound loader.
inline void WriteSilentWav(const std::filesystem::path& path) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put32(b, 36 + 100);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 8000);
  Put32(b, 8000);
  Put16(b, 1);
  Put16(b, 8);
  for (char c : std::string("data")) b.push_back(c);
  Put32(b, 100);
  b.resize(b.size() + 100, 128);
  WriteFile(path, b);
}

}  // namespace support

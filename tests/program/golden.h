// A whole game's record, as the golden files under tests/program/golden hold it: the exit
// status, every line the runner printed, a digest of the presented picture every 60 frames
// (each at its frame among the printed lines) and the bytes of every file the game left.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace golden {

constexpr uint64_t kPicturePeriod = 60;

// FNV-1a over the picture's 0x00RRGGBB words.
inline uint64_t Digest(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 14695981039346656037ull;
  for (uint32_t pixel : pixels) {
    for (int b = 0; b < 4; ++b) {
      hash ^= (pixel >> (8 * b)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// The frame a record line belongs to: its leading number, 0 for the lines that have none.
inline uint64_t FrameOf(const std::string& line) {
  return line.empty() || line[0] < '0' || line[0] > '9' ? 0 : std::stoull(line);
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << "\n";
}

// An empty text when the records agree; else the first line that differs, with its frame.
inline std::string FirstDifference(const std::vector<std::string>& expected,
                                   const std::vector<std::string>& actual) {
  const size_t common = std::min(expected.size(), actual.size());
  size_t i = 0;
  while (i < common && expected[i] == actual[i]) ++i;
  if (i == expected.size() && i == actual.size()) return "";
  const std::string want = i < expected.size() ? expected[i] : "(the end of the record)";
  const std::string got = i < actual.size() ? actual[i] : "(the end of the record)";
  uint64_t frame = std::max(i < expected.size() ? FrameOf(expected[i]) : 0,
                            i < actual.size() ? FrameOf(actual[i]) : 0);
  std::string where = frame > 0 ? "frame " + std::to_string(frame) : "the files left behind";
  if (i == 0) where = "the exit status";
  return "first difference at " + where + " (record line " + std::to_string(i + 1) +
         "): expected \"" + want + "\", got \"" + got + "\"";
}

}  // namespace golden

// Plays one whole game of tests/program/games.h under porukane-headless and keeps the run in
// OUT/NAME: what the runner printed, the files it left and record.txt (tests/program/golden.h).
//
//   game_recorder NAME OUT
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "games.h"
#include "golden.h"

namespace {

// Uses libpng's simplified reading: the first call gives the size, the second fills the buffer. On
// a false return the pixels may be empty or partly written and are not to be used.
bool ReadPng(const std::filesystem::path& path, std::vector<uint32_t>& pixels) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Four bytes a pixel, blue first, which a little-endian machine reads as 0xAARRGGBB. The mask
  // below then removes the alpha, so that the digest depends on colour alone.
  image.format = PNG_FORMAT_BGRA;
  pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return true;
}

// Two lower-case digits a byte, high half first: 0x5A becomes 5a.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

}  // namespace

// Returns 0 when the game exited with 0, 1 when it did not and 2 for wrong arguments. The record
// is written in both of the first two cases.
int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is not looked up when it is absent.
  if (argc != 3 || WholeGames().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: game_recorder NAME OUT (NAME one of tests/program/games.h)\n");
    return 2;
  }
  const std::string name = argv[1];
  const WholeGame game = WholeGames().at(name)();
  // A copy, because the picture requests are added to it and the game itself is const.
  Script script = game.script;
  std::vector<uint64_t> pictures;
  for (uint64_t f = golden::kPicturePeriod; f < script.Next(); f += golden::kPicturePeriod) {
    script.ShotAt(f, "picture-" + std::to_string(f) + ".png");
    pictures.push_back(f);
  }

  ProgramRun run(std::filesystem::path(argv[2]) / name);
  // The saved files must lie in the run's directory before the game starts and reads them.
  for (const auto& [file, bytes] : game.files) run.WriteFile(file, bytes);
  run.Run(script.Text(), game.startTime);

  // Sorts the printed lines and the pictures by frame. Entries with equal keys keep the order they
  // were added in, so a frame's own lines stay in sequence and its picture follows them.
  std::multimap<uint64_t, std::string> byFrame;
  for (const std::string& line : run.Lines()) byFrame.emplace(golden::FrameOf(line), line);
  for (uint64_t f : pictures) {
    const std::filesystem::path png = run.Path("picture-" + std::to_string(f) + ".png");
    std::vector<uint32_t> pixels;
    if (!std::filesystem::exists(png)) continue;  // no frame presented from f on
    char line[64];
    if (ReadPng(png, pixels)) {
      std::snprintf(line, sizeof line, "%llu picture %016llx", static_cast<unsigned long long>(f),
                    static_cast<unsigned long long>(golden::Digest(pixels)));
    } else {
      std::snprintf(line, sizeof line, "%llu picture unreadable",
                    static_cast<unsigned long long>(f));
    }
    byFrame.emplace(f, line);
    // The digest in the record stands for the picture, so the file itself is not kept.
    std::filesystem::remove(png);
  }

  std::vector<std::string> record = {"exit " + std::to_string(run.ExitCode())};
  for (const auto& [frame, line] : byFrame) record.push_back(line);
  // A fixed order, with absent files left out, so that equal runs give equal records.
  for (const char* file : {"cfg.dat", "key.dat", "name", "sav.dat", "scr.dat"}) {
    if (run.Exists(file)) {
      record.push_back(std::string("file ") + file + " " + Hex(run.ReadFile(file)));
    }
  }
  golden::WriteLines(run.Path("record.txt"), record);
  return run.ExitCode() == 0 ? 0 : 1;
}

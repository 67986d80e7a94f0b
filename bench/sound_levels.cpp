// A hand tool, not part of the build: prints the levels of every sound and piece of music in a
// data directory (peak, true peak, loudness, DC offset, first and last sample, loop seam).
//   g++ -O2 -std=c++20 -I. bench/sound_levels.cpp -lmpg123 -o /tmp/sound_levels
//   /tmp/sound_levels build/data
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/data/sound_measure.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_levels DATA_DIR\n");
    return 2;
  }
  std::set<std::string> files;
  for (const char* sub : {"se", "bgm"})
    for (const auto& e : std::filesystem::directory_iterator(std::string(argv[1]) + "/" + sub))
      files.insert(std::string(sub) + "/" + e.path().filename().string());
  std::printf("%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "file", "seconds", "peak", "truepk",
              "M-max", "I-LUFS", "DC%", "first", "last", "seam");
  for (const std::string& name : files) {
    sound::Pcm pcm = sound::Decode(std::string(argv[1]) + "/" + name);
    if (pcm.Frames() == 0) {
      std::printf("%-22s undecodable\n", name.c_str());
      continue;
    }
    auto db = [](float v) { return 20 * std::log10(std::max(v, 1e-9f)); };
    std::printf("%-22s %7.2f %7.2f %7.2f %7.1f %7.1f %7.2f %7.0f %7.0f %7.0f\n", name.c_str(),
                double(pcm.Frames()) / pcm.rate, db(sound::Peak(pcm)), db(sound::TruePeak(pcm)),
                sound::LoudestLufs(pcm), sound::IntegratedLufs(pcm), 100 * sound::DcOffset(pcm),
                32768 * sound::FirstSample(pcm), 32768 * sound::LastSample(pcm),
                32768 * sound::LoopSeam(pcm));
  }
  return 0;
}

// The data generator's entry: `datagen DIR` writes the game's data into DIR, and
// `datagen --icon-source FILE` writes the window icon as C++ source.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/datagen.h"
#include "tools/datagen/text.h"

// Each writer builds a path under the output root, counts the attempt and then any failure, so one
// file that cannot be written does not stop the rest. The entry point either writes the icon
// source alone, or prepares the fonts, makes the output directories and runs the generators in
// turn on one shared DataOut. The failure count gathered there decides the exit status.
void DataOut::Picture(const std::string& name, const Canvas& canvas, PngKind kind) {
  ++files;
  if (!WritePng(root + "/graph/" + name, canvas, kind)) ++failures;
}

void DataOut::Wav(const std::string& name, const std::vector<float>& samples, int channels) {
  ++files;
  if (!WriteWav(root + "/" + name, samples, channels, kSampleRate)) ++failures;
}

void DataOut::Mp3(const std::string& name, const std::vector<float>& samples, int channels) {
  ++files;
  if (!WriteMp3(root + "/" + name, samples, channels, kSampleRate, channels == 2 ? 128 : 64))
    ++failures;
}

void DataOut::Bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  ++files;
  if (!WriteBytes(root + "/" + name, bytes)) ++failures;
}

Canvas Sheet(const std::vector<Canvas>& cells, int perRow, int cellW, int cellH) {
  // Rounds up so that a partly filled last row still gets its space: 10 cells at 4 per row give 13
  // / 4 = 3 rows. perRow must not be zero.
  int rows = int((cells.size() + perRow - 1) / perRow);
  Canvas sheet(perRow * cellW, rows * cellH);
  for (size_t i = 0; i < cells.size(); ++i)
    Paste(sheet, cells[i], int(i % perRow) * cellW, int(i / perRow) * cellH);
  return sheet;
}

Canvas MirrorX(const Canvas& c) {
  Canvas m(c.width, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int k = 0; k < 4; ++k)
        m.px[(size_t(y) * c.width + x) * 4 + k] =
            c.px[(size_t(y) * c.width + (c.width - 1 - x)) * 4 + k];
  return m;
}

static int WriteIconSource(const char* path) {
  Canvas icon = DrawIcon();
  FILE* f = std::fopen(path, "w");
  if (!f) return 1;
  std::fprintf(f, "// The window icon, drawn by the data generator: 32 x 32 RGBA, row by row.\n");
  std::fprintf(f, "#include \"window_icon.h\"\n\nconst uint8_t kWindowIconRgba[32 * 32 * 4] = {\n");
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      Color c = icon.Get(x, y);
      // Clamps out-of-range values, and the added half makes the cast round to nearest: 0.5
      // becomes 128.
      auto b = [](float v) { return int(v < 0 ? 0 : v > 1 ? 255 : v * 255.0f + 0.5f); };
      std::fprintf(f, "%d,%d,%d,%d,", b(c.r), b(c.g), b(c.b), b(c.a));
    }
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "};\n");
  // Buffered text may reach the disk only on closing, so a failed close counts as a failed write.
  return std::fclose(f) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--icon-source") == 0) return WriteIconSource(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen OUTPUT_DIR | datagen --icon-source FILE\n");
    return 2;
  }
  if (!InitFonts()) {
    std::fprintf(stderr, "datagen: the fonts IPAGothic and DejaVu Sans Bold are needed\n");
    return 1;
  }
  DataOut out;
  out.root = argv[1];
  while (out.root.size() > 1 && out.root.back() == '/') out.root.pop_back();
  for (const char* sub : {"/graph", "/se", "/bgm", "/dat"}) MakeDirectories(out.root + sub);
  GeneratePlayPictures(out);
  GenerateMenuPictures(out);
  GenerateResultPictures(out);
  GenerateSounds(out);
  GenerateMusic(out);
  GenerateEndingText(out);
  if (out.failures) {
    std::fprintf(stderr, "datagen: %d of %d files could not be written\n", out.failures, out.files);
    return 1;
  }
  std::printf("datagen: %d files written to %s\n", out.files, out.root.c_str());
  return 0;
}

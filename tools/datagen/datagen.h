// The pieces of the data generator and the place they write to.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/output.h"

// Where the files go and how many could not be written.
struct DataOut {
  std::string root;  // ends without a slash
  int failures = 0;
  int files = 0;
  void Picture(const std::string& name, const Canvas& canvas, PngKind kind = PngKind::Rgba);
  void Wav(const std::string& name, const std::vector<float>& samples, int channels);
  void Mp3(const std::string& name, const std::vector<float>& samples, int channels);
  void Bytes(const std::string& name, const std::vector<uint8_t>& bytes);
};

constexpr int kSampleRate = 44100;

// A sheet of equal cells laid out row by row from the top-left.
Canvas Sheet(const std::vector<Canvas>& cells, int perRow, int cellW, int cellH);
Canvas MirrorX(const Canvas& c);

void GeneratePlayPictures(DataOut& out);
void GenerateMenuPictures(DataOut& out);
void GenerateResultPictures(DataOut& out);
void GenerateSounds(DataOut& out);
void GenerateMusic(DataOut& out);
void GenerateEndingText(DataOut& out);
// The 32 x 32 icon, drawn in the game's style.
Canvas DrawIcon();

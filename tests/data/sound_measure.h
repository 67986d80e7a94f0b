// Decoding the game's sound files (16-bit WAV by hand, MP3 through libmpg123 with gapless
// playback) and what is measured on them: peak, true peak, loudness (the generator's own meter),
// DC offset, and the steps where a file starts, stops and wraps round.
#pragma once

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/datagen/loudness.h"

namespace sound {

// Interleaved samples in full-scale units (1.0 is the 16-bit full scale, 32768 steps).
struct Pcm {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
  float At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

inline Pcm DecodeWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
  Pcm pcm;
  auto u16 = [&](size_t i) { return unsigned(b[i] | (b[i + 1] << 8)); };
  auto u32 = [&](size_t i) { return uint32_t(u16(i)) | (uint32_t(u16(i + 2)) << 16); };
  if (b.size() < 44 || u16(20) != 1 || u16(34) != 16) return pcm;
  pcm.channels = int(u16(22));
  pcm.rate = long(u32(24));
  size_t bytes = std::min<size_t>(u32(40), b.size() - 44);
  for (size_t i = 0; i + 1 < bytes; i += 2)
    pcm.samples.push_back(float(int16_t(u16(44 + i))) / 32768.0f);
  return pcm;
}

// Decodes to floats, so a decoded over shows above 1.0 instead of being clipped; gapless, so
// the encoder's delay and padding are dropped and a loop meets its own start sample for sample.
inline Pcm DecodeMp3(const std::string& path) {
  Pcm pcm;
  mpg123_init();
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return pcm;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  mpg123_format_none(mh);
  mpg123_format(mh, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
    int encoding = 0, channels = 0;
    long rate = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
      size_t got = 0;
      int r = mpg123_read(mh, buffer.data(), buffer.size(), &got);
      if (r == MPG123_NEW_FORMAT) {
        mpg123_getformat(mh, &rate, &channels, &encoding);
        pcm.rate = rate;
        pcm.channels = channels;
      }
      const float* f = reinterpret_cast<const float*>(buffer.data());
      pcm.samples.insert(pcm.samples.end(), f, f + got / sizeof(float));
      if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
    }
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return pcm;
}

inline Pcm Decode(const std::string& path) {
  bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
  return mp3 ? DecodeMp3(path) : DecodeWav(path);
}

inline float Peak(const Pcm& pcm) {
  float m = 0;
  for (float s : pcm.samples) m = std::max(m, std::fabs(s));
  return m;
}

// The largest mean of any channel over the whole file.
inline float DcOffset(const Pcm& pcm) {
  float worst = 0;
  for (int c = 0; c < pcm.channels; ++c) {
    double sum = 0;
    for (size_t i = 0; i < pcm.Frames(); ++i) sum += pcm.At(i, c);
    worst = std::max(worst, float(std::fabs(sum / double(pcm.Frames()))));
  }
  return worst;
}

inline float TruePeak(const Pcm& pcm) { return loudness::TruePeak(pcm.samples, pcm.channels); }
inline double LoudestLufs(const Pcm& pcm) {
  return loudness::LoudestLufs(pcm.samples, pcm.channels, double(pcm.rate));
}
inline double IntegratedLufs(const Pcm& pcm) {
  return loudness::IntegratedLufs(pcm.samples, pcm.channels, double(pcm.rate));
}

// The largest step, over the channels, between a file's last sample and its first: what a
// listener hears each time a loop wraps round.
inline float LoopSeam(const Pcm& pcm) {
  float worst = 0;
  size_t last = pcm.Frames() - 1;
  for (int c = 0; c < pcm.channels; ++c)
    worst = std::max(worst, std::fabs(pcm.At(last, c) - pcm.At(0, c)));
  return worst;
}

inline float FirstSample(const Pcm& pcm) {
  float worst = 0;
  for (int c = 0; c < pcm.channels; ++c) worst = std::max(worst, std::fabs(pcm.At(0, c)));
  return worst;
}

inline float LastSample(const Pcm& pcm) {
  float worst = 0;
  for (int c = 0; c < pcm.channels; ++c)
    worst = std::max(worst, std::fabs(pcm.At(pcm.Frames() - 1, c)));
  return worst;
}

}  // namespace sound

// PNG through libpng, WAV by hand, MP3 through LAME; every writer is byte-for-byte repeatable.
#include "tools/datagen/output.h"

#include <lame/lame.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Turns canvases, sample buffers and byte vectors into files on disk, with each writer reporting
// success as a bool. Colours and samples stay floats until the last moment, when two clamping
// converters bring them to 8-bit channels or 16-bit PCM. Pictures go row by row through libpng,
// while both sound writers assemble the whole file in memory and hand it to the raw byte writer.
// No writer creates folders, so the directory helper has to run first for a new path.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int16_t ToPcm(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

void MakeDirectories(const std::string& path) {
  // Starting at 1 skips a leading slash; "a/b" creates "a", then "a/b". The result of mkdir is
  // ignored, so existing folders do no harm.
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

bool WritePng(const std::string& path, const Canvas& canvas, PngKind kind) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A failing libpng call below jumps back here. The partly written file stays on disk.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  int channels = kind == PngKind::Rgba ? 4 : kind == PngKind::Rgb ? 3 : 1;
  int colorType = kind == PngKind::Rgba  ? PNG_COLOR_TYPE_RGBA
                  : kind == PngKind::Rgb ? PNG_COLOR_TYPE_RGB
                                         : PNG_COLOR_TYPE_GRAY;
  png_set_IHDR(png, info, canvas.width, canvas.height, 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(canvas.width) * channels);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      Color c = canvas.Get(x, y);
      // Tested after rounding: alpha below about 0.002 counts as fully transparent, and its colour
      // is dropped too.
      uint8_t a = ToByte(c.a);
      uint8_t* p = &row[size_t(x) * channels];
      if (kind == PngKind::Grey) {
        p[0] = ToByte((c.r * 0.299f + c.g * 0.587f + c.b * 0.114f) * c.a);
      } else if (kind == PngKind::Rgb) {
        // Multiplying by alpha lays the pixel over black: white at alpha 0.5 is written as 128.
        p[0] = ToByte(c.r * c.a);
        p[1] = ToByte(c.g * c.a);
        p[2] = ToByte(c.b * c.a);
      } else if (a == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
      } else {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = a;
        // A visible pixel must not read as the black colour key.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[2] = 1;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail to reach the disk only here, so closing decides the result.
  return std::fclose(f) == 0;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
  // fclose comes first in the condition so that a short write still closes the file.
  return std::fclose(f) == 0 && n == bytes.size();
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
  std::vector<uint8_t> b;
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // header, then the samples.
  u32(36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  // Bytes per second: 44100 Hz stereo gives 176400.
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (float s : samples) u16(uint16_t(ToPcm(s)));
  return WriteBytes(path, b);
}

bool WriteMp3(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              int kbps) {
  lame_global_flags* lame = lame_init();
  lame_set_num_channels(lame, channels);
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_brate(lame, kbps);
  lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
  lame_set_quality(lame, 7);
  lame_set_VBR(lame, vbr_off);
  // The Info frame carries the encoder delay and padding, so a decoder can loop without a gap.
  lame_set_bWriteVbrTag(lame, 1);
  // Applies the settings, so it must follow every setter and precede the first encode.
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  size_t frames = samples.size() / channels;
  std::vector<int16_t> left(frames), right(frames);
  for (size_t i = 0; i < frames; ++i) {
    left[i] = ToPcm(samples[i * channels]);
    // In mono channels - 1 is 0, so right repeats left.
    right[i] = ToPcm(samples[i * channels + (channels - 1)]);
  }
  std::vector<uint8_t> out;
  std::vector<uint8_t> chunk(1 << 16);
  const size_t step = 8192;
  for (size_t i = 0; i < frames; i += step) {
    int n = int(std::min(step, frames - i));
    int got = lame_encode_buffer(lame, left.data() + i, right.data() + i, n, chunk.data(),
                                 int(chunk.size()));
    if (got < 0) {
      lame_close(lame);
      return false;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);
  }
  int got = lame_encode_flush(lame, chunk.data(), int(chunk.size()));
  if (got > 0) out.insert(out.end(), chunk.begin(), chunk.begin() + got);
  // LAME reserves the first frame for this tag and can complete it only after the flush, so it is
  // copied over the start last.
  size_t tagSize = lame_get_lametag_frame(lame, chunk.data(), chunk.size());
  if (tagSize > 0 && tagSize <= out.size())
    std::copy(chunk.begin(), chunk.begin() + tagSize, out.begin());
  lame_close(lame);
  return WriteBytes(path, out);
}

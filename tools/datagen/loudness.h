// A loudness meter for interleaved float sound: K-weighted power, the loudness of the loudest
// 400 ms, gated integrated loudness and the true (inter-sample) peak. The generator masters
// with it and the data tests measure the decoded files with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace loudness {

// Per frame, the K-weighted square summed over the channels. A mono sound plays on both
// speakers, so its one channel counts twice: mono and stereo loudness then compare.
inline std::vector<double> KWeightedPower(const std::vector<float>& samples, int channels,
                                          double rate) {
  const double pi = 3.141592653589793;
  double shelf[5], highPass[5];  // b0 b1 b2 a1 a2 of the two stages
  {
    double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf[0] = (vh + vb * k / q + k * k) / a0;
    shelf[1] = 2 * (k * k - vh) / a0;
    shelf[2] = (vh - vb * k / q + k * k) / a0;
    shelf[3] = 2 * (k * k - 1) / a0;
    shelf[4] = (1 - k / q + k * k) / a0;
  }
  {
    double k = std::tan(pi * 38.13547087602444 / rate), q = 0.5003270373238773;
    double a0 = 1 + k / q + k * k;
    highPass[0] = 1;
    highPass[1] = -2;
    highPass[2] = 1;
    highPass[3] = 2 * (k * k - 1) / a0;
    highPass[4] = (1 - k / q + k * k) / a0;
  }
  size_t frames = samples.size() / channels;
  double weight = channels == 1 ? 2.0 : 1.0;
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    double s1[2] = {0, 0}, s2[2] = {0, 0};
    auto stage = [](const double* f, double* s, double x) {
      double w = x - f[3] * s[0] - f[4] * s[1];
      double y = f[0] * w + f[1] * s[0] + f[2] * s[1];
      s[1] = s[0];
      s[0] = w;
      return y;
    };
    for (size_t i = 0; i < frames; ++i) {
      double y = stage(highPass, s2, stage(shelf, s1, samples[i * channels + c]));
      power[i] += weight * y * y;
    }
  }
  return power;
}

inline double Lufs(double meanSquare) {
  return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12));
}

// The loudness of the loudest 400 ms, or of the whole sound when it is shorter.
inline double LoudestLufs(const std::vector<float>& samples, int channels, double rate) {
  std::vector<double> power = KWeightedPower(samples, channels, rate);
  size_t window = std::min(power.size(), size_t(rate * 0.4)), hop = size_t(rate / 100);
  std::vector<double> sum(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) sum[i + 1] = sum[i] + power[i];
  double best = 0;
  for (size_t start = 0; start + window <= power.size(); start += hop)
    best = std::max(best, (sum[start + window] - sum[start]) / double(window));
  return Lufs(best);
}

// Gated integrated loudness: 400 ms blocks every 100 ms, an absolute gate at -70 LUFS and a
// relative gate 10 LU below the mean of the blocks above it.
inline double IntegratedLufs(const std::vector<float>& samples, int channels, double rate) {
  std::vector<double> power = KWeightedPower(samples, channels, rate);
  size_t window = size_t(rate * 0.4), hop = size_t(rate / 10);
  std::vector<double> sum(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) sum[i + 1] = sum[i] + power[i];
  std::vector<double> blocks;
  for (size_t start = 0; start + window <= power.size(); start += hop)
    blocks.push_back((sum[start + window] - sum[start]) / double(window));
  auto gatedMean = [&](double gate) {
    double s = 0;
    size_t n = 0;
    for (double b : blocks)
      if (Lufs(b) > gate) s += b, ++n;
    return n ? s / double(n) : 0.0;
  };
  return Lufs(gatedMean(std::max(-70.0, Lufs(gatedMean(-70)) - 10)));
}

// The peak a reconstruction filter shows: 4x oversampling through a Hann-windowed sinc. Only
// the gaps next to a sample above half the sample peak are looked into, since a gap between
// two lower samples does not rise above the peak in sound like ours.
inline float TruePeak(const std::vector<float>& samples, int channels) {
  const double pi = 3.141592653589793;
  const int half = 16, phases = 4;
  double taps[phases][2 * half];
  for (int p = 1; p < phases; ++p)
    for (int j = -half + 1; j <= half; ++j) {
      double x = j - double(p) / phases;
      taps[p][j + half - 1] = std::sin(pi * x) / (pi * x) * (0.5 + 0.5 * std::cos(pi * x / half));
    }
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  float best = peak;
  long frames = long(samples.size() / channels);
  for (int c = 0; c < channels; ++c)
    for (long n = 0; n + 1 < frames; ++n) {
      float a = std::fabs(samples[n * channels + c]),
            b = std::fabs(samples[(n + 1) * channels + c]);
      if (std::max(a, b) < 0.5f * peak) continue;
      for (int p = 1; p < phases; ++p) {
        double y = 0;
        for (int j = -half + 1; j <= half; ++j) {
          long k = n + j;
          if (k >= 0 && k < frames) y += taps[p][j + half - 1] * samples[k * channels + c];
        }
        best = std::max(best, float(std::fabs(y)));
      }
    }
  return best;
}

}  // namespace loudness

// Instruments of the generated music: band-limited-enough oscillators, envelopes, drums.
#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/loudness.h"

namespace {

const double kTau = 6.283185307179586;
const int kRate = 44100;

float PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return float(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return float(t * t + t + t + 1.0);
  }
  return 0.0f;
}

float Pulse(double phase, double dt, double width) {
  double t = phase - std::floor(phase);
  float v = t < width ? 1.0f : -1.0f;
  v += PolyBlep(t, dt);
  double t2 = t - width;
  if (t2 < 0) t2 += 1.0;
  v -= PolyBlep(t2, dt);
  // Less than half a cycle up means a wave that sits below zero on average: take that out.
  return v - float(2 * width - 1);
}

float Saw(double phase, double dt) {
  double t = phase - std::floor(phase);
  return float(2.0 * t - 1.0) - PolyBlep(t, dt);
}

// A sine wave by rotating a unit vector, far cheaper than a sin call per sample.
struct Rotor {
  double re = 0, im = 0, c = 1, sn = 0;
  void Set(double hz) {
    c = std::cos(kTau * hz / kRate);
    sn = std::sin(kTau * hz / kRate);
    re = 1;
    im = 0;
  }
  float Next() {
    double r = re * c - im * sn;
    im = re * sn + im * c;
    re = r;
    return float(im);
  }
};

// A millisecond's rise for the drums, so a noise burst does not start at full swing.
float Onset(double t) { return float(std::min(1.0, t / 0.001)); }

float Triangle(double phase) {
  double t = phase - std::floor(phase);
  return float(4.0 * std::fabs(t - 0.5) - 1.0);
}

}  // namespace

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void AddNote(Track& track, Instrument inst, double start, double length, float note, float velocity,
             float pan, uint32_t seed) {
  Random noise(seed);
  double hz = MidiHz(note);
  double dt = hz / kRate;
  double release = 0.05;
  switch (inst) {
    case Instrument::Pad:
      release = 0.4;
      break;
    case Instrument::Bell:
      release = 1.2;
      break;
    case Instrument::Pluck:
      release = 0.25;
      break;
    case Instrument::Kick:
      length = 0.35;
      release = 0;
      break;
    case Instrument::Snare:
      length = 0.22;
      release = 0;
      break;
    case Instrument::Hat:
      length = 0.05;
      release = 0;
      break;
    case Instrument::OpenHat:
      length = 0.25;
      release = 0;
      break;
    case Instrument::Crash:
      length = 1.6;
      release = 0;
      break;
    default:
      break;
  }
  size_t first = size_t(std::llround(start * kRate));
  size_t count = size_t((length + release) * kRate);
  if (first + count > track.Frames()) count = track.Frames() > first ? track.Frames() - first : 0;
  float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
  double phase = 0, phase2 = 0.37;
  float lp = 0, hp = 0, prev = 0;
  // The decay part of the gate envelope runs as a product, one factor per sample.
  double decayEnv = 1.0, decayMul = 1.0, decayTimeSet = -1;
  Rotor vibrato, p1, p2, p3;
  vibrato.Set(5.5);
  p1.Set(hz);
  p2.Set(hz * 2.0);
  p3.Set(hz * 3.01);
  double fade2 = 1.0, fade3 = 1.0;
  const double fade2Mul = std::exp(-3.0 / kRate), fade3Mul = std::exp(-6.0 / kRate);
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    float v = 0;
    float env = 1;
    // A gate envelope with a short attack and a release after the note's length.
    auto gate = [&](double attack, double decayTo, double decayTime) {
      double a = t < attack ? t / attack : 1.0;
      if (decayTimeSet != decayTime) {
        decayTimeSet = decayTime;
        decayMul = std::exp(-1.0 / (decayTime * kRate));
      }
      double d = decayTo + (1 - decayTo) * decayEnv;
      decayEnv *= decayMul;
      double r = t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / release);
      return float(a * d * r);
    };
    switch (inst) {
      case Instrument::Lead: {
        double vib = 1 + 0.004 * vibrato.Next() * std::min(1.0, t * 3);
        phase += dt * vib;
        v = 0.55f * Pulse(phase, dt, 0.25) + 0.25f * Triangle(phase * 2);
        lp += (v - lp) * 0.35f;
        v = lp;
        env = gate(0.008, 0.65, 0.2);
        break;
      }
      case Instrument::Square:
        phase += dt;
        v = 0.6f * Pulse(phase, dt, 0.5);
        env = gate(0.004, 0.5, 0.12);
        break;
      case Instrument::Pluck: {
        phase += dt;
        phase2 += dt * 1.004;
        v = 0.5f * (Saw(phase, dt) + Saw(phase2, dt * 1.004));
        float cut = 0.05f + 0.45f * float(std::exp(-t / 0.08));
        lp += (v - lp) * cut;
        v = lp;
        env = gate(0.003, 0.0, 0.25);
        break;
      }
      case Instrument::Pad: {
        phase += dt * 0.997;
        phase2 += dt * 1.003;
        v = 0.4f * (Saw(phase, dt) + Saw(phase2, dt));
        lp += (v - lp) * 0.06f;
        v = lp;
        env = gate(0.25, 0.8, 1.0);
        break;
      }
      case Instrument::Bass: {
        phase += dt;
        v = 0.7f * Triangle(phase) + 0.3f * Saw(phase, dt);
        lp += (v - lp) * 0.2f;
        v = lp;
        env = gate(0.005, 0.6, 0.25);
        break;
      }
      case Instrument::Bell: {
        v = float(p1.Next() + 0.4 * p2.Next() * fade2 + 0.25 * p3.Next() * fade3);
        fade2 *= fade2Mul;
        fade3 *= fade3Mul;
        v *= 0.5f;
        env = gate(0.002, 0.0, 0.6);
        break;
      }
      case Instrument::Kick: {
        double f = 45 + 110 * std::exp(-t * 30);
        phase += f / kRate;
        v = float(std::sin(kTau * phase)) * float(std::exp(-t * 9));
        if (i < 60) v += 0.3f * (noise.Uniform() * 2 - 1) * (1 - i / 60.0f);
        env = Onset(t);
        break;
      }
      case Instrument::Snare: {
        float n = noise.Uniform() * 2 - 1;
        hp = n - prev + 0.6f * hp;
        prev = n;
        phase += 190.0 / kRate;
        v = 0.7f * hp * float(std::exp(-t * 18)) +
            0.4f * float(std::sin(kTau * phase) * std::exp(-t * 30));
        env = Onset(t);
        break;
      }
      case Instrument::Hat:
      case Instrument::OpenHat:
      case Instrument::Crash: {
        float n = noise.Uniform() * 2 - 1;
        hp = 0.5f * (hp + n - prev);
        prev = n;
        double decay = inst == Instrument::Hat ? 60 : inst == Instrument::OpenHat ? 12 : 2.5;
        v = 0.5f * hp * float(std::exp(-t * decay));
        env = Onset(t);
        break;
      }
    }
    v *= env * velocity;
    size_t k = first + i;
    track.samples[k * 2] += v * gl;
    track.samples[k * 2 + 1] += v * gr;
  }
}

void AddEcho(Track& track, double delay, float wet, float feedback) {
  size_t d = size_t(delay * kRate), frames = track.Frames();
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
  for (size_t i = d; i < frames; ++i) {
    // Each channel's echo feeds the other, so the repeats swing from side to side.
    left[i] = 0.5f * (track.samples[(i - d) * 2] + track.samples[(i - d) * 2 + 1]) * 0.5f +
              right[i - d] * feedback;
    right[i] = left[i - d] * feedback;
  }
  for (size_t i = 0; i < frames; ++i) {
    track.samples[i * 2] += wet * left[i];
    track.samples[i * 2 + 1] += wet * right[i];
  }
}

void WrapLoop(Track& track, size_t loopFrames) {
  size_t frames = track.Frames();
  for (size_t i = loopFrames; i < frames; ++i) {
    size_t j = (i - loopFrames) % loopFrames;
    track.samples[j * 2] += track.samples[i * 2];
    track.samples[j * 2 + 1] += track.samples[i * 2 + 1];
  }
  track.samples.resize(loopFrames * 2);
}

namespace {

const float kEffectLufs = -16.0f;
const float kMusicLufs = -19.0f;
// -6.5 dBFS: an effect and the music together stay under full scale, with half a decibel left
// for what MP3 coding adds to the peaks.
const float kCeiling = 0.473f;

// A one-pole high-pass at `hz` on every channel. On a loop it first runs once round the circle,
// so the state it starts with is the one the end of the loop leaves.
void BlockDc(std::vector<float>& samples, int channels, double hz, bool loop) {
  size_t frames = samples.size() / channels;
  double r = 1.0 - kTau * hz / kRate;
  for (int c = 0; c < channels; ++c) {
    double x1 = 0, y1 = 0;
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
      for (size_t i = 0; i < frames; ++i) {
        double x = samples[i * channels + c];
        y1 = x - x1 + r * y1;
        x1 = x;
        if (pass == 1) samples[i * channels + c] = float(y1);
      }
    }
  }
}

// Two milliseconds in and out, so a sound that ends mid-wave does not click.
void FadeEnds(std::vector<float>& samples, int channels) {
  size_t frames = samples.size() / channels;
  size_t fade = std::min<size_t>(frames / 4, 88);
  for (size_t i = 0; i < fade; ++i)
    for (int c = 0; c < channels; ++c) {
      float g = float(i) / float(fade);
      samples[i * channels + c] *= g;
      samples[(frames - 1 - i) * channels + c] *= g;
    }
}

// Turns a loop to start at the point, at most 50 ms before its downbeat, where it is nearest
// silence, and then where it moves least from its last sample to its first: MP3 coding adds a
// little to both, and a start away from zero clicks on every first play.
void StartQuietly(std::vector<float>& samples, int channels) {
  size_t frames = samples.size() / channels, search = std::min<size_t>(frames / 4, 2205);
  auto cost = [&](size_t at) {
    size_t before = (at + frames - 1) % frames;
    float first = 0, step = 0;
    for (int c = 0; c < channels; ++c) {
      first = std::max(first, std::fabs(samples[at * channels + c]));
      step = std::max(step, std::fabs(samples[at * channels + c] - samples[before * channels + c]));
    }
    return first + 0.25f * step;
  };
  size_t best = 0;
  for (size_t k = 1; k <= search; ++k)
    if (cost(frames - k) < cost(best)) best = frames - k;
  std::rotate(samples.begin(), samples.begin() + long(best * channels), samples.end());
}

// A look-ahead peak limiter for mono: the gain falls within a millisecond before a peak that
// would pass `ceiling` and recovers over about 40 ms. The gain is the mean of a running minimum
// over twice the look-ahead, so it never lets a sample through above the ceiling.
std::vector<float> LimitPeaks(const std::vector<float>& in, float ceiling, bool loop) {
  const long reach = 44;
  long n = long(in.size());
  auto at = [&](long i) -> long { return loop ? (i % n + n) % n : std::clamp(i, 0L, n - 1); };
  std::vector<float> need(in.size()), low(in.size()), gain(in.size());
  for (long i = 0; i < n; ++i)
    need[i] = std::min(1.0f, ceiling / std::max(std::fabs(in[i]), 1e-9f));
  for (long i = 0; i < n; ++i) {
    float m = 1;
    for (long k = -reach; k <= reach; ++k) m = std::min(m, need[at(i + k)]);
    low[i] = m;
  }
  for (long i = 0; i < n; ++i) {
    double s = 0;
    for (long k = -reach; k <= reach; ++k) s += low[at(i + k)];
    gain[i] = float(s / double(2 * reach + 1));
  }
  const float recover = float(1.0 - std::exp(-1.0 / (0.04 * kRate)));
  float g = 1;
  for (int pass = loop ? 0 : 1; pass < 2; ++pass)
    for (long i = 0; i < n; ++i) {
      g = std::min(gain[i], g + (1 - g) * recover);
      gain[i] = g;
    }
  std::vector<float> out(in.size());
  for (long i = 0; i < n; ++i) out[i] = std::clamp(in[i] * gain[i], -ceiling, ceiling);
  return out;
}

void Scale(std::vector<float>& samples, float gain) {
  for (float& s : samples) s *= gain;
}

float DbGain(double db) { return float(std::pow(10.0, db / 20)); }

}  // namespace

std::vector<float> MasterEffect(std::vector<float> mono, bool loop) {
  BlockDc(mono, 1, 15, loop);
  if (loop)
    StartQuietly(mono, 1);
  else
    FadeEnds(mono, 1);
  // The limiter takes a little loudness off the peaks, and the peaks between samples can rise
  // above the ones it holds: so the gain and the limiter's own ceiling are found again from
  // what comes out, a few times over.
  float gain = DbGain(kEffectLufs - loudness::LoudestLufs(mono, 1, kRate)), ceiling = kCeiling;
  std::vector<float> out;
  for (int round = 0; round < 6; ++round) {
    out = mono;
    Scale(out, gain);
    out = LimitPeaks(out, ceiling, loop);
    float peak = loudness::TruePeak(out, 1);
    if (peak > kCeiling) {
      Scale(out, kCeiling / peak);
      ceiling *= kCeiling / peak;
    }
    double shortfall = kEffectLufs - loudness::LoudestLufs(out, 1, kRate);
    if (shortfall < 0.05) break;
    gain *= DbGain(shortfall);
  }
  return out;
}

std::vector<float> MasterMusic(Track& track, bool loop) {
  std::vector<float> out = track.samples;
  BlockDc(out, 2, 10, loop);
  if (loop)
    StartQuietly(out, 2);
  else
    FadeEnds(out, 2);
  float gain = std::min(DbGain(kMusicLufs - loudness::IntegratedLufs(out, 2, kRate)),
                        kCeiling / loudness::TruePeak(out, 2));
  Scale(out, gain);
  return out;
}

// The sound effects, synthesized: jump, landing, bursts and chains, shot, splash, merge, item,
// the time-up beep, the top-of-screen bell, the menu sounds and the result stage's drums.
#include <cmath>
#include <functional>

#include "tools/datagen/datagen.h"
#include "tools/datagen/synth.h"

namespace {

// Builds each effect as a mono buffer and sends it through MasterEffect to a file. Most effects
// give Render a function that it calls once per sample; oscillators and filters live outside that
// function and are captured by reference, so they carry their state from one sample to the next.
// ChainHit adds to a finished Pop, and DrumRoll lays overlapping strokes into its own buffer. The
// levels inside an effect set the balance of its parts, since mastering afterwards brings the
// whole to a common loudness.
const double kTau = 6.283185307179586;

// Renders `seconds` of mono sound from a function of time (and a noise source).
std::vector<float> Render(double seconds, const std::function<float(double t, Random& noise)>& f,
                          uint32_t seed = 1) {
  Random noise(seed);
  // The fraction of a sample is dropped: 0.75 s at 44100 gives 33075 samples.
  size_t n = size_t(seconds * kSampleRate);
  std::vector<float> out(n);
  // Strictly in order and once each: the phases and filters held by f move on by one sample per
  // call.
  for (size_t i = 0; i < n; ++i) out[i] = f(double(i) / kSampleRate, noise);
  return out;
}

// A sine whose frequency glides; the phase is integrated so the glide is smooth.
struct Glide {
  // Counted in cycles, not radians. Each voice needs its own Glide, stepped exactly once per
  // sample, or its pitch comes out wrong.
  double phase = 0;
  float Step(double hz) {
    phase += hz / kSampleRate;
    return float(std::sin(kTau * phase));
  }
};

// A one-pole low-pass. k lies between 0 and 1: 1 passes x unchanged, and smaller values smooth
// more. Callers get a high-pass by subtracting the result from x.
struct OnePole {
  float y = 0;
  float Low(float x, float k) { return y += (x - y) * k; }
};

std::vector<float> Jump() {
  Glide g;
  OnePole lp;
  return Render(0.22, [&](double t, Random& n) {
    // The pitch climbs ever faster, from 320 Hz to about 1540 Hz at 0.22 s, while the level falls
    // to about a ninth.
    float chirp = g.Step(320 + 1400 * t * t * 18) * float(std::exp(-t * 10));
    float whoosh = lp.Low(n.Uniform() * 2 - 1, 0.08f) * float(std::sin(3.14159 * t / 0.22)) * 0.8f;
    return 0.6f * chirp + whoosh;
  });
}

std::vector<float> Land() {
  Glide g;
  OnePole lp;
  return Render(0.14, [&](double t, Random& n) {
    // Drops from 180 Hz towards 60 Hz, nearly all of it within the first tenth of a second.
    float thump = g.Step(60 + 120 * std::exp(-t * 40)) * float(std::exp(-t * 28));
    float tap = lp.Low(n.Uniform() * 2 - 1, 0.25f) * float(std::exp(-t * 70));
    return 0.8f * thump + 0.6f * tap;
  });
}

std::vector<float> Pop(double pitch, double length) {
  Glide g;
  OnePole lp;
  return Render(length, [&, pitch](double t, Random& n) {
    // Falls from 1.35 to 0.45 times `pitch`: for 900 that is 1215 Hz down to 405 Hz.
    float bloop = g.Step(pitch * (0.45 + 0.9 * std::exp(-t * 45))) * float(std::exp(-t * 22));
    float crack =
        (n.Uniform() * 2 - 1 - lp.Low(n.Uniform() * 2 - 1, 0.3f)) * float(std::exp(-t * 90));
    return 0.75f * bloop + 0.5f * crack;
  });
}

// A higher Pop with two sines a fifth apart laid over it. They fade more slowly than the pop, so
// they are what rings on at the end.
std::vector<float> ChainHit() {
  std::vector<float> pop = Pop(1400, 0.35);
  Glide a, b;
  for (size_t i = 0; i < pop.size(); ++i) {
    double t = double(i) / kSampleRate;
    float chime = 0.3f * (a.Step(1318.5) + 0.6f * b.Step(1975.5)) * float(std::exp(-t * 9));
    pop[i] = pop[i] * 0.8f + chime;
  }
  return pop;
}

std::vector<float> BigChain() {
  Glide g;
  OnePole lp, lp2;
  return Render(0.9, [&](double t, Random& n) {
    // The filter closes as the sound goes on, from 0.37 to about 0.02, so the noise turns from
    // bright to dull. Two filters in a row make the cut steeper.
    float cut = 0.02f + 0.35f * float(std::exp(-t * 6));
    float rumble = lp2.Low(lp.Low(n.Uniform() * 2 - 1, cut), cut) * float(std::exp(-t * 4)) * 2.2f;
    float boom = g.Step(38 + 90 * std::exp(-t * 12)) * float(std::exp(-t * 5));
    return rumble + 0.8f * boom;
  });
}

std::vector<float> Shot() {
  // The square wave needs the fraction of the cycle, which Glide does not return, so the phase is
  // summed here.
  double phase = 0;
  return Render(0.13, [&](double t, Random&) {
    double hz = 1600 * std::exp(-t * 9);
    phase += hz / kSampleRate;
    double f = phase - std::floor(phase);
    float sq = f < 0.5 ? 1.0f : -1.0f;
    return 0.45f * sq * float(std::exp(-t * 14));
  });
}

std::vector<float> Splash() {
  OnePole lp, hp;
  Glide g;
  return Render(0.8, [&](double t, Random& n) {
    float x = n.Uniform() * 2 - 1;
    // Both filters are low-passes fed the same x. Taking the slower one from the faster one leaves
    // the band between them.
    float band = lp.Low(x, 0.3f) - hp.Low(x, 0.03f);
    float body = band * float(t < 0.03 ? t / 0.03 : std::exp(-(t - 0.03) * 5));
    // Time within the current bubble, starting over every 0.11 s; in each one the pitch rises from
    // 500 to about 700 Hz as it dies away.
    double bt = std::fmod(t, 0.11);
    // g is stepped only after 0.15 s, so the first bubble's sine starts from zero although it
    // comes in partway through a period.
    float bub = t > 0.15 ? g.Step(500 + 1800 * bt) * float(std::exp(-bt * 40)) * 0.3f *
                               float(std::exp(-t * 3))
                         : 0;
    return 1.4f * body + bub;
  });
}

std::vector<float> Merge() {
  Glide g;
  return Render(0.2, [&](double t, Random&) {
    // Rises from 260 to 760 Hz with a wobble of 40 Hz either way, 28 times a second.
    double hz = 260 + 500 * t / 0.2 + 40 * std::sin(kTau * 28 * t);
    return g.Step(hz) * float(std::sin(3.14159 * t / 0.2));
  });
}

std::vector<float> Item() {
  const double notes[4] = {72, 76, 79, 84};
  double phase = 0;
  return Render(0.48, [&](double t, Random&) {
    // Each note lasts 0.07 s, and the cap holds the last one to the end: at t = 0.3 the quotient 4
    // becomes 3, and local is 0.09.
    int k = std::min(3, int(t / 0.07));
    double local = t - k * 0.07;
    phase += MidiHz(float(notes[k])) / kSampleRate;
    double f = phase - std::floor(phase);
    // A quarter-cycle pulse, raised by its mean so it swings round zero.
    float sq = f < 0.25 ? 1.5f : -0.5f;
    float decay = float(k == 3 ? std::exp(-local * 6) : std::exp(-local * 10));
    return 0.4f * sq * decay;
  });
}

std::vector<float> Beep() {
  Glide g;
  return Render(0.75, [&](double t, Random&) {
    float env = float(t < 0.6 ? 1.0 : std::max(0.0, 1 - (t - 0.6) / 0.15));
    return 0.6f * g.Step(2000) * env;
  });
}

// Three of the partials are not whole multiples of 880 Hz, which gives the metallic tone, and the
// highest die first. The weights add up to 2.35, so the factor 0.4 keeps the peak below 1.
std::vector<float> Bell() {
  const double partials[5] = {1.0, 2.76, 5.40, 8.93, 2.0};
  const double weights[5] = {1.0, 0.55, 0.3, 0.15, 0.35};
  const double decays[5] = {2.2, 3.5, 6, 9, 2.8};
  return Render(1.8, [&](double t, Random&) {
    double v = 0;
    for (int k = 0; k < 5; ++k)
      v += weights[k] * std::sin(kTau * 880 * partials[k] * t) * std::exp(-t * decays[k]);
    return float(v * 0.4);
  });
}

std::vector<float> Blip(double hz, double length) {
  Glide g;
  return Render(length, [&, hz, length](double t, Random&) {
    // Dividing by length makes the fade fit any duration: the level always ends near exp(-6),
    // about 0.0025.
    return g.Step(hz) * float(std::exp(-t * 6 / length));
  });
}

std::vector<float> TwoNote(double a, double b) {
  Glide g;
  return Render(0.2, [&, a, b](double t, Random&) {
    double local = t < 0.07 ? t : t - 0.07;
    double hz = t < 0.07 ? a : b;
    // The arcsine turns the sine into a triangle wave, and 2 / pi brings it back to the range
    // -1..1. The phase runs on when the pitch changes, so only the envelope restarts.
    float tri = float(2 / 3.14159 * std::asin(g.Step(hz)));
    return 0.7f * tri * float(std::exp(-local * (t < 0.07 ? 20 : 14)));
  });
}

// One sample of a stroke, t seconds after it began. The filter belongs to the caller, and each new
// stroke needs a fresh one.
float SnareHit(double t, Random& n, OnePole& hp) {
  float x = n.Uniform() * 2 - 1;
  float high = x - hp.Low(x, 0.15f);
  return high * float(std::exp(-t * 16)) +
         0.5f * float(std::sin(kTau * 185 * t) * std::exp(-t * 28));
}

std::vector<float> Snare() {
  OnePole hp;
  return Render(0.35, [&](double t, Random& n) { return SnareHit(t, n, hp); });
}

// A roll of 30 strokes a second; the loop is exactly 30 strokes and every stroke's tail wraps
// round to the start, so the looping sound has no seam.
std::vector<float> DrumRoll() {
  const size_t period = kSampleRate / 30;  // 1470 samples
  const size_t strokes = 30;
  size_t n = period * strokes;
  std::vector<float> out(n, 0.0f);
  Random noise(77);
  for (size_t s = 0; s < strokes; ++s) {
    OnePole hp;
    float accent = (s % 2 == 0) ? 1.0f : 0.8f;
    // A stroke sounds for four periods, about 0.13 s, and overlaps the next three, hence the +=
    // below. The last one starts at sample 42630 and wraps to 0 after 1470 samples.
    for (size_t i = 0; i < period * 4; ++i) {
      double t = double(i) / kSampleRate;
      out[(s * period + i) % n] += accent * 0.55f * SnareHit(t, noise, hp);
    }
  }
  return out;
}

std::vector<float> Clash() {
  OnePole hp, lp;
  Glide g;
  return Render(1.6, [&](double t, Random& n) {
    float x = n.Uniform() * 2 - 1;
    float crash = (x - hp.Low(x, 0.2f)) * float(std::exp(-t * 2.2));
    // These pitches are not multiples of one another, so they sound like struck metal and not like
    // a chord.
    float metal = float(std::sin(kTau * 523 * t) + std::sin(kTau * 1212 * t) * 0.7 +
                        std::sin(kTau * 2390 * t) * 0.5) *
                  float(std::exp(-t * 3.5)) * 0.25f;
    float boom = g.Step(50 + 80 * std::exp(-t * 15)) * float(std::exp(-t * 6)) * 1.2f;
    return crash + metal + boom + 0 * lp.y;
  });
}

}  // namespace

void GenerateSounds(DataOut& out) {
  out.Wav("se/swing25_c.wav", MasterEffect(Jump()), 1);
  out.Wav("se/JumpA@11.wav", MasterEffect(Land()), 1);
  out.Wav("se/BurstB@11.wav", MasterEffect(Pop(900, 0.18)), 1);
  out.Wav("se/hit09.wav", MasterEffect(ChainHit()), 1);
  out.Wav("se/bom36.wav", MasterEffect(BigChain()), 1);
  out.Wav("se/shoot19.wav", MasterEffect(Shot()), 1);
  out.Wav("se/SplashA1@22.wav", MasterEffect(Splash()), 1);
  out.Wav("se/BubbleA@16.wav", MasterEffect(Merge()), 1);
  out.Wav("se/power36.wav", MasterEffect(Item()), 1);
  out.Wav("se/pii.wav", MasterEffect(Beep()), 1);
  out.Mp3("se/bell15b.mp3", MasterEffect(Bell()), 1);
  out.Wav("se/pochi01@11.wav", MasterEffect(Blip(1800, 0.04)), 1);
  out.Wav("se/cursor04.wav", MasterEffect(TwoNote(987.8, 1480)), 1);
  out.Wav("se/cursor05.wav", MasterEffect(TwoNote(740, 466.2)), 1);
  out.Wav("se/snare.wav", MasterEffect(Snare()), 1);
  // The one loop: with `true`, mastering does not fade the ends, which would leave a dip at every
  // repeat.
  out.Wav("se/drmroll.wav", MasterEffect(DrumRoll(), true), 1);
  out.Wav("se/clash.wav", MasterEffect(Clash()), 1);
}

// Sound synthesis for the generator: oscillators, envelopes and the instruments of the music.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"

enum class Instrument { Lead, Square, Pluck, Pad, Bass, Bell, Kick, Snare, Hat, OpenHat, Crash };

// Stereo, interleaved L R.
struct Track {
  std::vector<float> samples;
  explicit Track(size_t frames) : samples(frames * 2, 0.0f) {}
  size_t Frames() const { return samples.size() / 2; }
};

float MidiHz(float note);
// Adds a note starting at `start` seconds lasting `length` seconds (drums ignore the pitch).
void AddNote(Track& track, Instrument inst, double start, double length, float note, float velocity,
             float pan, uint32_t seed);
// A ping-pong echo over the whole track: `delay` seconds, each repeat `feedback` as loud.
void AddEcho(Track& track, double delay, float wet, float feedback);
// Folds everything past `loopFrames` back onto the start (so a loop rings on across its seam),
// then cuts the track to that length.
void WrapLoop(Track& track, size_t loopFrames);
// Mastering. A looping sound is treated as a circle: its filters run on round its seam and it
// is turned, by at most 50 ms, to start where it is nearest silence.
// Effects come out at one loudness with their peaks held under a ceiling; music at its own
// loudness, lowered further where a peak would pass the same ceiling, so an effect over the
// loudest moment of the music still stays under full scale.
std::vector<float> MasterEffect(std::vector<float> mono, bool loop = false);
std::vector<float> MasterMusic(Track& track, bool loop);

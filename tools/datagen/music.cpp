// The music, composed note by note from a chord plan, seeded motifs and a drum style per piece;
// looping pieces are exactly a whole number of bars and their tails wrap round to the start.
#include <algorithm>
#include <cmath>

#include "tools/datagen/datagen.h"
#include "tools/datagen/synth.h"

namespace {

// Turns compact song plans into finished sound. For each four-bar phrase a seeded random walk
// yields notes as scale degrees, which become MIDI notes in the song's key; chords, bass and drums
// are then laid down bar by bar from the same plan. Tuned parts and rhythm parts build up in two
// tracks of equal length, which are mixed after the echo, wrapped if the piece loops, and mastered
// last. The fanfare skips the walk and places its notes from a fixed table.
struct Song {
  double bpm;
  int key;  // MIDI note of the tonic
  bool minor;
  std::vector<int> chords;   // scale degree of each bar's chord, repeated to fill the piece
  std::vector<int> phrases;  // motif of each four-bar phrase
  int bars;
  Instrument lead;
  Instrument harmony;  // Pad or Pluck
  int drums;           // 0 soft, 1 pop, 2 driving
  int bass;            // 0 roots, 1 octaves, 2 eighths
  uint32_t seed;
  bool counterBell;
};

int ScaleNote(const Song& s, int degree) {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
  // Division that rounds down, so degrees below the tonic work too: -1 gives octave -1 and step 6,
  // which in a major key of 60 is note 59.
  int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int d = degree - oct * 7;
  return s.key + (s.minor ? minor[d] : major[d]) + 12 * oct;
}

bool IsChordTone(int degree, int root) {
  // Counts scale steps above the chord's root, whatever the octave; the second modulo keeps the
  // result positive when degree is below root. Steps 0, 2 and 4 are the root, third and fifth.
  int d = ((degree - root) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

struct Note {
  int step;    // eighth-note step within the phrase (32 per phrase)
  int length;  // in eighths
  int degree;
};

// A four-bar melody: rhythm cells and a walk over the scale that lands on chord tones on the beat.
std::vector<Note> Motif(const Song& s, int phraseStart, uint32_t seed) {
  // A nonzero entry starts a note of that many eighths; the zeros after it are the time it is
  // held. Each row must add up to 8 and start a note at steps 0 and 4, the beats where the melody
  // meets the chord.
  static const int rhythms[6][8] = {{2, 0, 1, 1, 2, 0, 2, 0}, {1, 1, 1, 1, 2, 0, 1, 1},
                                    {3, 0, 0, 1, 2, 0, 2, 0}, {1, 1, 2, 0, 1, 1, 2, 0},
                                    {2, 0, 2, 0, 1, 1, 1, 1}, {4, 0, 0, 0, 2, 0, 1, 1}};
  Random rnd(seed);
  std::vector<Note> notes;
  int degree = 9 + int(rnd.Next() % 3);
  for (int bar = 0; bar < 4; ++bar) {
    int root = s.chords[(phraseStart + bar) % s.chords.size()];
    // This draw is made even for the last bar, whose rhythm is then replaced. The number of draws
    // never depends on the chords, so one seed gives the same rhythm and moves over other chords,
    // with only the pitches adapting.
    const int* r = rhythms[rnd.Next() % 6];
    if (bar == 3) {
      static const int ending[8] = {2, 0, 2, 0, 4, 0, 0, 0};
      r = ending;
    }
    for (int step = 0; step < 8; ++step) {
      if (r[step] == 0) continue;
      int move = int(rnd.Next() % 5) - 2;
      // A draw of no movement becomes a single step up or down, so the walk itself never stands
      // still.
      if (move == 0) move = rnd.Next() % 2 ? 1 : -1;
      degree += move;
      if (step % 4 == 0 || (bar == 3 && step == 4)) {
        int best = degree;
        // Looks outward for the nearest chord tone, trying upward first: over root 0, degree 8
        // becomes 9 rather than 7.
        for (int k = 0; k <= 3; ++k) {
          if (IsChordTone(degree + k, root)) {
            best = degree + k;
            break;
          }
          if (IsChordTone(degree - k, root)) {
            best = degree - k;
            break;
          }
        }
        degree = best;
      }
      // Keeps the tune in its range, and the walk goes on from the limited value. This comes after
      // the snap, so a note on the beat can leave the chord: over root 0, 17 snaps to 18 and is
      // then cut to 15.
      degree = std::clamp(degree, 6, 15);
      // The phrase's closing long note is the root of the last bar's chord, an octave up: root 4
      // gives degree 11.
      if (bar == 3 && step == 4) degree = 7 + root % 7 > 13 ? root % 7 : 7 + root % 7;
      notes.push_back(Note{bar * 8 + step, r[step], degree});
    }
  }
  return notes;
}

std::vector<float> Compose(const Song& s, bool loop, float tailSeconds) {
  double beat = 60.0 / s.bpm, eighth = beat / 2, barLen = beat * 4;
  double total = s.bars * barLen;
  // The loop length is rounded once from the whole piece, not summed from rounded bars. At 128
  // bpm, 24 bars last 45 s, or 1984500 frames.
  size_t loopFrames = size_t(std::llround(total * kSampleRate));
  // Tunes go through the echo; drums and bass stay dry so the beat keeps tight.
  Track track(loopFrames + size_t(tailSeconds * kSampleRate));
  Track tunes(track.Frames());
  uint32_t noteSeed = s.seed * 7919u;
  // Every note gets the next seed, so adding, removing or reordering calls changes the seeds of
  // all the notes that follow.
  auto add = [&](Instrument inst, double start, double len, float note, float vel, float pan) {
    bool dry = inst == Instrument::Bass || inst == Instrument::Kick || inst == Instrument::Snare ||
               inst == Instrument::Hat || inst == Instrument::OpenHat || inst == Instrument::Crash;
    AddNote(dry ? track : tunes, inst, start, len, note, vel, pan, ++noteSeed);
  };
  // Melody.
  for (int phrase = 0; phrase * 4 < s.bars; ++phrase) {
    int motif = s.phrases[phrase % s.phrases.size()];
    // The last digit picks the base motif. With song seed 11, motifs 0, 10 and 20 all start from
    // seed 11, while motif 1 uses 112.
    std::vector<Note> notes = Motif(s, phrase * 4, s.seed + uint32_t(motif % 10) * 101u);
    // A motif numbered 10 or more is its base motif with a new last bar.
    if (motif >= 10) {
      // Built at the same phrase start so that its last bar fits the same chord. That bar has a
      // fixed rhythm and a forced closing note, so only the notes at steps 24 and 26 can differ
      // from the base motif.
      std::vector<Note> tail = Motif(s, phrase * 4, s.seed + uint32_t(motif) * 131u);
      notes.erase(
          std::remove_if(notes.begin(), notes.end(), [](const Note& n) { return n.step >= 24; }),
          notes.end());
      for (const Note& n : tail)
        if (n.step >= 24) notes.push_back(n);
    }
    double phraseStart = phrase * 4 * barLen;
    for (const Note& n : notes) {
      double start = phraseStart + n.step * eighth;
      add(s.lead, start, n.length * eighth * 0.9, float(ScaleNote(s, n.degree)), 0.5f, 0.1f);
      // Each bar's first melody note is answered an eighth later, two scale degrees and an octave
      // higher.
      if (s.counterBell && n.step % 8 == 0)
        add(Instrument::Bell, start + eighth, eighth, float(ScaleNote(s, n.degree + 2) + 12), 0.18f,
            -0.5f);
    }
  }
  // Harmony and bass, bar by bar.
  for (int bar = 0; bar < s.bars; ++bar) {
    int root = s.chords[bar % s.chords.size()];
    double t0 = bar * barLen;
    // Stacking every second scale degree lets the scale choose major or minor chords. In major
    // with key 62, root 4 gives 69, 73 and 76.
    int tones[3] = {ScaleNote(s, root), ScaleNote(s, root + 2), ScaleNote(s, root + 4)};
    if (s.harmony == Instrument::Pad) {
      for (int k = 0; k < 3; ++k)
        add(Instrument::Pad, t0, barLen * 0.95, float(tones[k]), 0.16f, -0.3f + 0.3f * k);
    } else {
      static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int e = 0; e < 8; ++e)
        add(Instrument::Pluck, t0 + e * eighth, eighth * 0.9,
            float(tones[order[e]] + (e >= 4 ? 12 : 0)), 0.16f, -0.35f);
    }
    // Two octaves below the chord, or three when the root lies more than 6 semitones above the
    // tonic, which keeps the bass line in a narrow range. With key 62, root 3 gives 67 - 24 = 43
    // and root 4 gives 69 - 36 = 33.
    float bassNote = float(tones[0] - 24 + (tones[0] - s.key > 6 ? -12 : 0));
    for (int e = 0; e < 8; ++e) {
      // The plain root style plays only on steps 0 and 4, each note filling nearly two beats.
      if (s.bass == 0 && e % 4 != 0) continue;
      float n = bassNote + ((s.bass == 1 && e % 2 == 1) ? 12 : 0);
      double len = s.bass == 0 ? beat * 1.9 : eighth * 0.8;
      add(Instrument::Bass, t0 + e * eighth, len, n, 0.45f, 0.0f);
    }
    // Drums.
    bool fill = bar % 4 == 3;
    for (int e = 0; e < 8; ++e) {
      double t = t0 + e * eighth;
      if (s.drums == 0) {
        if (e == 0 || (e == 5 && bar % 2 == 1)) add(Instrument::Kick, t, 0, 0, 0.5f, 0);
        if (e % 2 == 1) add(Instrument::Hat, t, 0, 0, 0.12f, 0.4f);
        if (e == 4) add(Instrument::Snare, t, 0, 0, 0.18f, -0.1f);
        // The soft style ends here, so it gets no fills or extra hats.
        continue;
      }
      if (e == 0 || e == 4 || (s.drums == 2 && (e == 3 || e == 7)) || (s.drums == 1 && e == 5))
        add(Instrument::Kick, t, 0, 0, 0.8f, 0);
      if (e == 2 || e == 6) add(Instrument::Snare, t, 0, 0, 0.45f, -0.1f);
      // Every fourth bar adds snares halfway between the last eighths, leading into the next
      // phrase.
      if (fill && e >= 6) add(Instrument::Snare, t + eighth / 2, 0, 0, 0.35f, 0.1f);
      add(Instrument::Hat, t, 0, 0, e % 2 ? 0.14f : 0.2f, 0.4f);
      if (s.drums == 2) add(Instrument::Hat, t + eighth / 2, 0, 0, 0.1f, 0.45f);
      if (s.drums == 1 && e == 7 && bar % 2 == 1) add(Instrument::OpenHat, t, 0, 0, 0.15f, 0.4f);
    }
    if (bar % 8 == 0 && s.drums > 0) add(Instrument::Crash, t0, 0, 0, 0.22f, -0.4f);
  }
  // The echo time follows the tempo, three eighths being about 0.7 s at 128 bpm. It must be
  // applied before the mix below, or the drums and bass would echo as well.
  AddEcho(tunes, eighth * 3, 0.35f, 0.4f);
  for (size_t i = 0; i < track.samples.size(); ++i) track.samples[i] += tunes.samples[i];
  // Wrapping needs the complete mix, since notes from both tracks can ring past the loop's end.
  if (loop) WrapLoop(track, loopFrames);
  return MasterMusic(track, loop);
}

// The name-entry fanfare, played once.
std::vector<float> Fanfare() {
  // Only the tempo, key and scale are read here; the remaining values just fill the struct.
  Song s{150, 67, false, {0}, {0}, 2, Instrument::Square, Instrument::Pad, 1, 1, 5, false};
  double beat = 60.0 / s.bpm;
  Track track(size_t(5.0 * kSampleRate));
  // Each row holds the start and length in eighths, then the scale degree. An eighth lasts 0.2 s,
  // so the last note starts at 1.6 s and the 5 s track leaves room for it to ring.
  const int melody[][3] = {{0, 1, 7},  {1, 1, 9},  {2, 1, 11}, {3, 3, 14},
                           {6, 1, 13}, {7, 1, 14}, {8, 6, 16}};
  uint32_t seed = 9;
  for (auto& m : melody) {
    double t = m[0] * beat / 2;
    AddNote(track, Instrument::Square, t, m[1] * beat / 2 * 0.95, float(ScaleNote(s, m[2])), 0.5f,
            0.1f, ++seed);
    AddNote(track, Instrument::Bell, t, m[1] * beat / 2, float(ScaleNote(s, m[2]) + 12), 0.15f,
            -0.4f, ++seed);
  }
  for (int k = 0; k < 3; ++k) {
    // Degrees 7, 9 and 11 lowered an octave give 67, 71 and 74, the tonic chord under the last
    // melody note.
    AddNote(track, Instrument::Pad, 4 * beat, 3 * beat, float(ScaleNote(s, 7 + 2 * k) - 12), 0.2f,
            -0.3f + 0.3f * k, ++seed);
  }
  AddNote(track, Instrument::Bass, 0, beat * 1.8, float(s.key - 24), 0.5f, 0, ++seed);
  AddNote(track, Instrument::Bass, 4 * beat, beat * 3, float(s.key - 24), 0.5f, 0, ++seed);
  // A snare roll that grows louder from 0.2 to 0.48, with a crash in place of the fifth stroke,
  // where the final chord enters.
  for (int e = 0; e < 8; ++e)
    AddNote(track, e == 4 ? Instrument::Crash : Instrument::Snare, e * beat / 2, 0, 0,
            e == 4 ? 0.3f : 0.2f + 0.04f * e, 0, ++seed);
  AddNote(track, Instrument::Kick, 4 * beat, 0, 0, 0.8f, 0, ++seed);
  return MasterMusic(track, false);
}

}  // namespace

// In each plan here, bars is four times the number of phrases and a multiple of the eight chords,
// so every phrase is heard once and the loop returns just as the chords start over. Keep this when
// changing a plan, since both lists are read with wraparound and a mismatch passes silently.
void GenerateMusic(DataOut& out) {
  //         bpm key minor chords                        phrases             bars lead harmony drums
  //         bass seed bell
  Song title{118,
             62,
             false,
             {0, 4, 5, 3, 0, 4, 3, 4},
             {0, 10, 1, 20},
             16,
             Instrument::Lead,
             Instrument::Pad,
             1,
             0,
             11,
             true};
  Song a{128,
         65,
         false,
         {0, 3, 4, 0, 5, 3, 1, 4},
         {0, 10, 1, 11, 0, 20},
         24,
         Instrument::Square,
         Instrument::Pluck,
         1,
         1,
         23,
         false};
  Song b{140,
         60,
         false,
         {0, 5, 3, 4, 0, 5, 1, 4},
         {0, 1, 10, 2, 11, 20},
         24,
         Instrument::Lead,
         Instrument::Pluck,
         1,
         2,
         37,
         true};
  Song c{104,
         57,
         true,
         {0, 5, 2, 6, 0, 3, 4, 4},
         {0, 10, 1, 20},
         16,
         Instrument::Bell,
         Instrument::Pad,
         0,
         0,
         41,
         false};
  Song d{168,
         64,
         true,
         {0, 0, 5, 6, 3, 3, 4, 4},
         {0, 10, 1, 11, 0, 10, 2, 20},
         32,
         Instrument::Square,
         Instrument::Pluck,
         2,
         2,
         53,
         false};
  Song ed{84,
          67,
          false,
          {0, 2, 3, 4, 5, 3, 1, 4},
          {0, 10, 1, 20, 0, 30},
          24,
          Instrument::Bell,
          Instrument::Pad,
          0,
          0,
          67,
          false};
  out.Mp3("bgm/title.mp3", Compose(title, true, 3), 2);
  out.Mp3("bgm/a.mp3", Compose(a, true, 3), 2);
  out.Mp3("bgm/b.mp3", Compose(b, true, 3), 2);
  out.Mp3("bgm/c.mp3", Compose(c, true, 3), 2);
  out.Mp3("bgm/d.mp3", Compose(d, true, 3), 2);
  out.Mp3("bgm/ed.mp3", Compose(ed, true, 3), 2);
  out.Wav("bgm/MEZ1_00A@08.wav", Fanfare(), 2);
}

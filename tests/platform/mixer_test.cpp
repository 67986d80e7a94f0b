// Sounds and music on the real mixer as the game opens it, on SDL's dummy video and audio drivers:
// the dummy audio driver mixes in real time, so plays end as they would on a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kRate = 22050;  // the fixtures' sounds are 22050 Hz mono

// Waits for the mixer to get somewhere; false when it has not within 5 s.
bool WaitUntil(const std::function<bool()>& reached) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!reached()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(InitializeKit(), 0);
    support::WriteWav("second.wav", kRate);
    support::WriteWav("short.wav", kRate * 3 / 10);
  }
  void TearDown() override { ShutdownKit(); }

  support::TempWorkingDir dir_{"mixer"};

  static SoundHandle Load(const char* file) {
    SoundHandle handle = LoadSoundFile(file, 3, -1);
    EXPECT_GE(handle, 0) << file;
    return handle;
  }
  // A play of its own that ends when the mixer has mixed this much more: a clock in mixer time.
  static void WaitForMixed(const char* file) {
    const SoundHandle clock = Load(file);
    StartSound(clock, 1, 1);
    ASSERT_TRUE(WaitUntil([&] { return kit::ChannelsPlaying(clock) == 0; }));
    ReleaseSound(clock, 0);
  }
};

// Once a voice's play has ended, the mixer hands its channel to the next play, which may be
// another voice of the same sound; the first voice must not take that play for its own.
TEST_F(Mixer, ThreeVoicesOverlapAfterAQuietSpell) {
  support::WriteWav("half.wav", kRate / 2);
  const SoundHandle sound = Load("half.wav");
  const SoundHandle quiet = Load("short.wav");
  StartSound(quiet, 1, 1);
  ASSERT_TRUE(WaitUntil([&] { return kit::ChannelsPlaying(quiet) == 0; }));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int play = 1; play <= 3; ++play) {
      EXPECT_EQ(StartSound(sound, 1, 1), 0);
      EXPECT_EQ(kit::ChannelsPlaying(sound), play);
    }
    ASSERT_TRUE(WaitUntil([&] { return kit::ChannelsPlaying(sound) == 0; }));
    StartSound(quiet, 1, 1);  // the quiet sound's voices take channels the second's had
  }
  EXPECT_EQ(kit::ChannelsPlaying(), 1);
}

// With every voice busy the next start falls to the first voice again: restart 1 starts its play
// anew, restart 0 lets it run on. A third of the way through, the restarted play outlasts the rest.
TEST_F(Mixer, ABusyVoiceRestartsOnlyWithRestartOne) {
  const SoundHandle restarted = Load("second.wav");
  const SoundHandle left = Load("second.wav");
  for (int play = 0; play < 3; ++play) {
    StartSound(restarted, 1, 1);
    StartSound(left, 1, 1);
  }
  WaitForMixed("short.wav");
  ASSERT_EQ(kit::ChannelsPlaying(left), 3) << "the mixer took too long to mix 0.3 s";
  EXPECT_EQ(StartSound(restarted, 1, 1), 0);
  EXPECT_EQ(StartSound(left, 1, 0), 0);
  EXPECT_EQ(kit::ChannelsPlaying(restarted), 3);
  EXPECT_EQ(kit::ChannelsPlaying(left), 3);
  ASSERT_TRUE(WaitUntil([&] { return kit::ChannelsPlaying(left) == 0; }));
  EXPECT_EQ(kit::ChannelsPlaying(restarted), 1);
  EXPECT_TRUE(WaitUntil([&] { return kit::ChannelsPlaying(restarted) == 0; }));
}

TEST_F(Mixer, HaltSoundStopsEveryVoiceOfThatSoundAndNoOther) {
  support::WriteWav("loop.wav", kRate / 10);
  const SoundHandle halted = Load("second.wav");
  const SoundHandle other = Load("second.wav");
  const SoundHandle loop = Load("loop.wav");
  for (int play = 0; play < 3; ++play) StartSound(halted, 1, 1);
  StartSound(other, 1, 1);
  StartSound(other, 1, 1);
  StartSound(loop, 3, 1);
  WaitForMixed("short.wav");  // three times the loop's length
  EXPECT_EQ(kit::ChannelsPlaying(loop), 1);
  EXPECT_EQ(HaltSound(halted), 0);
  EXPECT_EQ(kit::ChannelsPlaying(halted), 0);
  EXPECT_EQ(kit::ChannelsPlaying(other), 2);
  EXPECT_EQ(kit::ChannelsPlaying(loop), 1);
  EXPECT_EQ(HaltSound(loop), 0);
  EXPECT_EQ(kit::ChannelsPlaying(), 2);
  // Halted voices start again from the first.
  EXPECT_EQ(StartSound(halted, 1, 0), 0);
  EXPECT_EQ(kit::ChannelsPlaying(halted), 1);
  EXPECT_EQ(HaltSound(-1), -1);
}

TEST_F(Mixer, ReleaseSoundStopsAndFreesIt) {
  const SoundHandle released = Load("second.wav");
  const SoundHandle kept = Load("second.wav");
  StartSound(released, 1, 1);
  StartSound(released, 1, 1);
  StartSound(kept, 1, 1);
  const size_t slots = kit::SoundSlots();
  EXPECT_EQ(ReleaseSound(released, 0), 0);
  EXPECT_EQ(kit::SoundSlots(), slots - 1);
  EXPECT_EQ(kit::ChannelsPlaying(), 1);
  EXPECT_EQ(kit::ChannelsPlaying(kept), 1);
  EXPECT_EQ(StartSound(released, 1, 1), -1);
  EXPECT_EQ(HaltSound(released), -1);
  EXPECT_EQ(ReleaseSound(released, 0), -1);
  EXPECT_EQ(kit::ChannelsPlaying(), 1);
}

TEST_F(Mixer, SetMusicVolumeAppliesToTheMusicPlaying) {
  EXPECT_EQ(SetMusicVolume(100), -1);  // no music loaded
  ASSERT_EQ(StartMusicFile("second.wav", 3), 0);
  EXPECT_TRUE(kit::MusicPlaying());
  EXPECT_EQ(kit::MusicMixerVolume(), 128);
  const struct {
    int volume, mixer;
  } kVolumes[] = {{127, 63}, {255, 128}, {0, 0}, {300, 128}, {-5, 0}, {51, 25}};
  for (const auto& v : kVolumes) {
    EXPECT_EQ(SetMusicVolume(v.volume), 0);
    EXPECT_EQ(kit::MusicMixerVolume(), v.mixer) << v.volume;
  }
  // A new music starts at full volume, and plays on past its length when it loops.
  ASSERT_EQ(StartMusicFile("short.wav", 3), 0);
  EXPECT_EQ(kit::MusicMixerVolume(), 128);
  WaitForMixed("second.wav");
  EXPECT_TRUE(kit::MusicPlaying());
  ASSERT_EQ(StartMusicFile("short.wav", 1), 0);
  EXPECT_TRUE(WaitUntil([] { return !kit::MusicPlaying(); }));
  ASSERT_EQ(StartMusicFile("second.wav", 3), 0);
  HaltMusic();
  EXPECT_FALSE(kit::MusicPlaying());
  EXPECT_EQ(SetMusicVolume(100), -1);
}

}  // namespace

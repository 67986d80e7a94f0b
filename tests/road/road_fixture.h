// A headless game library, fresh program-wide state and a working directory of its own for
// each road scene test, with keys scripted frame by frame and the call logs cut into frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "screens/menu_backdrop.h"
#include "shell/game_state.h"

namespace key {
constexpr int Esc = 1, Up = 200, Down = 208, Left = 203, Right = 205;
constexpr int Z = 44, X = 45, C = 46, A = 30;  // Jump, Shot, SpeedUp, Pause
}  // namespace key

constexpr const char* kMoveSound = "data/se/pochi01@11.wav";
constexpr const char* kDecideSound = "data/se/cursor04.wav";
constexpr const char* kCancelSound = "data/se/cursor05.wav";

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_.clear();
    frame_ = 0;
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
    char pattern[] = "/tmp/porukane-road-XXXXXX";
    dir_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // data/ of our own, its folders linked to the generated data, except data/dat, which a
    // test may fill with its own ending text.
    std::filesystem::create_directories("data/dat");
    if (std::filesystem::exists(PORUKANE_DATA_DIR)) {
      for (const auto& entry : std::filesystem::directory_iterator(PORUKANE_DATA_DIR)) {
        if (entry.path().filename() == "dat") continue;
        std::filesystem::create_directory_symlink(entry.path(), "data" / entry.path().filename());
      }
    }

    ResetGameState();
    LoadKeyConfig();
    InitMenuBackdrop();
    whiteColor = MakeColorValue(255, 255, 255);
    MenuSounds.move = LoadSoundFile(kMoveSound, 3, -1);
    MenuSounds.decide = LoadSoundFile(kDecideSound, 3, -1);
    MenuSounds.cancel = LoadSoundFile(kCancelSound, 3, -1);

    uint8_t none[256] = {};
    headless::SetKeyboard(none);
    headless::SetPad(0);
    headless::OnProcessMessage([this](uint64_t) { NextFrame(); });
    headless::OnPresent(nullptr);
    headless::ClearAudioLog();
    headless::ClearDrawLog();
    headless::EnableDrawLog(true);
  }

  void TearDown() override {
    headless::OnProcessMessage(nullptr);
    headless::OnPresent(nullptr);
    headless::EnableDrawLog(false);
    ShutdownKit();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // A fresh start within one test, for a table of cases.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Keys held in frames from..to (frame 1 is the first ProcessMessage of the test).
  void Hold(int from, int to, const std::vector<int>& keys) {
    for (int frame = from; frame <= to; ++frame) held_[frame].insert(keys.begin(), keys.end());
  }
  void Tap(int frame, const std::vector<int>& keys) { Hold(frame, frame, keys); }
  int Frame() const { return frame_; }

  // The draw calls of each frame, one list per ClearDrawTarget.
  static std::vector<std::vector<headless::DrawCall>> DrawFrames() {
    std::vector<std::vector<headless::DrawCall>> frames;
    for (const headless::DrawCall& call : headless::DrawLog()) {
      if (call.op == "ClearDrawTarget") {
        frames.emplace_back();
      } else if (!frames.empty()) {
        frames.back().push_back(call);
      }
    }
    return frames;
  }

  // The DrawImage calls of one frame that show the given picture (and cell, unless -1).
  static std::vector<headless::DrawCall> Images(const std::vector<headless::DrawCall>& frame,
                                                const std::string& file, int cell = -2) {
    std::vector<headless::DrawCall> found;
    for (const headless::DrawCall& call : frame) {
      if ((call.op == "DrawImage" || call.op == "DrawImageStretched") && call.file == file &&
          (cell == -2 || call.cell == cell)) {
        found.push_back(call);
      }
    }
    return found;
  }

  // The sounds started, by file, in order.
  static std::vector<std::string> StartedSounds() {
    std::vector<std::string> sounds;
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op == "StartSound") sounds.push_back(event.file);
    }
    return sounds;
  }

  static std::vector<headless::AudioEvent> MusicEvents() {
    std::vector<headless::AudioEvent> events;
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op == "StartMusicFile" || event.op == "SetMusicVolume" || event.op == "HaltMusic") {
        events.push_back(event);
      }
    }
    return events;
  }

  static bool FileExists(const std::string& name) { return std::filesystem::exists(name); }
  static std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

 private:
  void NextFrame() {
    ++frame_;
    uint8_t keys[256] = {};
    if (auto it = held_.find(frame_); it != held_.end()) {
      for (int code : it->second) keys[code] = 1;
    }
    headless::SetKeyboard(keys);
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  std::map<int, std::set<int>> held_;
  int frame_ = 0;
};

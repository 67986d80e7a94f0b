// A headless game library, fresh program-wide state and a working directory of its own for
// each test of a scene other than play, with keys scripted frame by frame and the call logs
// cut into frames; and the calls of one frame as text, for what a screen draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "screens/menu_backdrop.h"
#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace key {
constexpr int Esc = 1, Up = 200, Down = 208, Left = 203, Right = 205;
constexpr int Z = 44, X = 45, C = 46, A = 30;  // Jump, Shot, SpeedUp, Pause
}  // namespace key

constexpr const char* kMoveSound = "data/se/pochi01@11.wav";
constexpr const char* kDecideSound = "data/se/cursor04.wav";
constexpr const char* kCancelSound = "data/se/cursor05.wav";

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_.clear();
    frame_ = 0;
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
    dir_ = std::make_unique<support::TempWorkingDir>("screen");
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
    dir_.reset();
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
  static std::vector<uint8_t> ReadBytes(const std::string& name) { return support::ReadFile(name); }
  static void WriteBytes(const std::string& name, const std::string& bytes) {
    support::WriteText(name, bytes);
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

  std::unique_ptr<support::TempWorkingDir> dir_;
  std::map<int, std::set<int>> held_;
  int frame_ = 0;
};

class ScreenDrawingTest : public ScreenTest {
 protected:
  // One frame's own calls, each as "op file#cell x,y[,x2,y2] t<flag> b<mode>[/<param>] s<scale>",
  // without the backdrop's picture, boxes and circles and the readout at the top left.
  std::vector<std::string> Calls(const std::vector<headless::DrawCall>& frame) const {
    std::vector<std::string> calls;
    const ColorValue white = MakeColorValue(255, 255, 255);
    for (const headless::DrawCall& call : frame) {
      const bool backdrop =
          call.file == "data/graph/g_bg.dat" || call.op == "DrawFilledCircle" ||
          (call.op == "DrawRectangle" && call.blendMode == 3 && call.blendParam == 4);
      const bool readout = call.op == "DrawTextLine" && call.x1 == 0 && call.y1 == 0;
      if (backdrop || readout || call.op == "SetClipRect") continue;
      std::string line = call.op;
      if (!call.file.empty()) line += " " + call.file.substr(call.file.rfind('/') + 1);
      if (call.cell >= 0) line += "#" + std::to_string(call.cell);
      line += " " + std::to_string(call.x1) + "," + std::to_string(call.y1);
      if (call.op != "DrawImage" && call.op != "DrawTextLine") {
        line += "," + std::to_string(call.x2) + "," + std::to_string(call.y2);
      }
      if (call.op != "DrawTextLine") line += " t" + std::to_string(call.flag);
      line += " b" + std::to_string(call.blendMode);  // mode 0 has no parameter
      if (call.blendMode != 0) line += "/" + std::to_string(call.blendParam);
      line += " s" + std::to_string(call.scaleR);
      if (call.scaleG != call.scaleR || call.scaleB != call.scaleR) line += "!";
      if (call.op == "DrawRectangle" || call.op == "DrawTextLine") {
        line += call.color == white ? " white" : " colour";
      }
      if (!call.text.empty()) line += " \"" + call.text + "\"";
      calls.push_back(line);
    }
    return calls;
  }
};

// A play scene in Playing on the headless backend, with helpers that put bubbles, the player
// and shots straight into the record, and a count of the sounds the scene played.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/headless_suite.h"

// The sound files, by the tail of their names.
constexpr const char* kLandSound = "JumpA@11.wav";
constexpr const char* kBurstSound = "BurstB@11.wav";
constexpr const char* kChainSound = "hit09.wav";
constexpr const char* kBigChainSound = "bom36.wav";
constexpr const char* kSplashSound = "SplashA1@22.wav";
constexpr const char* kMergeSound = "BubbleA@16.wav";
constexpr const char* kItemSound = "power36.wav";
constexpr const char* kTopSound = "bell15b.mp3";

class FieldTest : public support::HeadlessSuite {
 protected:
  // The scene loads its sounds from data/se below the working directory: a temporary one
  // with a short silent clip under each name, so every sound gets a handle of its own.
  static void SetUpTestSuite() {
    StartKitIn("play", support::GameData::Without);
    std::filesystem::create_directories("data/se");
    for (const char* name : {"swing25_c.wav", "JumpA@11.wav", "BurstB@11.wav", "hit09.wav",
                             "bom36.wav", "SplashA1@22.wav", "shoot19.wav", "BubbleA@16.wav",
                             "power36.wav", "pii.wav", "bell15b.mp3"}) {
      support::WriteSilentWav(std::string("data/se/") + name);
    }
  }

  void SetUp() override { MakeScene(GameModeKind::ScoreAttack); }
  // Every sound of the field plays once from its start.
  void TearDown() override {
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op == "StartSound") {
        EXPECT_EQ(event.arg1, 1) << event.file;
        EXPECT_EQ(event.arg2, 1) << event.file;
      }
    }
    scene.reset();
  }

  void MakeScene(uint8_t mode) {
    scene.reset();
    ResetGameState();
    GameMode = mode;
    scene = std::make_unique<PlayScene>();
    scene->state = PlayState::Playing;
    // Well above the floor, clear of everything placed in the upper field.
    PlacePlayer(32000, 30000);
    headless::ClearAudioLog();
  }

  Bubble& PlaceBubble(int slot, int32_t x, int32_t y, int32_t size = 1, int32_t colour = 0,
                      BubbleState::Value state = BubbleState::Floating) {
    Bubble& bubble = scene->bubbles[slot];
    bubble.state = state;
    bubble.colour = colour;
    bubble.x = x;
    bubble.y = y;
    scene->SetBubbleSize(slot, size);
    bubble.left = x - bubble.radius;
    bubble.right = x + bubble.radius;
    bubble.top = y - bubble.radius;
    bubble.bottom = y + bubble.radius;
    bubble.noGrab = 0;
    bubble.pendingSize = 0;
    return bubble;
  }

  void PlacePlayer(int32_t x, int32_t y, PlayerMode::Value mode = PlayerMode::OnFoot,
                   int32_t bubbleIndex = -1) {
    Player& player = scene->player;
    player.x = x;
    player.y = y;
    player.boxLeft = x + 2400;
    player.boxRight = x + 3900;
    player.boxTop = y + 1200;
    player.boxBottom = y + 6100;
    player.centreX = x + 3200;
    player.centreY = y + 3200;
    player.mode = mode;
    player.bubbleIndex = bubbleIndex;
  }

  Shot& PlaceShot(int index, int32_t x, int32_t y) {
    Shot& shot = scene->shots[index];
    shot.active = 1;
    shot.dir = ShotDirection::Up;
    shot.x = x;
    shot.y = y;
    shot.left = x - 1200;
    shot.right = x + 1200;
    shot.top = y - 1200;
    shot.bottom = y + 1200;
    return shot;
  }

  // StartSound calls since the last clear for the sound file whose name ends in fileTail.
  static int Played(const char* fileTail) {
    int count = 0;
    const size_t tailLength = std::strlen(fileTail);
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op != "StartSound" || event.file.size() < tailLength) continue;
      if (event.file.compare(event.file.size() - tailLength, tailLength, fileTail) == 0) ++count;
    }
    return count;
  }

  static int Calls(const char* op) {
    int count = 0;
    for (const headless::AudioEvent& event : headless::AudioLog()) count += event.op == op;
    return count;
  }

  std::unique_ptr<PlayScene> scene;
};

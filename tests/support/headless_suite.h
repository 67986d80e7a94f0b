// Tests on the headless game library: started once for a whole suite, optionally in a
// temporary working directory of the suite's own, or afresh for each test on a cleared
// 640 x 480 screen in 32-bit colour.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/kit.h"
#include "tests/support/temp_dir.h"

namespace support {

class HeadlessSuite : public ::testing::Test {
 protected:
  // The plain suite: the kit in whatever directory the test runs in.
  static void SetUpTestSuite() { StartKit(); }
  static void TearDownTestSuite() { StopKit(); }

  static void StartKit() {
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
  }
  // The kit in a fresh working directory, which `data` lets see the game's data.
  static void StartKitIn(const std::string& tag, GameData::Value data) {
    suiteDir = std::make_unique<TempWorkingDir>(tag, data);
    StartKit();
  }
  static void StopKit() {
    ShutdownKit();
    suiteDir.reset();
  }

  static inline std::unique_ptr<TempWorkingDir> suiteDir;
};

// Each test on a game library of its own, the screen 640 x 480 in 32-bit colour and cleared.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Enable();
    SetScreenMode(640, 480, 32, 60);
    ASSERT_EQ(InitializeKit(), 0);
    ClearDrawTarget();
  }
  void TearDown() override { ShutdownKit(); }
};

}  // namespace support

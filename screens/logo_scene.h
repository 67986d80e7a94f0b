// The logo scene: a white screen with the logo fades in from black, holds and fades out.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace LogoState {
enum Value : int32_t { FadeIn = 0, Hold = 1, FadeOut = 2 };
}

class LogoScene {
 public:
  LogoScene();
  ~LogoScene();
  LogoScene(const LogoScene&) = delete;
  LogoScene& operator=(const LogoScene&) = delete;

  int Run();

  ColorValue white = 0;
  ImageHandle logo = -1;
  LogoState::Value logoState = LogoState::FadeIn;
  int32_t logoTimer = 0;
};

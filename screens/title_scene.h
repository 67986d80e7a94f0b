// The title scene: the title art over the menu backdrop and the four-row main menu.
#pragma once

#include "platform/kit.h"

class TitleScene {
 public:
  TitleScene();
  ~TitleScene();
  TitleScene(const TitleScene&) = delete;
  TitleScene& operator=(const TitleScene&) = delete;

  int Run();

  ImageHandle artImage = -1;
  ImageHandle titleImage = -1;
  ImageHandle noticeImage = -1;
  ImageHandle rowImages[4] = {-1, -1, -1, -1};
};

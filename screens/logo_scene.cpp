// The logo scene: fade in over 52 frames, hold 150, fade out 24, then the title; decide skips.
#include "screens/logo_scene.h"

#include "shell/game_state.h"

LogoScene::LogoScene() {
  white = MakeColorValue(255, 255, 255);
  logo = LoadImageFile("data/graph/g_logo.dat");
  logoState = LogoState::FadeIn;
  logoTimer = 0;
}

LogoScene::~LogoScene() {
  SetColorScale(255, 255, 255);
  DeleteAllImages(0);
}

int LogoScene::Run() {
  SetColorScale(0, 0, 0);
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    if (InputState.pressed[LogicalButton::Jump]) return SceneId::Title;
    ClearDrawTarget();
    DrawRectangle(0, 0, 640, 480, white, 1);
    DrawFpsReadout();
    // The colour scale set here takes effect from the next frame's drawing on.
    int32_t t = logoTimer;
    DrawImage(240, 160, logo, 0);
    switch (logoState) {
      case LogoState::FadeIn:
        SetColorScale(5 * t, 5 * t, 5 * t);
        if (t >= 51) {
          SetColorScale(255, 255, 255);
          logoState = LogoState::Hold;
          logoTimer = 0;
        }
        break;
      case LogoState::Hold:
        if (t >= 150) {
          logoState = LogoState::FadeOut;
          logoTimer = 0;
        }
        break;
      case LogoState::FadeOut: {
        int32_t s = (25 - t) * 10;
        SetColorScale(s, s, s);
        if (t >= 25) return SceneId::Title;
        break;
      }
    }
    logoTimer += 1;
    PresentFrame();
  }
  return SceneId::Quit;
}

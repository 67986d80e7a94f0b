// The program entry: settings from cfg.dat, the screen and window, the game library's start
// and end around the scene loop.
#include "program/program.h"
#include "shell/game_state.h"
#include "shell/saved_files.h"

int WinMain() {
  SetWindowIconResource(101);
  RemoveLeftoverTemporaries();
  LoadSettings();
  EnableLogFile(0);
  if (GameSettings.color32 == 1) SetScreenMode(640, 480, 32, 60);
  SetWindowCaption("\x83\x7c\x83\x8b\x83\x4a\x83\x6c");  // "ポルカネ" in Shift-JIS
  if (GameSettings.fullScreen == 0) ChangeWindowMode(1);
  if (InitializeKit() == -1) return -1;
  SetCursorVisible(0);
  SelectDrawTarget(-2);
  SetTextStyle(3);
  SetScaleFilter(1);
  RunSceneLoop();
  ShutdownKit();
  return 0;
}

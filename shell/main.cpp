// The executable's entry: registers the window icon and runs the game.
#include "platform/resources.h"
#include "shell/game_state.h"
#if __has_include("window_icon.h")
#include "window_icon.h"
#define HAVE_WINDOW_ICON 1
#endif

int main() {
#ifdef HAVE_WINDOW_ICON
  RegisterIconResource(101, kWindowIconRgba, 32, 32);
#endif
  return WinMain();
}

// The executable's entry: registers the window icon and runs the game.
#include "platform/resources.h"
#include "program/program.h"
#include "window_icon.h"

int main() {
  RegisterIconResource(101, kWindowIconRgba, 32, 32);
  return WinMain();
}

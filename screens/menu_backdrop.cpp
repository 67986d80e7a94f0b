// The moving menu background: the picture, the scrolling checker of faint boxes and the five
// rising circles, advanced one step in every frame a menu screen draws it.
#include "screens/menu_backdrop.h"

#include <cstdlib>

MenuBackdropData MenuBackdrop;

namespace {

// Everything but the height; the caller picks where the circle starts.
void SeedCircleBody(BackdropCircle& circle) {
  circle.x = std::rand() % 640;
  circle.radius = std::rand() % 32 + 16;
  circle.speed = 8000 / circle.radius;
}

}  // namespace

void InitMenuBackdrop() {
  MenuBackdrop.boxOffset = 0;
  MenuBackdrop.white = MakeColorValue(255, 255, 255);
  // The generator is not seeded yet, so every start shows the same first circles.
  for (BackdropCircle& circle : MenuBackdrop.circles) {
    circle.y = (std::rand() % 8000) * 6;
    SeedCircleBody(circle);
  }
}

void DrawMenuBackdrop() {
  DrawImage(0, 0, MenuBackdrop.picture, 1);
  MenuBackdrop.boxOffset += 1;
  if (MenuBackdrop.boxOffset > 160) MenuBackdrop.boxOffset = 0;

  SelectBlendMode(kBlendSubtract, 4);
  for (int c = 0; c < 4; ++c) {
    for (int j = -1; j <= 3; ++j) {
      int x = 160 * c;
      int y = 160 * j + MenuBackdrop.boxOffset;
      DrawRectangle(x, y, x + 80, y + 80, MenuBackdrop.white, 1);
      DrawRectangle(x + 80, y + 80, x + 160, y + 160, MenuBackdrop.white, 1);
    }
  }

  for (BackdropCircle& circle : MenuBackdrop.circles) {
    circle.y -= circle.speed;
    int parameter = circle.y / 2000;
    if (circle.y < -3200) {
      circle.y = 51200;
      SeedCircleBody(circle);
      parameter = 0;
    } else if (circle.y < 0) {
      parameter = 0;
    }
    SelectBlendMode(kBlendAdd, parameter);
    DrawFilledCircle(circle.x, circle.y / 100, circle.radius, MenuBackdrop.white);
  }
  SelectBlendMode(kBlendNone, 0);
}

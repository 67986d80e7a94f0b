// The game's two characters, drawn from a jointed pose: Poru (the player) and Kane (the friend).
#pragma once

#include "tools/datagen/canvas.h"

enum class Eyes { Open, Happy, Closed, Sad, Surprised, Determined };
enum class Mouth { Smile, Open, Frown, Small, Grin, Flat };

// Angles in radians: 0 points straight down, pi/2 forward (the way the character faces), pi up.
struct Pose {
  float lean = 0;  // the body tilts forward
  float headTilt = 0;
  float crouch = 0;  // the hips drop, in units (the figure is 100 units tall)
  float lift = 0;    // the whole figure rises
  float frontArm = 0.35f, frontElbow = 0.4f;
  float backArm = -0.35f, backElbow = 0.4f;
  float frontLeg = 0.08f, frontKnee = 0;
  float backLeg = -0.08f, backKnee = 0;
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool blaster = false;  // the bubble blaster in the front hand
  bool tear = false;
  bool sweat = false;
  bool blush = true;
};

struct Character {
  Color hood, hoodLight, coat, coatDark, skin, hair, boots, eyes, outline, trim;
  bool catEars;
};

const Character& Poru();
const Character& Kane();

// Draws the figure with its feet's centre at (x, y) and `scale` pixels per unit, facing right.
void DrawCharacter(Canvas& canvas, const Character& who, const Pose& pose, float x, float y,
                   float scale);

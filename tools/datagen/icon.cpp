// The window icon: a pink bubble with Poru's hood peeking out, in the game's colours.
#include "tools/datagen/art.h"
#include "tools/datagen/characters.h"
#include "tools/datagen/datagen.h"

Canvas DrawIcon() {
  const int ss = 8;
  Canvas big(32 * ss, 32 * ss);
  Pose p;
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Grin;
  p.frontArm = 2.2f;
  p.backArm = -2.2f;
  // Only the head shows: the figure is scaled so the hood fills the icon.
  DrawCharacter(big, Poru(), p, 15 * ss, 62 * ss, 0.55f * ss);
  Canvas icon = Downsample(big, ss);
  Canvas out(32, 32);
  Composite(out, icon, 0, 0);
  Canvas bubble = DrawBubble(32, BubbleColor(2));
  Composite(out, bubble, 0, 0, 0.75f);
  return out;
}

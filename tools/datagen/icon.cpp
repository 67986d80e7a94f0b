// The window icon: Poru's face inside a blue bubble, in the game's colours.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/characters.h"
#include "tools/datagen/datagen.h"

Canvas DrawIcon() {
  const int ss = 8;
  Canvas big(32 * ss, 32 * ss);
  Pose p;
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Grin;
  // The head's centre stands 65 units above the feet; put it in the middle of the icon.
  const float scale = 0.5f;
  DrawCharacter(big, Poru(), p, 14.5f * ss, (17 + 65 * scale) * ss, scale * ss);
  Canvas face = Downsample(big, ss);
  Canvas out = DrawBubble(32, BubbleColor(2));
  // Only what lies inside the bubble shows.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float d = std::sqrt((x + 0.5f - 16) * (x + 0.5f - 16) + (y + 0.5f - 16) * (y + 0.5f - 16));
      float inside = std::clamp(15.0f - d, 0.0f, 1.0f);
      Color c = face.Get(x, y);
      out.Blend(x, y, c, inside);
    }
  Canvas rim = DrawBubble(32, BubbleColor(2));
  Composite(out, rim, 0, 0, 0.45f);
  return out;
}

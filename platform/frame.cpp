// Frame and drawing: the drawing operations over the compositor, their log, and presenting a frame.
#include <algorithm>

#include "platform/compositor.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {
namespace {

// Logs a shape, clear or clip call while the draw log is on, then passes it to the compositor,
// which holds the back buffer and the drawing state. Blend mode, colour scale and filter are
// written straight into that shared state, and log entries copy the blend and scale from it.
// PresentFrame hands the finished pixels to the headless backend or to the window. This array
// takes the 16-bit version of a frame, so the back buffer itself is not altered by presenting.
uint32_t shown[compositor::kWidth * compositor::kHeight];

}  // namespace

// A log entry carrying the drawing state in force.
headless::DrawCall StateCall(const char* op) {
  headless::DrawCall call;
  const compositor::DrawState& s = compositor::State();
  call.op = op;
  call.blendMode = static_cast<int>(s.blend);
  call.blendParam = s.param;
  call.scaleR = s.scaleR;
  call.scaleG = s.scaleG;
  call.scaleB = s.scaleB;
  return call;
}

void LogShape(const char* op, int x1, int y1, int x2, int y2, ColorValue color, int fill) {
  // Tested before the entry is built, so a shape costs no string work while the log is off.
  if (!DrawLogOn()) return;
  headless::DrawCall call = StateCall(op);
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.color = color;
  call.flag = fill;
  LogDraw(std::move(call));
}

}  // namespace kit

int PresentFrame() {
  const kit::Settings& settings = kit::CurrentSettings();
  const uint32_t* pixels = compositor::BackBuffer();
  // Both backends get the reduced colours, so in 16-bit mode a headless picture can differ from
  // the back buffer it came from.
  if (settings.bits == 16) {
    compositor::Quantize565Buffer(pixels, kit::shown, compositor::kWidth * compositor::kHeight);
    pixels = kit::shown;
  }
  if (kit::HeadlessOn()) {
    kit::HeadlessPresent(pixels);
  } else {
    kit::ShowFrame(pixels);
  }
  return 0;
}

int ClearDrawTarget() {
  if (kit::DrawLogOn()) kit::LogDraw(kit::StateCall("ClearDrawTarget"));
  compositor::Clear();
  return 0;
}

// Switches nothing: -2 is accepted because drawing already goes to the back buffer, and any other
// target is refused with -1.
int SelectDrawTarget(int target) { return target == -2 ? 0 : -1; }

int SetClipRect(int x1, int y1, int x2, int y2) {
  kit::LogShape("SetClipRect", x1, y1, x2, y2, 0, 0);
  compositor::SetClip(x1, y1, x2, y2);
  return 0;
}

// SelectBlendMode casts its mode straight to the compositor's enum, so a renumbering on either
// side has to stop the build.
static_assert(static_cast<int>(compositor::Blend::None) == kBlendNone &&
              static_cast<int>(compositor::Blend::Alpha) == kBlendAlpha &&
              static_cast<int>(compositor::Blend::Add) == kBlendAdd &&
              static_cast<int>(compositor::Blend::Subtract) == kBlendSubtract &&
              static_cast<int>(compositor::Blend::Multiply) == kBlendMultiply);

int SelectBlendMode(int mode, int parameter) {
  // The range test relies on the modes being consecutive, 0 to 4. A refused mode leaves both the
  // old mode and the old parameter in force.
  if (mode < kBlendNone || mode > kBlendMultiply) return -1;
  compositor::State().blend = static_cast<compositor::Blend::Value>(mode);
  compositor::State().param = std::clamp(parameter, 0, 255);
  return 0;
}

int SetColorScale(int r, int g, int b) {
  compositor::DrawState& s = compositor::State();
  s.scaleR = std::clamp(r, 0, 255);
  s.scaleG = std::clamp(g, 0, 255);
  s.scaleB = std::clamp(b, 0, 255);
  return 0;
}

int SetScaleFilter(int mode) {
  // Any value other than 1 turns bilinear filtering off.
  compositor::State().bilinear = mode == 1;
  return 0;
}

// Each channel is clamped before it is shifted, so an excess cannot spill into its neighbour:
// (300, 16, -5) gives 0x00FF1000.
ColorValue MakeColorValue(int r, int g, int b) {
  return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
         (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
         static_cast<uint32_t>(std::clamp(b, 0, 255));
}

int DrawRectangle(int x1, int y1, int x2, int y2, ColorValue color, int fill) {
  kit::LogShape("DrawRectangle", x1, y1, x2, y2, color, fill);
  if (fill) {
    // The mask leaves 0x00RRGGBB for the compositor, while the log above keeps the colour as the
    // caller passed it.
    compositor::FillRect(x1, y1, x2, y2, color & 0x00FFFFFFu);
  } else {
    compositor::FrameRect(x1, y1, x2, y2, color & 0x00FFFFFFu);
  }
  return 0;
}

int DrawEllipse(int x, int y, int rx, int ry, ColorValue color, int fill) {
  kit::LogShape("DrawEllipse", x, y, rx, ry, color, fill);
  if (fill) {
    compositor::FillEllipse(x, y, rx, ry, color & 0x00FFFFFFu);
  } else {
    compositor::FrameEllipse(x, y, rx, ry, color & 0x00FFFFFFu);
  }
  return 0;
}

int DrawCircleShape(int x, int y, int r, ColorValue color, int fill) {
  kit::LogShape("DrawCircleShape", x, y, r, 0, color, fill);
  if (fill) {
    // A circle is an ellipse with equal radii; only its log entry differs, with r in x2 and 0 in
    // y2.
    compositor::FillEllipse(x, y, r, r, color & 0x00FFFFFFu);
  } else {
    compositor::FrameEllipse(x, y, r, r, color & 0x00FFFFFFu);
  }
  return 0;
}

int DrawFilledCircle(int x, int y, int r, ColorValue color) {
  kit::LogShape("DrawFilledCircle", x, y, r, 0, color, 1);
  compositor::FillEllipse(x, y, r, r, color & 0x00FFFFFFu);
  return 0;
}

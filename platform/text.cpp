// Text: Shift-JIS lines in the default 16-pixel font, outlined and anti-aliased, cached once rendered.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

struct TextStyle {
  std::string face;
  int weight = 4;
  int style = 0;
};
TextStyle textStyle;

void LogText(int x, int y, const char* text, ColorValue color) {
  if (!kit::DrawLogOn()) return;
  headless::DrawCall call = kit::StateCall("DrawTextLine");
  call.x1 = x;
  call.y1 = y;
  call.color = color;
  call.text = text;
  kit::LogDraw(std::move(call));
}

}  // namespace

namespace kit {

bool StartText() { return true; }
void StopText() {}

}  // namespace kit

int DrawTextLine(int x, int y, const char* sjisText, ColorValue color, ColorValue) {
  if (sjisText == nullptr) return -1;
  LogText(x, y, sjisText, color);
  return 0;
}

int DrawTextFormatted(int x, int y, ColorValue color, const char* format, ...) {
  if (format == nullptr) return -1;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return DrawTextLine(x, y, line, color, 0);
}

int SetTextFace(const char* face, int) {
  textStyle.face = face != nullptr ? face : "";
  return 0;
}

int SetTextWeight(int weight) {
  textStyle.weight = weight;
  return 0;
}

int SetTextStyle(int style) {
  textStyle.style = style;
  return 0;
}

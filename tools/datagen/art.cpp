// The shared look: styles of the captions and glyph sheets, and the bubble.
#include "tools/datagen/art.h"

#include <algorithm>
#include <cmath>

// Sets the colours and edge widths of the caption styles, lays texts out in equal cells and paints
// the bubble. The style functions fill in some fields of a CaptionStyle and leave the rest at that
// type's defaults. GlyphCells renders its texts with such a style through CaptionAt, while
// DrawBubble paints shapes at three times the size and shrinks the result. kInk is filled in by a
// call at start-up, so a static initialiser in another source file can't rely on it.
const Color kInk = Rgb(26, 34, 74);

Color BubbleColor(int colour) {
  static const Color colours[3] = {Rgb(255, 52, 140), Rgb(120, 226, 30), Rgb(30, 132, 255)};
  // Indexes out of range are clamped: -1 gives the first colour and 7 the last.
  return colours[std::clamp(colour, 0, 2)];
}

CaptionStyle HeadingStyle() {
  CaptionStyle s;
  s.top = Rgb(255, 246, 120);
  s.bottom = Rgb(255, 140, 30);
  s.outline = kInk;
  s.outlineWidth = 3;
  s.outer = Rgb(255, 255, 255);
  s.outerWidth = 2;
  s.shadow = 3;
  return s;
}

CaptionStyle MenuStyle() {
  CaptionStyle s;
  s.top = Rgb(255, 255, 255);
  s.bottom = Rgb(120, 210, 255);
  s.outline = kInk;
  s.outlineWidth = 2.5f;
  s.outer = Rgb(255, 255, 255, 0.9f);
  s.outerWidth = 1.2f;
  return s;
}

CaptionStyle ValueStyle() {
  CaptionStyle s;
  s.top = Rgb(230, 255, 170);
  s.bottom = Rgb(80, 210, 60);
  s.outline = kInk;
  s.outlineWidth = 2.5f;
  return s;
}

CaptionStyle HudStyle() {
  CaptionStyle s;
  s.top = Rgb(255, 255, 255);
  s.bottom = Rgb(255, 236, 150);
  s.outline = kInk;
  s.outlineWidth = 2;
  s.shine = false;
  return s;
}

CaptionStyle AlertStyle() {
  CaptionStyle s;
  s.top = Rgb(255, 200, 220);
  s.bottom = Rgb(240, 30, 80);
  // Set here and not taken from kInk, so a change to kInk leaves alerts as they are.
  s.outline = Rgb(60, 10, 40);
  s.outlineWidth = 3;
  s.outer = Rgb(255, 255, 255);
  s.outerWidth = 2;
  s.shadow = 3;
  return s;
}

CaptionStyle GoldStyle() {
  CaptionStyle s;
  s.top = Rgb(255, 250, 160);
  s.bottom = Rgb(255, 120, 20);
  s.outline = Rgb(90, 30, 10);
  s.outlineWidth = 2;
  return s;
}

std::vector<Canvas> GlyphCells(const std::vector<std::string>& texts, int w, int h,
                               const CaptionStyle& style, float maxSize) {
  float size = std::min(maxSize, float(h) * 1.4f);
  std::vector<CaptionImage> images;
  int refHeight = 0, refBaseline = 0;
  // Steps down by half a unit through at most 60 sizes, with h = 40 from 56 to 26.5. If none fits,
  // the images of the last try stay and Composite clips them to the cell.
  for (int tries = 0; tries < 60; ++tries, size -= 0.5f) {
    images.clear();
    int maxW = 0, top = 1 << 20, bottom = -(1 << 20);
    for (const std::string& t : texts) {
      CaptionImage img = t.empty() ? CaptionImage{} : CaptionAt(t, style, size);
      if (!t.empty()) {
        maxW = std::max(maxW, img.canvas.width);
        // Extents are measured from the baseline, with up negative. Images 30 and 36 high with
        // baselines at 24 and 25 give top -25 and bottom 11, so 36 rows hold both.
        top = std::min(top, -img.baseline);
        bottom = std::max(bottom, img.canvas.height - img.baseline);
      }
      // Empty texts are stored too, so that cell i still belongs to text i.
      images.push_back(std::move(img));
    }
    refHeight = bottom - top;
    refBaseline = -top;
    if (maxW <= w && refHeight <= h) break;
  }
  std::vector<Canvas> cells;
  int baselineRow = (h - refHeight) / 2 + refBaseline;
  for (const CaptionImage& img : images) {
    Canvas cell(w, h);
    if (img.canvas.width > 0)
      Composite(cell, img.canvas, (w - img.canvas.width) / 2, baselineRow - img.baseline);
    cells.push_back(std::move(cell));
  }
  return cells;
}

Canvas Label(const std::string& text, const CaptionStyle& style, float size, int maxW, int maxH) {
  return Caption(text, style, size, maxW, maxH);
}

Canvas DrawBubble(int size, Color color) {
  const int ss = 3;
  int n = size * ss;
  Canvas big(n, n);
  // The radius stops half a final pixel short of the edge to leave room for the soft rim.
  float c = n / 2.0f, r = n / 2.0f - 0.5f * ss;
  // Body: clear in the middle, stronger towards the rim.
  FillShape(
      big, 0, 0, n, n, [=](float x, float y) { return CircleSdf(x, y, c, c, r); },
      [=](float x, float y) {
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / r;
        Color inner = WithAlpha(Mix(color, Rgb(255, 255, 255), 0.25f), 0.38f);
        Color rim = WithAlpha(Scale(color, 0.85f), 0.95f);
        // The power keeps the middle clear: halfway out the mix is about 0.22, for an alpha near
        // 0.5.
        return Mix(inner, rim, std::pow(d, 2.2f));
      },
      ss);
  // A lighter inner ring just inside the rim.
  FillShape(
      big, 0, 0, n, n,
      [=](float x, float y) { return std::fabs(CircleSdf(x, y, c, c, r * 0.86f)) - r * 0.03f; },
      Solid(WithAlpha(Mix(color, Rgb(255, 255, 255), 0.6f), 0.35f)), ss * 2);
  // Highlights: a big soft one at the top-left, a dot, and a reflection at the bottom-right.
  Shape hl = Ellipse(c - r * 0.38f, c - r * 0.42f, r * 0.3f, r * 0.17f);
  // The box belongs to an untilted ellipse, so 40 pixels are added on each side to hold the tilted
  // one.
  FillShape(
      big, hl.x0 - 40, hl.y0 - 40, hl.x1 + 40, hl.y1 + 40,
      [=](float x, float y) {
        float dx = x - (c - r * 0.38f), dy = y - (c - r * 0.42f);
        float a = -0.7f;
        float rx = dx * std::cos(a) - dy * std::sin(a), ry = dx * std::sin(a) + dy * std::cos(a);
        return EllipseSdf(rx, ry, 0, 0, r * 0.32f, r * 0.16f);
      },
      Solid(Rgb(255, 255, 255, 0.92f)), ss * 1.5f);
  Draw(big, Circle(c - r * 0.62f, c - r * 0.02f, r * 0.07f), Rgb(255, 255, 255, 0.85f));
  FillShape(
      big, 0, 0, n, n,
      [=](float x, float y) {
        float d = std::fabs(CircleSdf(x, y, c, c, r * 0.78f)) - r * 0.035f;
        float a = std::atan2(y - c, x - c);
        float span = std::fabs(a - 0.75f);
        // Keeps the part of the ring between 0.2 and 1.3 radians, the lower right since y points
        // down. Multiplying by r turns the excess angle into pixels, comparable with d.
        return std::max(d, (span - 0.55f) * r);
      },
      Solid(Rgb(255, 255, 255, 0.55f)), ss);
  return Downsample(big, ss);
}

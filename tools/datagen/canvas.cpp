// Canvas, shapes and compositing for the data generator.
#include "tools/datagen/canvas.h"

#include <algorithm>
#include <cmath>

// Paints anti-aliased shapes into float RGBA canvases, and combines, resamples and blurs whole
// canvases. A Shape pairs a distance function with a bounding box; Draw passes both to FillShape,
// which turns the distance at a pixel centre into coverage, asks the Paint for a colour and has
// Blend lay it over the canvas. A Color carries straight alpha while stored pixels are
// premultiplied, so Fill, Blend and Put multiply on the way in and Get divides on the way out.
// Resize and Downsample can therefore average stored values without weighting them by alpha.
Color Rgb(int r, int g, int b, float a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Color Mix(Color a, Color b, float t) {
  // The clamp lets gradients run past their ends: beyond either end the end colour simply
  // continues.
  t = std::clamp(t, 0.0f, 1.0f);
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

Color Scale(Color c, float k) {
  // Channels are capped one by one, so brightening a strong colour can shift its hue: 0.95 scaled
  // by 1.12 stops at 1 while a weaker channel still grows in full.
  return Color{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

// Starts fully transparent. The cast comes first so that the product is computed in size_t and not
// in int.
Canvas::Canvas(int w, int h) : width(w), height(h), px(size_t(w) * h * 4, 0.0f) {}

void Canvas::Fill(Color c) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r * c.a;
    px[i + 1] = c.g * c.a;
    px[i + 2] = c.b * c.a;
    px[i + 3] = c.a;
  }
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Coverage acts as extra transparency: opaque white at coverage 0.5 over opaque black leaves 0.5
  // in the colour channels and alpha 1.
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float* p = &px[(size_t(y) * width + x) * 4];
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

// Unlike Blend and Put, this has no bounds check, so x and y must lie on the canvas.
Color Canvas::Get(int x, int y) const {
  const float* p = &px[(size_t(y) * width + x) * 4];
  // Avoids dividing by a vanishing alpha; such a pixel reads as transparent black.
  if (p[3] <= 1e-6f) return Color{0, 0, 0, 0};
  return Color{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Put(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  float* p = &px[(size_t(y) * width + x) * 4];
  p[0] = c.r * c.a;
  p[1] = c.g * c.a;
  p[2] = c.b * c.a;
  p[3] = c.a;
}

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

Paint VerticalGradient(float y0, Color c0, float y1, Color c1) {
  // y0 and y1 must differ, as their distance is the divisor. y0 may be the larger one, which turns
  // the gradient round.
  return [=](float, float y) { return Mix(c0, c1, (y - y0) / (y1 - y0)); };
}

Paint RadialGradient(float cx, float cy, float r, Color inner, Color outer) {
  return [=](float x, float y) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    // r must not be zero. Points farther out than r get the outer colour through the clamp in Mix.
    return Mix(inner, outer, d / r);
  };
}

void FillShape(Canvas& canvas, float x0, float y0, float x1, float y1, const Sdf& sdf,
               const Paint& paint, float softness) {
  // Two extra pixels on each side keep the soft edge from being cut off at the box. The edge
  // reaches softness / 2 beyond the shape, so a much larger softness needs a wider box from the
  // caller.
  int ix0 = std::max(0, int(std::floor(x0 - 2)));
  int iy0 = std::max(0, int(std::floor(y0 - 2)));
  int ix1 = std::min(canvas.width, int(std::ceil(x1 + 2)));
  int iy1 = std::min(canvas.height, int(std::ceil(y1 + 2)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = sdf(fx, fy);
      // softness is the width of the edge ramp in pixels, centred on the outline, and must be
      // positive. On the outline coverage is 0.5; at d = 0.25 it is 0.25 for softness 1 and about
      // 0.42 for softness 3.
      float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      canvas.Blend(x, y, paint(fx, fy), coverage);
    }
  }
}

float CircleSdf(float x, float y, float cx, float cy, float r) {
  return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}

// Estimates the distance from the scaled radius k0 and its rate of change k1. It is exact on the
// axes: with rx = 10 and ry = 5, the point 12 to the right has k0 = 1.2 and k1 = 0.12, which gives
// 2. Elsewhere it is an approximation, good near the edge where coverage is decided.
float EllipseSdf(float x, float y, float cx, float cy, float rx, float ry) {
  float px = (x - cx) / rx, py = (y - cy) / ry;
  float k0 = std::sqrt(px * px + py * py);
  // At the centre k1 goes to zero as well, so the division is skipped.
  if (k0 < 1e-6f) return -std::min(rx, ry);
  float k1 = std::sqrt(px * px / (rx * rx) + py * py / (ry * ry));
  return k0 * (k0 - 1.0f) / k1;
}

float CapsuleSdf(float x, float y, float ax, float ay, float bx, float by, float r) {
  float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
  float len2 = bax * bax + bay * bay;
  // h is the position of the nearest point along the segment. Clamping it to the ends makes the
  // round caps, and a segment of no length becomes a circle.
  float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
  float dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy) - r;
}

float RoundBoxSdf(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  // hw and hh are the outer half sizes, with the rounding inside them. With hw = 10, hh = 6 and
  // radius 2, a point 13 to the right of the centre has qx = 5 and qy = -4, so the distance is 5 -
  // 2 = 3.
  float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PolygonSdf(float x, float y, const std::vector<float>& v) {
  size_t n = v.size() / 2;
  float d = 1e30f;
  float s = 1.0f;
  // j trails i and starts at the last vertex, which closes the polygon. With no vertices the loop
  // is skipped and the large positive result paints nothing.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
    float wx = x - v[2 * i], wy = y - v[2 * i + 1];
    float len2 = ex * ex + ey * ey;
    float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    bool c1 = y >= v[2 * i + 1], c2 = y<v[2 * j + 1], c3 = ex * wy> ey * wx;
    // The sign flips whenever an edge crosses the point's row on one given side, so an odd number
    // of crossings means inside and the winding direction doesn't matter. Pairing >= with < counts
    // a vertex shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Shape Circle(float cx, float cy, float r) {
  return Shape{[=](float x, float y) { return CircleSdf(x, y, cx, cy, r); }, cx - r, cy - r, cx + r,
               cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return Shape{[=](float x, float y) { return EllipseSdf(x, y, cx, cy, rx, ry); }, cx - rx, cy - ry,
               cx + rx, cy + ry};
}

Shape Capsule(float ax, float ay, float bx, float by, float r) {
  return Shape{[=](float x, float y) { return CapsuleSdf(x, y, ax, ay, bx, by, r); },
               std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r,
               std::max(ay, by) + r};
}

Shape RoundBox(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
  return Shape{[=](float x, float y) { return RoundBoxSdf(x, y, cx, cy, hw, hh, radius); }, x0, y0,
               x1, y1};
}

Shape Polygon(std::vector<float> xy) {
  // An empty list keeps these reversed bounds, and FillShape then has no pixels to visit.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  return Shape{[xy](float x, float y) { return PolygonSdf(x, y, xy); }, x0, y0, x1, y1};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotation) {
  std::vector<float> xy;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // Outer and inner corners alternate at steps of pi / points: 5 points make 10 corners 36
    // degrees apart. At rotation 0 the first tip points straight up, because y grows downwards.
    float a = rotation + float(M_PI) * i / points;
    xy.push_back(cx + r * std::sin(a));
    xy.push_back(cy - r * std::cos(a));
  }
  return Polygon(xy);
}

// The grown shape is filled whole, not as a ring, and the shape then covers its middle. Under a
// translucent paint the outline colour therefore shows through.
void Draw(Canvas& canvas, const Shape& shape, const Paint& paint, float outline,
          Color outlineColor) {
  if (outline > 0) {
    Sdf grown = [&shape, outline](float x, float y) { return shape.sdf(x, y) - outline; };
    FillShape(canvas, shape.x0 - outline, shape.y0 - outline, shape.x1 + outline,
              shape.y1 + outline, grown, Solid(outlineColor));
  }
  FillShape(canvas, shape.x0, shape.y0, shape.x1, shape.y1, shape.sdf, paint);
}

void Draw(Canvas& canvas, const Shape& shape, Color color, float outline, Color outlineColor) {
  Draw(canvas, shape, Solid(color), outline, outlineColor);
}

void Composite(Canvas& dst, const Canvas& src, int ox, int oy, float opacity) {
  for (int y = 0; y < src.height; ++y) {
    int ty = y + oy;
    if (ty < 0 || ty >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int tx = x + ox;
      if (tx < 0 || tx >= dst.width) continue;
      const float* s = &src.px[(size_t(y) * src.width + x) * 4];
      float a = s[3] * opacity;
      if (a <= 0) continue;
      float* d = &dst.px[(size_t(ty) * dst.width + tx) * 4];
      // The source colour is already multiplied by its alpha, so it is scaled by opacity alone.
      for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
  }
}

// Transparent source pixels overwrite the destination too, where Composite would leave it alone.
void Paste(Canvas& dst, const Canvas& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    int ty = y + oy;
    if (ty < 0 || ty >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int tx = x + ox;
      if (tx < 0 || tx >= dst.width) continue;
      for (int k = 0; k < 4; ++k)
        dst.px[(size_t(ty) * dst.width + tx) * 4 + k] = src.px[(size_t(y) * src.width + x) * 4 + k];
    }
  }
}

Canvas Resize(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    // Maps pixel centres to pixel centres: shrinking 4 rows to 2 puts the first at 0.5, halfway
    // between rows 0 and 1. The clamp repeats the border row. At most four source pixels feed a
    // result, so strong shrinking skips some; Downsample reads whole blocks.
    float sy = std::clamp((y + 0.5f) * src.height / h - 0.5f, 0.0f, float(src.height - 1));
    int y0 = int(sy), y1 = std::min(y0 + 1, src.height - 1);
    float fy = sy - y0;
    for (int x = 0; x < w; ++x) {
      float sx = std::clamp((x + 0.5f) * src.width / w - 0.5f, 0.0f, float(src.width - 1));
      int x0 = int(sx), x1 = std::min(x0 + 1, src.width - 1);
      float fx = sx - x0;
      for (int k = 0; k < 4; ++k) {
        auto at = [&](int xx, int yy) { return src.px[(size_t(yy) * src.width + xx) * 4 + k]; };
        float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        out.px[(size_t(y) * w + x) * 4 + k] = top * (1 - fy) + bottom * fy;
      }
    }
  }
  return out;
}

Canvas Downsample(const Canvas& src, int f) {
  // Integer division drops leftover columns and rows: a width of 10 with f = 3 gives 3, and the
  // last column is unused.
  Canvas out(src.width / f, src.height / f);
  float inv = 1.0f / (f * f);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int k = 0; k < 4; ++k) {
        float s = 0;
        for (int j = 0; j < f; ++j)
          for (int i = 0; i < f; ++i)
            s += src.px[(size_t(y * f + j) * src.width + (x * f + i)) * 4 + k];
        out.px[(size_t(y) * out.width + x) * 4 + k] = s * inv;
      }
  return out;
}

void Flatten(Canvas& canvas, Color bg) {
  for (size_t i = 0; i < canvas.px.size(); i += 4) {
    float a = canvas.px[i + 3];
    // The stored colour already carries its alpha, so adding the uncovered share of bg completes
    // it. The alpha of bg plays no part.
    canvas.px[i] += bg.r * (1 - a);
    canvas.px[i + 1] += bg.g * (1 - a);
    canvas.px[i + 2] += bg.b * (1 - a);
    canvas.px[i + 3] = 1;
  }
}

// Averages along rows, then along columns, which equals a square box at far less cost. Past the
// edges the border value repeats, so the divisor stays 2r + 1.
static std::vector<float> BoxBlur(const std::vector<float>& a, int w, int h, int r) {
  std::vector<float> tmp(a.size()), out(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int i = -r; i <= r; ++i) s += a[size_t(y) * w + std::clamp(x + i, 0, w - 1)];
      tmp[size_t(y) * w + x] = s / (2 * r + 1);
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int i = -r; i <= r; ++i) s += tmp[size_t(std::clamp(y + i, 0, h - 1)) * w + x];
      out[size_t(y) * w + x] = s / (2 * r + 1);
    }
  return out;
}

Canvas WithShadow(const Canvas& src, int dx, int dy, float blur, Color shadow) {
  int w = src.width, h = src.height;
  std::vector<float> a(size_t(w) * h, 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x - dx, sy = y - dy;
      // The canvas keeps its size, so shadow shifted past an edge is lost; src needs empty room on
      // that side.
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) a[size_t(y) * w + x] = src.Alpha(sx, sy);
    }
  // Even a blur of 0 softens by one pixel. Blurring twice gives a smoother falloff that reaches 2r
  // pixels.
  int r = std::max(1, int(blur));
  a = BoxBlur(BoxBlur(a, w, h, r), w, h, r);
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Blend(x, y, shadow, a[size_t(y) * w + x]);
  Composite(out, src, 0, 0);
  return out;
}

std::vector<float> GrowAlpha(const Canvas& src, float radius) {
  int w = src.width, h = src.height, r = int(std::ceil(radius));
  std::vector<float> out(size_t(w) * h, 0.0f);
  std::vector<std::pair<int, int>> offsets;
  std::vector<float> weights;
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      float d = std::sqrt(float(i * i + j * j));
      // Gives the grown edge a soft rim: at radius 2, an offset of 1 weighs 1, of 2 weighs 0.5 and
      // a diagonal (2, 1) about 0.26.
      float wgt = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
      if (wgt > 0) {
        offsets.push_back({i, j});
        weights.push_back(wgt);
      }
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = src.Alpha(x, y);
      if (a <= 0) continue;
      for (size_t k = 0; k < offsets.size(); ++k) {
        int tx = x + offsets[k].first, ty = y + offsets[k].second;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        float& o = out[size_t(ty) * w + tx];
        // Taking the maximum and not the sum keeps overlapping stamps from building up beyond the
        // source alpha.
        o = std::max(o, a * weights[k]);
      }
    }
  return out;
}

// Three xor-shift steps. A state of 0 would stay 0, so state must not be set to it.
uint32_t Random::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Uses the upper 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216,
// so rounding can't produce 1.
float Random::Uniform() { return (Next() >> 8) * (1.0f / 16777216.0f); }

// Takes one number from the sequence even when lo equals hi, so later values don't depend on the
// bounds.
float Random::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

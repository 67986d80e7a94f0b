// Pictures in memory for the data generator: an RGBA canvas and anti-aliased shapes drawn by
// distance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(Color a, Color b, float t);
Color Scale(Color c, float k);  // brightness, alpha kept
Color WithAlpha(Color c, float a);

// Premultiplied RGBA floats, row by row from the top-left.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<float> px;

  Canvas() = default;
  Canvas(int w, int h);
  void Fill(Color c);
  void Blend(int x, int y, Color c, float coverage);  // "over", c straight alpha
  Color Get(int x, int y) const;                      // straight alpha
  void Put(int x, int y, Color c);                    // straight alpha, replaces
  float Alpha(int x, int y) const { return px[(size_t(y) * width + x) * 4 + 3]; }
};

using Sdf = std::function<float(float x, float y)>;  // signed distance in pixels, < 0 inside
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color c);
Paint VerticalGradient(float y0, Color c0, float y1, Color c1);
Paint RadialGradient(float cx, float cy, float r, Color inner, Color outer);

// Fills the shape over the box [x0, x1) x [y0, y1) (clipped to the canvas) with the paint.
void FillShape(Canvas& canvas, float x0, float y0, float x1, float y1, const Sdf& sdf,
               const Paint& paint, float softness = 1.0f);

// Distance functions.
float CircleSdf(float x, float y, float cx, float cy, float r);
float EllipseSdf(float x, float y, float cx, float cy, float rx, float ry);
float CapsuleSdf(float x, float y, float ax, float ay, float bx, float by, float r);
float RoundBoxSdf(float x, float y, float cx, float cy, float hw, float hh, float radius);
float PolygonSdf(float x, float y, const std::vector<float>& xy);  // x0, y0, x1, y1, ...

// Convenience: a shape with an optional outline (drawn first, widening the shape by `outline`).
struct Shape {
  Sdf sdf;
  float x0, y0, x1, y1;  // bounding box
};
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Capsule(float ax, float ay, float bx, float by, float r);
Shape RoundBox(float x0, float y0, float x1, float y1, float radius);
Shape Polygon(std::vector<float> xy);
Shape Star(float cx, float cy, float outer, float inner, int points, float rotation);

void Draw(Canvas& canvas, const Shape& shape, const Paint& paint, float outline = 0,
          Color outlineColor = Color{0, 0, 0, 1});
void Draw(Canvas& canvas, const Shape& shape, Color color, float outline = 0,
          Color outlineColor = Color{0, 0, 0, 1});

// Copies src over dst at (x, y), "over" compositing; scale 1 only.
void Composite(Canvas& dst, const Canvas& src, int x, int y, float opacity = 1.0f);
// Copies src into dst at (x, y), replacing.
void Paste(Canvas& dst, const Canvas& src, int x, int y);
// Bilinear resample of the whole src into a w x h canvas.
Canvas Resize(const Canvas& src, int w, int h);
// Box-filtered downscale by an integer factor (supersampled drawing).
Canvas Downsample(const Canvas& src, int factor);
// Replaces every pixel by the colour of the background behind it: alpha flattened onto bg.
void Flatten(Canvas& canvas, Color background);
// A soft shadow: the alpha of src, blurred and tinted, composited under src.
Canvas WithShadow(const Canvas& src, int dx, int dy, float blur, Color shadow);
// The alpha of the canvas, grown by radius pixels (for outlines around arbitrary art).
std::vector<float> GrowAlpha(const Canvas& src, float radius);

// Deterministic pseudo-random numbers (the same sequence on every run and machine).
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t Next();
  float Uniform();  // [0, 1)
  float Range(float lo, float hi);
};

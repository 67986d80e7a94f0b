// The software compositor: blending, colour scale and clipping for pictures, stretched pictures and shapes.
#include "platform/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace compositor {
namespace {

DrawState state;
uint32_t backBuffer[kWidth * kHeight];

// x / 255 rounded, exact for 0..65535 + 128.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The two channels red and blue of 0x00RR00BB (or green alone) times a 0..255 factor, / 255.
inline uint32_t ScalePair(uint32_t pair, uint32_t factor) {
  uint32_t x = pair * factor + 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// a + (b - a) * f / 256 on every byte, f 0..256; the weights sum to 256, so no byte overflows.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t rb = ((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 8;
  return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

// Premultiplied 0xAARRGGBB times a 0..255 factor on every byte.
inline uint32_t ScaleAll(uint32_t px, uint32_t factor) {
  return ScalePair(px & 0x00FF00FFu, factor) | (ScalePair((px >> 8) & 0x00FF00FFu, factor) << 8);
}

// Everything a span needs of the state, worked out once per draw.
struct Span {
  Blend blend;
  uint32_t param;
  uint32_t sr, sg, sb;
  bool scaled;
};

Span MakeSpan() {
  Span s;
  s.blend = state.blend;
  s.param = static_cast<uint32_t>(std::clamp(state.param, 0, 255));
  s.sr = static_cast<uint32_t>(std::clamp(state.scaleR, 0, 255));
  s.sg = static_cast<uint32_t>(std::clamp(state.scaleG, 0, 255));
  s.sb = static_cast<uint32_t>(std::clamp(state.scaleB, 0, 255));
  s.scaled = s.sr != 255 || s.sg != 255 || s.sb != 255;
  if (s.blend == Blend::None) s.param = 255;
  return s;
}

inline uint32_t ApplyScale(uint32_t px, const Span& s) {
  uint32_t r = Div255(((px >> 16) & 0xFF) * s.sr);
  uint32_t g = Div255(((px >> 8) & 0xFF) * s.sg);
  uint32_t b = Div255((px & 0xFF) * s.sb);
  return (px & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

inline uint32_t SatAdd(uint32_t d, uint32_t a) {
  uint32_t rb = (d & 0x00FF00FFu) + (a & 0x00FF00FFu);
  uint32_t g = (d & 0x0000FF00u) + (a & 0x0000FF00u);
  rb |= ((rb & 0x01000100u) - ((rb & 0x01000100u) >> 8));
  g |= ((g & 0x00010000u) - ((g & 0x00010000u) >> 8));
  return (rb & 0x00FF00FFu) | (g & 0x0000FF00u);
}

inline uint32_t SatSub(uint32_t d, uint32_t a) {
  uint32_t r = (d >> 16) & 0xFF, g = (d >> 8) & 0xFF, b = d & 0xFF;
  uint32_t ar = (a >> 16) & 0xFF, ag = (a >> 8) & 0xFF, ab = a & 0xFF;
  r = r > ar ? r - ar : 0;
  g = g > ag ? g - ag : 0;
  b = b > ab ? b - ab : 0;
  return (r << 16) | (g << 8) | b;
}

// The multiplicative mode: the target times the picture's colour, the colour first lifted toward
// white by param / 255, so param 0 is the full multiply and 255 leaves the target as it was.
inline uint32_t MultiplyPixel(uint32_t d, uint32_t src, uint32_t param) {
  uint32_t a = src >> 24;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t pc = (src >> shift) & 0xFF;
    uint32_t f = 255 - a + pc + Div255((a - pc) * param);
    out |= Div255(((d >> shift) & 0xFF) * f) << shift;
  }
  return out;
}

// Blends n premultiplied source pixels (alpha = coverage) over the target.
template <Blend M>
void BlendRun(uint32_t* dst, const uint32_t* src, int n, const Span& s) {
  for (int i = 0; i < n; ++i) {
    uint32_t px = src[i];
    uint32_t a = px >> 24;
    if (a == 0) continue;
    if (s.scaled) px = ApplyScale(px, s);
    if constexpr (M == Blend::None || M == Blend::Alpha) {
      if constexpr (M == Blend::Alpha) {
        px = ScaleAll(px, s.param);
        a = px >> 24;
      }
      if (a == 255) {
        dst[i] = px & 0x00FFFFFFu;
      } else {
        dst[i] = (px & 0x00FFFFFFu) + ScaleAll(dst[i], 255 - a);
      }
    } else if constexpr (M == Blend::Add) {
      dst[i] = SatAdd(dst[i], ScaleAll(px, s.param));
    } else if constexpr (M == Blend::Subtract) {
      dst[i] = SatSub(dst[i], ScaleAll(px, s.param));
    } else {
      dst[i] = MultiplyPixel(dst[i], px, s.param);
    }
  }
}

// The same for one colour over n pixels, full coverage.
template <Blend M>
void FillRun(uint32_t* dst, uint32_t px, int n, const Span& s) {
  px |= 0xFF000000u;
  if (s.scaled) px = ApplyScale(px, s);
  if constexpr (M == Blend::None) {
    std::fill(dst, dst + n, px & 0x00FFFFFFu);
  } else if constexpr (M == Blend::Alpha) {
    uint32_t scaled = ScaleAll(px, s.param) & 0x00FFFFFFu;
    uint32_t keep = 255 - Div255(255 * s.param);
    for (int i = 0; i < n; ++i) dst[i] = scaled + ScaleAll(dst[i], keep);
  } else if constexpr (M == Blend::Add) {
    uint32_t add = ScaleAll(px, s.param) & 0x00FFFFFFu;
    for (int i = 0; i < n; ++i) dst[i] = SatAdd(dst[i], add);
  } else if constexpr (M == Blend::Subtract) {
    uint32_t sub = ScaleAll(px, s.param) & 0x00FFFFFFu;
    for (int i = 0; i < n; ++i) dst[i] = SatSub(dst[i], sub);
  } else {
    for (int i = 0; i < n; ++i) dst[i] = MultiplyPixel(dst[i], px, s.param);
  }
}

void BlendPixels(uint32_t* dst, const uint32_t* src, int n, const Span& s) {
  switch (s.blend) {
    case Blend::None: BlendRun<Blend::None>(dst, src, n, s); break;
    case Blend::Alpha: BlendRun<Blend::Alpha>(dst, src, n, s); break;
    case Blend::Add: BlendRun<Blend::Add>(dst, src, n, s); break;
    case Blend::Subtract: BlendRun<Blend::Subtract>(dst, src, n, s); break;
    case Blend::Multiply: BlendRun<Blend::Multiply>(dst, src, n, s); break;
  }
}

void Fill(uint32_t* dst, uint32_t rgb, int n, const Span& s) {
  if (n <= 0) return;
  switch (s.blend) {
    case Blend::None: FillRun<Blend::None>(dst, rgb, n, s); break;
    case Blend::Alpha: FillRun<Blend::Alpha>(dst, rgb, n, s); break;
    case Blend::Add: FillRun<Blend::Add>(dst, rgb, n, s); break;
    case Blend::Subtract: FillRun<Blend::Subtract>(dst, rgb, n, s); break;
    case Blend::Multiply: FillRun<Blend::Multiply>(dst, rgb, n, s); break;
  }
}

// A horizontal run [x1, x2) of row y, clipped.
void FillRow(int y, int x1, int x2, uint32_t rgb, const Span& s) {
  if (y < state.clipY1 || y >= state.clipY2) return;
  x1 = std::max(x1, state.clipX1);
  x2 = std::min(x2, state.clipX2);
  if (x1 >= x2) return;
  Fill(backBuffer + y * kWidth + x1, rgb, x2 - x1, s);
}

bool Invisible(const Span& s) {
  return s.blend != Blend::None && s.blend != Blend::Multiply && s.param == 0;
}

// Half-width of an ellipse's row dy (|dy| <= ry), -1 outside it.
int HalfWidth(int rx, int ry, int dy) {
  dy = std::abs(dy);
  if (dy > ry) return -1;
  if (ry == 0) return rx;
  double t = 1.0 - (static_cast<double>(dy) * dy) / (static_cast<double>(ry) * ry);
  return static_cast<int>(std::floor(rx * std::sqrt(std::max(0.0, t)) + 1e-9));
}

}  // namespace

DrawState& State() { return state; }
uint32_t* BackBuffer() { return backBuffer; }

Picture MakePicture(int width, int height, const uint32_t* argb, bool hasAlpha) {
  Picture p;
  p.width = width;
  p.height = height;
  size_t count = static_cast<size_t>(width) * height;
  p.keyed.resize(count);
  if (!hasAlpha) {
    for (size_t i = 0; i < count; ++i) {
      uint32_t rgb = argb[i] & 0x00FFFFFFu;
      p.keyed[i] = rgb == 0 ? 0 : (rgb | 0xFF000000u);
    }
    return p;
  }
  p.solid.resize(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t a = argb[i] >> 24;
    p.solid[i] = argb[i] | 0xFF000000u;
    p.keyed[i] = (ScaleAll(argb[i] & 0x00FFFFFFu, a) & 0x00FFFFFFu) | (a << 24);
  }
  return p;
}

Picture CutPicture(const Picture& sheet, int x, int y, int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.keyed.resize(static_cast<size_t>(width) * height);
  if (!sheet.solid.empty()) p.solid.resize(p.keyed.size());
  for (int row = 0; row < height; ++row) {
    size_t from = static_cast<size_t>(y + row) * sheet.width + x;
    std::memcpy(&p.keyed[static_cast<size_t>(row) * width], &sheet.keyed[from], width * 4);
    if (!sheet.solid.empty())
      std::memcpy(&p.solid[static_cast<size_t>(row) * width], &sheet.solid[from], width * 4);
  }
  return p;
}

void Clear() { std::memset(backBuffer, 0, sizeof backBuffer); }

void SetClip(int x1, int y1, int x2, int y2) {
  state.clipX1 = std::clamp(x1, 0, kWidth);
  state.clipY1 = std::clamp(y1, 0, kHeight);
  state.clipX2 = std::clamp(x2, 0, kWidth);
  state.clipY2 = std::clamp(y2, 0, kHeight);
}

void DrawPicture(const Picture& picture, int x, int y, bool transparent) {
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int x1 = std::max(x, state.clipX1), y1 = std::max(y, state.clipY1);
  int x2 = std::min(x + picture.width, state.clipX2), y2 = std::min(y + picture.height, state.clipY2);
  if (x1 >= x2 || y1 >= y2) return;
  const std::vector<uint32_t>& pixels = transparent || picture.solid.empty() ? picture.keyed : picture.solid;
  uint32_t line[kWidth];
  int n = x2 - x1;
  for (int row = y1; row < y2; ++row) {
    const uint32_t* src = &pixels[static_cast<size_t>(row - y) * picture.width + (x1 - x)];
    uint32_t* dst = backBuffer + row * kWidth + x1;
    if (!transparent && picture.solid.empty()) {
      for (int i = 0; i < n; ++i) line[i] = src[i] | 0xFF000000u;
      BlendPixels(dst, line, n, s);
    } else {
      BlendPixels(dst, src, n, s);
    }
  }
}

void DrawPictureStretched(const Picture& picture, int x1, int y1, int x2, int y2, bool transparent) {
  if (x1 == x2 || y1 == y2 || picture.width <= 0 || picture.height <= 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  int cx1 = std::max(left, state.clipX1), cy1 = std::max(top, state.clipY1);
  int cx2 = std::min(right, state.clipX2), cy2 = std::min(bottom, state.clipY2);
  if (cx1 >= cx2 || cy1 >= cy2) return;
  bool opaque = !transparent;
  const std::vector<uint32_t>& pixels = transparent || picture.solid.empty() ? picture.keyed : picture.solid;
  const int64_t dw = x2 - x1, dh = y2 - y1;
  const int sw = picture.width, sh = picture.height;
  // Source position of a target pixel centre, 16.16 fixed point: (X + 0.5 - x1) * sw / dw.
  const int64_t stepU = (static_cast<int64_t>(sw) << 16) / dw;
  const int64_t stepV = (static_cast<int64_t>(sh) << 16) / dh;
  auto sourceU = [&](int x) { return ((2 * (x - x1) + 1) * (static_cast<int64_t>(sw) << 16)) / (2 * dw); };
  auto sourceV = [&](int y) { return ((2 * (y - y1) + 1) * (static_cast<int64_t>(sh) << 16)) / (2 * dh); };
  uint32_t line[kWidth];
  int n = cx2 - cx1;
  for (int row = cy1; row < cy2; ++row) {
    int64_t v = sourceV(row);
    int64_t u = sourceU(cx1);
    if (!state.bilinear) {
      int sy = std::clamp(static_cast<int>(v >> 16), 0, sh - 1);
      const uint32_t* src = &pixels[static_cast<size_t>(sy) * sw];
      for (int i = 0; i < n; ++i, u += stepU) {
        int sx = std::clamp(static_cast<int>(u >> 16), 0, sw - 1);
        line[i] = opaque ? src[sx] | 0xFF000000u : src[sx];
      }
    } else {
      int64_t vv = v - 0x8000;
      int sy0 = static_cast<int>(vv >> 16);
      uint32_t fy = static_cast<uint32_t>((vv >> 8) & 0xFF);
      int ra = std::clamp(sy0, 0, sh - 1), rb = std::clamp(sy0 + 1, 0, sh - 1);
      const uint32_t* srcA = &pixels[static_cast<size_t>(ra) * sw];
      const uint32_t* srcB = &pixels[static_cast<size_t>(rb) * sw];
      for (int i = 0; i < n; ++i, u += stepU) {
        int64_t uu = u - 0x8000;
        int sx0 = static_cast<int>(uu >> 16);
        uint32_t fx = static_cast<uint32_t>((uu >> 8) & 0xFF);
        int ca = std::clamp(sx0, 0, sw - 1), cb = std::clamp(sx0 + 1, 0, sw - 1);
        uint32_t p00 = srcA[ca], p01 = srcA[cb], p10 = srcB[ca], p11 = srcB[cb];
        if (opaque) {
          p00 |= 0xFF000000u; p01 |= 0xFF000000u; p10 |= 0xFF000000u; p11 |= 0xFF000000u;
        }
        line[i] = Lerp(Lerp(p00, p01, fx), Lerp(p10, p11, fx), fy);
      }
    }
    (void)stepV;
    BlendPixels(backBuffer + row * kWidth + cx1, line, n, s);
  }
}

void FillRect(int x1, int y1, int x2, int y2, uint32_t rgb) {
  Span s = MakeSpan();
  if (Invisible(s)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, state.clipY1);
  y2 = std::min(y2, state.clipY2);
  for (int y = y1; y < y2; ++y) FillRow(y, x1, x2, rgb, s);
}

void FrameRect(int x1, int y1, int x2, int y2, uint32_t rgb) {
  Span s = MakeSpan();
  if (Invisible(s)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  FillRow(y1, x1, x2, rgb, s);
  if (y2 - 1 > y1) FillRow(y2 - 1, x1, x2, rgb, s);
  for (int y = y1 + 1; y < y2 - 1; ++y) {
    FillRow(y, x1, x1 + 1, rgb, s);
    if (x2 - 1 > x1) FillRow(y, x2 - 1, x2, rgb, s);
  }
}

void FillEllipse(int cx, int cy, int rx, int ry, uint32_t rgb) {
  if (rx < 0 || ry < 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int from = std::max(-ry, state.clipY1 - cy), to = std::min(ry, state.clipY2 - 1 - cy);
  for (int dy = from; dy <= to; ++dy) {
    int hw = HalfWidth(rx, ry, dy);
    FillRow(cy + dy, cx - hw, cx + hw + 1, rgb, s);
  }
}

void FrameEllipse(int cx, int cy, int rx, int ry, uint32_t rgb) {
  if (rx < 0 || ry < 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int from = std::max(-ry, state.clipY1 - cy), to = std::min(ry, state.clipY2 - 1 - cy);
  for (int dy = from; dy <= to; ++dy) {
    int outer = HalfWidth(rx, ry, dy);
    // The run from just outside the next row farther out to this row's edge closes every gap.
    int inner = std::max(HalfWidth(rx, ry, std::abs(dy) + 1) + 1, 0);
    if (std::abs(dy) < ry) inner = std::min(inner, outer);
    if (inner == 0) {
      FillRow(cy + dy, cx - outer, cx + outer + 1, rgb, s);
    } else {
      FillRow(cy + dy, cx - outer, cx - inner + 1, rgb, s);
      FillRow(cy + dy, cx + inner, cx + outer + 1, rgb, s);
    }
  }
}

uint32_t Quantize565(uint32_t rgb) {
  uint32_t r = (rgb >> 19) & 0x1F, g = (rgb >> 10) & 0x3F, b = (rgb >> 3) & 0x1F;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return (r << 16) | (g << 8) | b;
}

void Quantize565Buffer(const uint32_t* from, uint32_t* to, int count) {
  for (int i = 0; i < count; ++i) to[i] = Quantize565(from[i]);
}

}  // namespace compositor

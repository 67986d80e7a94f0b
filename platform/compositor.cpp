// The software compositor: blending, colour scale and clipping for pictures, stretched pictures and
// shapes.
#include "platform/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace compositor {
namespace {

DrawState state;
uint32_t backBuffer[kWidth * kHeight];
bool pathChosen = false;
Path::Value path = Path::Scalar;

// Worked out on first use: the processor's features are not known before main.
Path::Value CurrentPath() {
  if (!pathChosen) {
    path = BestPath();
    pathChosen = true;
  }
  return path;
}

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

// Everything a run of pixels needs of the drawing state, worked out once per draw. Each source
// byte (blue, green, red, alpha of a premultiplied pixel) is multiplied by its factor / 255:
// the colour scale, and for alpha, additive and subtractive blending the parameter as well.
struct Span {
  Blend::Value blend;
  uint32_t param;
  uint32_t factor[4];
  uint32_t scale[4];  // the colour scale alone, for the multiplicative mode
  bool plain;         // every factor 255: the source is taken as it is
};

Span WorkOutSpan();

// The drawing state changes far less often than it is drawn with (a burst's 16 particles in a
// row), so the last state's span is kept.
Span MakeSpan() {
  static bool known = false;
  static Blend::Value lastBlend = Blend::None;
  static int lastParam = 0, lastR = 0, lastG = 0, lastB = 0;
  static Span last;
  if (!known || state.blend != lastBlend || state.param != lastParam || state.scaleR != lastR ||
      state.scaleG != lastG || state.scaleB != lastB) {
    last = WorkOutSpan();
    known = true;
    lastBlend = state.blend;
    lastParam = state.param;
    lastR = state.scaleR;
    lastG = state.scaleG;
    lastB = state.scaleB;
  }
  return last;
}

Span WorkOutSpan() {
  Span s;
  s.blend = state.blend;
  uint32_t p =
      s.blend == Blend::None ? 255 : static_cast<uint32_t>(std::clamp(state.param, 0, 255));
  s.param = p;
  s.scale[0] = static_cast<uint32_t>(std::clamp(state.scaleB, 0, 255));
  s.scale[1] = static_cast<uint32_t>(std::clamp(state.scaleG, 0, 255));
  s.scale[2] = static_cast<uint32_t>(std::clamp(state.scaleR, 0, 255));
  s.scale[3] = 255;
  for (int c = 0; c < 3; ++c)
    s.factor[c] = s.blend == Blend::Multiply ? s.scale[c] : Div255(s.scale[c] * p);
  s.factor[3] = s.blend == Blend::Multiply ? 255 : p;
  s.plain = s.factor[0] == 255 && s.factor[1] == 255 && s.factor[2] == 255 && s.factor[3] == 255;
  return s;
}

inline uint32_t Channel(uint32_t px, int c) { return (px >> (8 * c)) & 0xFF; }

// One pixel of each mode, the reference the vector runs below agree with.
inline uint32_t OverPixel(uint32_t d, uint32_t px, const Span& s) {
  uint32_t a = Div255((px >> 24) * s.factor[3]);
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c)
    out |= (Div255(Channel(px, c) * s.factor[c]) + Div255(Channel(d, c) * (255 - a))) << (8 * c);
  return out;
}

inline uint32_t AddPixel(uint32_t d, uint32_t px, const Span& s) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c)
    out |= std::min<uint32_t>(255, Channel(d, c) + Div255(Channel(px, c) * s.factor[c])) << (8 * c);
  return out;
}

inline uint32_t SubtractPixel(uint32_t d, uint32_t px, const Span& s) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    uint32_t dc = Channel(d, c), sc = Div255(Channel(px, c) * s.factor[c]);
    out |= (dc > sc ? dc - sc : 0) << (8 * c);
  }
  return out;
}

// The multiplicative mode: the target times the picture's colour, the colour first lifted toward
// white by param / 255, so param 0 is the full multiply and 255 leaves the target as it was.
inline uint32_t MultiplyPixel(uint32_t d, uint32_t px, const Span& s) {
  uint32_t a = px >> 24;
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    uint32_t pc = Div255(Channel(px, c) * s.scale[c]);
    uint32_t f = 255 - a + pc + Div255((a - pc) * s.param);
    out |= Div255(Channel(d, c) * f) << (8 * c);
  }
  return out;
}

template <Blend::Value M>
inline uint32_t BlendPixel(uint32_t d, uint32_t px, const Span& s) {
  if constexpr (M == Blend::None || M == Blend::Alpha) {
    return OverPixel(d, px, s);
  } else if constexpr (M == Blend::Add) {
    return AddPixel(d, px, s);
  } else if constexpr (M == Blend::Subtract) {
    return SubtractPixel(d, px, s);
  } else {
    return MultiplyPixel(d, px, s);
  }
}

#if defined(__SSE2__)
namespace sse2 {
using V = __m128i;
inline V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline V Set32(int x) { return _mm_set1_epi32(x); }
inline V Set16(short x) { return _mm_set1_epi16(x); }
inline V Set64(long long x) { return _mm_set1_epi64x(x); }
inline V Zero() { return _mm_setzero_si128(); }
inline V Or(V a, V b) { return _mm_or_si128(a, b); }
inline V And(V a, V b) { return _mm_and_si128(a, b); }
inline V Lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V Hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V Add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
inline V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
inline V AlphaLanes(V x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
inline V Pack(V a, V b) { return _mm_packus_epi16(a, b); }
inline V AddSat8(V a, V b) { return _mm_adds_epu8(a, b); }
inline V SubSat8(V a, V b) { return _mm_subs_epu8(a, b); }
// Whether no bit, or every bit, of `mask` is set in x.
inline bool NoneSet(V x, V mask) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(x, mask), Zero())) == 0xFFFF;
}
inline bool AllSet(V x, V mask) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(x, mask), mask)) == 0xFFFF;
}
inline V Xor(V a, V b) { return _mm_xor_si128(a, b); }
// The alpha bytes of the first (AlphaLo) or last (AlphaHi) two pixels, each in four 16-bit lanes.
inline V AlphaLo(V x) { return AlphaLanes(_mm_unpacklo_epi8(x, _mm_setzero_si128())); }
inline V AlphaHi(V x) { return AlphaLanes(_mm_unpackhi_epi8(x, _mm_setzero_si128())); }
// No masked loads here: the ends of rows go through a padded copy, and these are never called.
constexpr bool kMaskedTail = false;
inline V TailMask(int) { return Zero(); }
inline V MaskLoad(const uint32_t* p, V) { return Load(p); }
inline void MaskStore(uint32_t* p, V, V v) { Store(p, v); }
#include "platform/blend_kernel.inc"
}  // namespace sse2
#endif

// The same loop eight pixels at a time, for processors that have AVX2 (checked at run time).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PORUKANE_AVX2 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
using V = __m256i;
inline V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
inline V Set32(int x) { return _mm256_set1_epi32(x); }
inline V Set16(short x) { return _mm256_set1_epi16(x); }
inline V Set64(long long x) { return _mm256_set1_epi64x(x); }
inline V Zero() { return _mm256_setzero_si256(); }
inline V Or(V a, V b) { return _mm256_or_si256(a, b); }
inline V And(V a, V b) { return _mm256_and_si256(a, b); }
inline V Lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
inline V Hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
inline V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
inline V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
inline V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
inline V AlphaLanes(V x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }
inline V Pack(V a, V b) { return _mm256_packus_epi16(a, b); }
inline V AddSat8(V a, V b) { return _mm256_adds_epu8(a, b); }
inline V SubSat8(V a, V b) { return _mm256_subs_epu8(a, b); }
inline bool NoneSet(V x, V mask) { return _mm256_testz_si256(x, mask) != 0; }
inline bool AllSet(V x, V mask) { return _mm256_testc_si256(x, mask) != 0; }
inline V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
// The alpha bytes of the first (AlphaLo) or last (AlphaHi) two pixels of each half, in 16-bit
// lanes.
inline V AlphaLo(V x) {
  return _mm256_shuffle_epi8(
      x, _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                          -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1));
}
inline V AlphaHi(V x) {
  return _mm256_shuffle_epi8(
      x, _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1,
                          11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1));
}
// The first n lanes (n < 8), for the end of a row.
constexpr bool kMaskedTail = true;
inline V TailMask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
inline V MaskLoad(const uint32_t* p, V m) {
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m);
}
inline void MaskStore(uint32_t* p, V m, V v) {
  _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v);
}
#include "platform/blend_kernel.inc"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// The plain twin of both vector loops, the same blends a pixel at a time: Path::Scalar, and
// the only path of a build without vector instructions.
namespace scalar {
template <Blend::Value M, bool Opaque>
void BlendRect(uint32_t* dst, const uint32_t* src, int srcPitch, int rows, int from, int to,
               const Picture::RowSpan* spans, const Span& s) {
  const uint32_t force = Opaque ? 0xFF000000u : 0;
  for (int r = 0; r < rows; ++r) {
    int a = from, b = to;
    if (spans != nullptr) {
      a = std::max(a, spans[r].first);
      b = std::min(b, spans[r].end);
    }
    uint32_t* d = dst + static_cast<ptrdiff_t>(r) * kWidth;
    const uint32_t* p = src + static_cast<ptrdiff_t>(r) * srcPitch;
    for (int i = a; i < b; ++i) {
      uint32_t px = p[i] | force;
      uint32_t alpha = px >> 24;
      if (alpha == 0) continue;
      d[i] = M == Blend::None && alpha == 255 && s.plain ? px & 0x00FFFFFFu
                                                         : BlendPixel<M>(d[i], px, s);
    }
  }
}
}  // namespace scalar

// Draws rows of a picture through one blend; see BlendRect in blend_kernel.inc.
using RectFn = void (*)(uint32_t* dst, const uint32_t* src, int srcPitch, int rows, int from,
                        int to, const Picture::RowSpan* spans, const Span& s);

// Every blend of one path, by mode and opaque.
#define PORUKANE_RECTS(ns)                                                               \
  {                                                                                      \
    {ns::BlendRect<Blend::None, false>, ns::BlendRect<Blend::None, true>},               \
        {ns::BlendRect<Blend::Alpha, false>, ns::BlendRect<Blend::Alpha, true>},         \
        {ns::BlendRect<Blend::Add, false>, ns::BlendRect<Blend::Add, true>},             \
        {ns::BlendRect<Blend::Subtract, false>, ns::BlendRect<Blend::Subtract, true>}, { \
      ns::BlendRect<Blend::Multiply, false>, ns::BlendRect<Blend::Multiply, true>        \
    }                                                                                    \
  }
constexpr RectFn kScalarRects[5][2] = PORUKANE_RECTS(scalar);
#if defined(__SSE2__)
constexpr RectFn kSse2Rects[5][2] = PORUKANE_RECTS(sse2);
#endif
#if defined(PORUKANE_AVX2)
constexpr RectFn kAvx2Rects[5][2] = PORUKANE_RECTS(avx2);
#endif
#undef PORUKANE_RECTS

// The row blender for a draw, chosen once per draw. With opaque the source's alpha bytes are taken
// as 255.
RectFn PickRect(const Span& s, bool opaque) {
  const int mode = static_cast<int>(s.blend), o = opaque ? 1 : 0;
  switch (CurrentPath()) {
#if defined(PORUKANE_AVX2)
    case Path::Avx2:
      return kAvx2Rects[mode][o];
#endif
#if defined(__SSE2__)
    case Path::Sse2:
      return kSse2Rects[mode][o];
#endif
    default:
      return kScalarRects[mode][o];
  }
}

// Blends n premultiplied source pixels (alpha = coverage) over the target.
void BlendPixels(uint32_t* dst, const uint32_t* src, int n, const Span& s, bool opaque = false) {
  PickRect(s, opaque)(dst, src, 0, 1, 0, n, nullptr, s);
}

// One colour at full coverage, prepared once per shape for all of its runs.
class Filler {
 public:
  Filler(uint32_t rgb, const Span& s) : s_(s), px_(rgb | 0xFF000000u) {
    if (s.blend == Blend::None) {
      value_ = OverPixel(0, px_, s);
    } else if (s.blend == Blend::Add || s.blend == Blend::Subtract) {
      value_ = AddPixel(0, px_, s);  // the amount added or taken away is the same for every pixel
    } else if (lineColor_ != px_ || !lineFull_) {
      std::fill(line_, line_ + kWidth, px_);
      lineColor_ = px_;
      lineFull_ = true;
    }
  }

  // The run [x1, x2) of row y, clipped.
  void Row(int y, int x1, int x2) const {
    if (y < state.clipY1 || y >= state.clipY2) return;
    ClippedRow(y, x1, x2);
  }

  // The same for a row y already known to be inside the clip.
  void ClippedRow(int y, int x1, int x2) const {
    x1 = std::max(x1, state.clipX1);
    x2 = std::min(x2, state.clipX2);
    if (x1 < x2) Run(backBuffer + y * kWidth + x1, x2 - x1);
  }

 private:
  // The unblended fill stays inline: outlines are thousands of runs of a pixel or two.
  void Run(uint32_t* dst, int n) const {
    if (s_.blend == Blend::None) {
      std::fill(dst, dst + n, value_);
    } else {
      RunBlended(dst, n);
    }
  }

  __attribute__((noinline)) void RunBlended(uint32_t* dst, int n) const {
    switch (s_.blend) {
      case Blend::Add:
        Saturate<true>(dst, n);
        return;
      case Blend::Subtract:
        Saturate<false>(dst, n);
        return;
      case Blend::None:
      case Blend::Alpha:
      case Blend::Multiply:
        BlendPixels(dst, line_, n, s_);
        return;
    }
  }

  template <bool Add>
  void Saturate(uint32_t* dst, int n) const {
    int i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi32(static_cast<int>(value_));
    for (const int end = CurrentPath() == Path::Scalar ? 0 : n; i + 4 <= end; i += 4) {
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      __m128i d = _mm_loadu_si128(out);
      _mm_storeu_si128(out, Add ? _mm_adds_epu8(d, a) : _mm_subs_epu8(d, a));
    }
#endif
    for (; i < n; ++i) dst[i] = Add ? AddPixel(dst[i], px_, s_) : SubtractPixel(dst[i], px_, s_);
  }

  Span s_;
  uint32_t px_;
  uint32_t value_ = 0;
  static inline uint32_t line_[kWidth];
  static inline uint32_t lineColor_ = 0;
  static inline bool lineFull_ = false;
};

bool Invisible(const Span& s) {
  return s.blend != Blend::None && s.blend != Blend::Multiply && s.param == 0;
}

// Half-widths of an ellipse's rows: for |dy| <= ry the widest x with x^2 / rx^2 + dy^2 / ry^2 <= 1,
// -1 beyond. Ellipses of a sensible size get a table worked out with integers, stepping inward row
// by row; huge ones (all but a screenful of their rows off the screen) are worked out per row.
class EllipseRows {
 public:
  EllipseRows(int rx, int ry) : rx_(rx), ry_(ry), table_(rx <= kTableLimit && ry <= kTableLimit) {
    if (table_) widths_ = Table(rx, ry).data();
  }

  int Width(int dy) const {
    dy = std::abs(dy);
    if (dy > ry_) return -1;
    if (table_) return widths_[dy];
    double t = 1.0 - (static_cast<double>(dy) * dy) / (static_cast<double>(ry_) * ry_);
    return static_cast<int>(std::floor(rx_ * std::sqrt(std::max(0.0, t)) + 1e-9));
  }

 private:
  static constexpr int kTableLimit = 4096;
  static constexpr size_t kKeptTables = 512;

  // The bubbles' outlines and glows come back at the same few sizes every frame, so their tables
  // are kept; the set is emptied when it grows past kKeptTables.
  static const std::vector<int>& Table(int rx, int ry) {
    static std::unordered_map<uint64_t, std::vector<int>> kept;
    const uint64_t key = static_cast<uint64_t>(rx) << 32 | static_cast<uint32_t>(ry);
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    if (kept.size() >= kKeptTables) kept.clear();
    std::vector<int>& widths = kept[key];
    widths.resize(static_cast<size_t>(ry) + 2);
    const int64_t a = static_cast<int64_t>(rx) * rx, b = static_cast<int64_t>(ry) * ry;
    int64_t x = rx;
    for (int dy = 0; dy <= ry; ++dy) {
      const int64_t limit = a * (b - static_cast<int64_t>(dy) * dy);
      while (x > 0 && x * x * b > limit) --x;
      widths[dy] = static_cast<int>(x);
    }
    widths[static_cast<size_t>(ry) + 1] = -1;
    return widths;
  }

  int rx_, ry_;
  bool table_;
  const int* widths_ = nullptr;
};

void MeasureRows(Picture& p) {
  p.spans.assign(p.height, Picture::RowSpan{});
  for (int y = 0; y < p.height; ++y) {
    const uint32_t* row = &p.keyed[static_cast<size_t>(y) * p.width];
    int first = 0, end = p.width;
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    p.spans[y] = {first, end};
  }
}

uint64_t NewPictureId() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

DrawState& State() { return state; }
uint32_t* BackBuffer() { return backBuffer; }

Picture MakePicture(int width, int height, const uint32_t* argb, bool hasAlpha) {
  Picture p;
  p.id = NewPictureId();
  p.width = width;
  p.height = height;
  size_t count = static_cast<size_t>(width) * height;
  p.keyed.resize(count);
  if (!hasAlpha) {
    for (size_t i = 0; i < count; ++i) {
      uint32_t rgb = argb[i] & 0x00FFFFFFu;
      p.keyed[i] = rgb == 0 ? 0 : (rgb | 0xFF000000u);
    }
    MeasureRows(p);
    return p;
  }
  p.solid.resize(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t a = argb[i] >> 24;
    p.solid[i] = argb[i] | 0xFF000000u;
    p.keyed[i] = (ScaleAll(argb[i] & 0x00FFFFFFu, a) & 0x00FFFFFFu) | (a << 24);
  }
  MeasureRows(p);
  return p;
}

Picture CutPicture(const Picture& sheet, int x, int y, int width, int height) {
  Picture p;
  p.id = NewPictureId();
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
  MeasureRows(p);
  return p;
}

void Clear() { std::memset(backBuffer, 0, sizeof backBuffer); }

void SetClip(int x1, int y1, int x2, int y2) {
  state.clipX1 = std::clamp(x1, 0, kWidth);
  state.clipY1 = std::clamp(y1, 0, kHeight);
  state.clipX2 = std::clamp(x2, 0, kWidth);
  state.clipY2 = std::clamp(y2, 0, kHeight);
}

namespace {

void DrawPictureWith(const Picture& picture, int x, int y, bool transparent, const Span& s) {
  int x1 = std::max(x, state.clipX1), y1 = std::max(y, state.clipY1);
  int x2 = std::min(x + picture.width, state.clipX2),
      y2 = std::min(y + picture.height, state.clipY2);
  if (x1 >= x2 || y1 >= y2) return;
  const std::vector<uint32_t>& pixels =
      transparent || picture.solid.empty() ? picture.keyed : picture.solid;
  // Picture columns inside the clip; a transparent draw visits only each row's visible span.
  const bool spans = transparent && !picture.spans.empty();
  PickRect(s, !transparent)(backBuffer + static_cast<ptrdiff_t>(y1) * kWidth + x,
                            &pixels[static_cast<size_t>(y1 - y) * picture.width], picture.width,
                            y2 - y1, x1 - x, x2 - x, spans ? &picture.spans[y1 - y] : nullptr, s);
}

}  // namespace

void DrawPicture(const Picture& picture, int x, int y, bool transparent) {
  Span s = MakeSpan();
  if (Invisible(s)) return;
  DrawPictureWith(picture, x, y, transparent, s);
}

namespace {

// Samples a picture stretched over the target span x1..x2 (x2 excluded, x2 < x1 mirrors), for the
// target columns from `first` on, one target row at a time. The source position of a target pixel's
// centre is (X + 0.5 - x1) * size / (x2 - x1), in 16.16 fixed point; only the columns asked for are
// ever sampled, so a rectangle partly off the screen never wraps.
class Sampler {
 public:
  Sampler(const Picture& picture, bool transparent, bool bilinear, int x1, int x2, int y1, int y2,
          int first, int n)
      : pixels_(transparent || picture.solid.empty() ? picture.keyed : picture.solid),
        sw_(picture.width),
        sh_(picture.height),
        y1_(y1),
        y2_(y2),
        n_(n),
        force_(transparent ? 0 : 0xFF000000u),
        bilinear_(bilinear),
        vector_(CurrentPath() != Path::Scalar) {
    for (int i = 0; i < n; ++i) {
      int64_t u = Source(first + i, x1, x2, sw_);
      if (!bilinear) {
        column_[i] = std::clamp(static_cast<int>(u >> 16), 0, sw_ - 1);
        continue;
      }
      // Bilinear: target pixel i mixes columns column_[i] and column_[i] + 1 by weight_[i] / 256;
      // a picture one pixel wide repeats its column.
      u -= 0x8000;
      int sx = static_cast<int>(u >> 16);
      int fx = static_cast<int>((u >> 8) & 0xFF);
      if (sx < 0) {
        sx = 0;
        fx = 0;
      } else if (sx >= sw_ - 1) {
        sx = std::max(sw_ - 2, 0);
        fx = sw_ > 1 ? 256 : 0;
      }
      column_[i] = sx;
      weight_[i] = static_cast<uint16_t>(fx);
#if defined(__SSE2__)
      mix_[i] = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                   _mm_set1_epi16(static_cast<short>(fx)));
#endif
    }
  }

  // Premultiplied pixels, alpha = coverage (255 throughout for a draw without transparency).
  void Row(int row, uint32_t* out) const {
    if (!bilinear_) {
      int sy = std::clamp(static_cast<int>(Source(row, y1_, y2_, sh_) >> 16), 0, sh_ - 1);
      const uint32_t* src = &pixels_[static_cast<size_t>(sy) * sw_];
      for (int i = 0; i < n_; ++i) out[i] = src[column_[i]] | force_;
      return;
    }
    int64_t v = Source(row, y1_, y2_, sh_) - 0x8000;
    int sy = static_cast<int>(v >> 16);
    uint32_t fy = static_cast<uint32_t>((v >> 8) & 0xFF);
    const uint32_t* srcA = &pixels_[static_cast<size_t>(std::clamp(sy, 0, sh_ - 1)) * sw_];
    const uint32_t* srcB = &pixels_[static_cast<size_t>(std::clamp(sy + 1, 0, sh_ - 1)) * sw_];
    int i = 0;
#if defined(__SSE2__)
    if (sw_ > 1 && vector_) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i forced = _mm_set1_epi32(static_cast<int>(force_));
      const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy)),
                    wy1 = _mm_set1_epi16(static_cast<short>(fy));
      for (; i < n_; ++i) {
        // The two neighbouring source pixels of each row come in one load.
        __m128i t = _mm_or_si128(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(srcA + column_[i])), forced);
        __m128i b = _mm_or_si128(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(srcB + column_[i])), forced);
        t = _mm_unpacklo_epi8(t, zero);
        b = _mm_unpacklo_epi8(b, zero);
        __m128i mixed =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, wy0), _mm_mullo_epi16(b, wy1)), 8);
        __m128i h = _mm_mullo_epi16(mixed, mix_[i]);
        h = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
      }
    }
#endif
    // Down both columns first, then across: the order of the vector loop, so both give the
    // same pixels.
    for (; i < n_; ++i) {
      int a = column_[i], b = std::min(column_[i] + 1, sw_ - 1);
      uint32_t left = Lerp(srcA[a] | force_, srcB[a] | force_, fy);
      uint32_t right = Lerp(srcA[b] | force_, srcB[b] | force_, fy);
      out[i] = Lerp(left, right, weight_[i]);
    }
  }

 private:
  static int64_t Source(int at, int from, int to, int size) {
    return ((2 * static_cast<int64_t>(at - from) + 1) * (static_cast<int64_t>(size) << 16)) /
           (2 * static_cast<int64_t>(to - from));
  }

  const std::vector<uint32_t>& pixels_;
  int sw_, sh_, y1_, y2_, n_;
  uint32_t force_;
  bool bilinear_;
  bool vector_;
  int column_[kWidth];
  uint16_t weight_[kWidth];
#if defined(__SSE2__)
  __m128i mix_[kWidth];  // the two columns' weights, four lanes each
#endif
};

// Stretched pictures the game draws again and again at the same size (bubbles, rings, glows) are
// kept once scaled, so a frame of them costs plain copies. Only small results are kept.
// The limit takes a 128-pixel picture at up to twice its size, which covers the largest bubble at
// every step of its wobble; the budget holds every bubble colour, size and wobble step at once.
constexpr int64_t kScaledMaxArea = 256 * 256;
constexpr size_t kScaledBudget = 32u << 20;

struct ScaledKey {
  uint64_t picture;
  int width, height;
  bool transparent, bilinear;
  bool prescaled;    // the copy's bytes already carry the span's factors
  uint32_t factors;  // those factors, a byte each, when prescaled
  bool operator==(const ScaledKey&) const = default;
};

struct ScaledKeyHash {
  size_t operator()(const ScaledKey& k) const {
    uint64_t h = k.picture * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 |
          static_cast<uint32_t>(k.height)) +
         0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(k.factors) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (k.transparent ? 0x51u : 0) ^ (k.bilinear ? 0xA3u : 0) ^
                               (k.prescaled ? 0x1C00u : 0));
  }
};

struct ScaledEntry {
  ScaledKey key;
  Picture picture;
};

std::list<ScaledEntry> scaled;  // most recently used first
std::unordered_map<ScaledKey, std::list<ScaledEntry>::iterator, ScaledKeyHash> scaledIndex;
size_t scaledBytes = 0;

// With `prescale`, every byte of the copy is multiplied by the span's factor as a blend would do
// per pixel, so the copy is then drawn with a plain span.
const Picture& ScaledPicture(const Picture& picture, int dw, int dh, bool transparent,
                             bool bilinear, const Span* prescale) {
  const uint32_t factors = prescale == nullptr
                               ? 0
                               : prescale->factor[0] | prescale->factor[1] << 8 |
                                     prescale->factor[2] << 16 | prescale->factor[3] << 24;
  ScaledKey key{picture.id, dw, dh, transparent, bilinear, prescale != nullptr, factors};
  auto found = scaledIndex.find(key);
  if (found != scaledIndex.end()) {
    scaled.splice(scaled.begin(), scaled, found->second);
    return scaled.front().picture;
  }
  Picture out;
  out.id = 0;
  out.width = std::abs(dw);
  out.height = std::abs(dh);
  out.keyed.resize(static_cast<size_t>(out.width) * out.height);
  int x1 = dw > 0 ? 0 : out.width, y1 = dh > 0 ? 0 : out.height;
  Sampler sampler(picture, transparent, bilinear, x1, x1 + dw, y1, y1 + dh, 0, out.width);
  for (int row = 0; row < out.height; ++row)
    sampler.Row(row, &out.keyed[static_cast<size_t>(row) * out.width]);
  if (prescale != nullptr) {
    for (uint32_t& px : out.keyed) {
      uint32_t scaledPx = 0;
      for (int c = 0; c < 4; ++c)
        scaledPx |= Div255(Channel(px, c) * prescale->factor[c]) << (8 * c);
      px = scaledPx;
    }
  }
  MeasureRows(out);
  scaledBytes += out.keyed.size() * 4;
  scaled.push_front(ScaledEntry{key, std::move(out)});
  scaledIndex[key] = scaled.begin();
  while (scaledBytes > kScaledBudget && scaled.size() > 1) {
    scaledBytes -= scaled.back().picture.keyed.size() * 4;
    scaledIndex.erase(scaled.back().key);
    scaled.pop_back();
  }
  return scaled.front().picture;
}

}  // namespace

void ForgetScaledPictures() {
  scaled.clear();
  scaledIndex.clear();
  scaledBytes = 0;
}

bool HasPath(Path::Value p) {
  switch (p) {
    case Path::Scalar:
      return true;
#if defined(__SSE2__)
    case Path::Sse2:
      return true;
#endif
#if defined(PORUKANE_AVX2)
    case Path::Avx2:
      return __builtin_cpu_supports("avx2");
#endif
    default:
      return false;
  }
}

Path::Value BestPath() {
  if (HasPath(Path::Avx2)) return Path::Avx2;
  return HasPath(Path::Sse2) ? Path::Sse2 : Path::Scalar;
}

void UsePath(Path::Value p) {
  path = HasPath(p) ? p : Path::Scalar;
  pathChosen = true;
  ForgetScaledPictures();
}

void DrawPictureStretched(const Picture& picture, int x1, int y1, int x2, int y2,
                          bool transparent) {
  if (x1 == x2 || y1 == y2 || picture.width <= 0 || picture.height <= 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int cx1 = std::max(std::min(x1, x2), state.clipX1),
      cy1 = std::max(std::min(y1, y2), state.clipY1);
  int cx2 = std::min(std::max(x1, x2), state.clipX2),
      cy2 = std::min(std::max(y1, y2), state.clipY2);
  if (cx1 >= cx2 || cy1 >= cy2) return;
  const int dw = x2 - x1, dh = y2 - y1;
  if (static_cast<int64_t>(std::abs(dw)) * std::abs(dh) <= kScaledMaxArea && picture.id != 0) {
    // A faded or tinted transparent draw of a copy (the rings of bursts) keeps the copy with the
    // factors applied, so its pixels are not multiplied again in every frame. The multiplicative
    // mode uses the colour and the factors apart, so it is left as it is.
    const bool prescale = transparent && !s.plain && s.blend != Blend::Multiply;
    const Picture& copy =
        ScaledPicture(picture, dw, dh, transparent, state.bilinear, prescale ? &s : nullptr);
    Span plain = s;
    if (prescale) {
      std::fill(plain.factor, plain.factor + 4, 255u);
      plain.plain = true;
    }
    DrawPictureWith(copy, std::min(x1, x2), std::min(y1, y2), true, plain);
    return;
  }
  const int n = cx2 - cx1;
  Sampler sampler(picture, transparent, state.bilinear, x1, x2, y1, y2, cx1, n);
  uint32_t line[kWidth];
  for (int row = cy1; row < cy2; ++row) {
    sampler.Row(row, line);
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
  Filler fill(rgb, s);
  for (int y = y1; y < y2; ++y) fill.Row(y, x1, x2);
}

void FrameRect(int x1, int y1, int x2, int y2, uint32_t rgb) {
  Span s = MakeSpan();
  if (Invisible(s)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  Filler fill(rgb, s);
  fill.Row(y1, x1, x2);
  if (y2 - 1 > y1) fill.Row(y2 - 1, x1, x2);
  for (int y = y1 + 1; y < y2 - 1; ++y) {
    fill.Row(y, x1, x1 + 1);
    if (x2 - 1 > x1) fill.Row(y, x2 - 1, x2);
  }
}

void FillEllipse(int cx, int cy, int rx, int ry, uint32_t rgb) {
  if (rx < 0 || ry < 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int from = std::max(-ry, state.clipY1 - cy), to = std::min(ry, state.clipY2 - 1 - cy);
  Filler fill(rgb, s);
  const EllipseRows rows(rx, ry);
  for (int dy = from; dy <= to; ++dy) {
    int hw = rows.Width(dy);
    fill.Row(cy + dy, cx - hw, cx + hw + 1);
  }
}

void FrameEllipse(int cx, int cy, int rx, int ry, uint32_t rgb) {
  if (rx < 0 || ry < 0) return;
  Span s = MakeSpan();
  if (Invisible(s)) return;
  int from = std::max(-ry, state.clipY1 - cy), to = std::min(ry, state.clipY2 - 1 - cy);
  Filler fill(rgb, s);
  const EllipseRows rows(rx, ry);
  for (int dy = from; dy <= to; ++dy) {
    const int ady = std::abs(dy);
    int outer = rows.Width(ady);
    // The run from just outside the next row farther out to this row's edge closes every gap.
    int inner = std::max(rows.Width(ady + 1) + 1, 0);
    if (ady < ry) inner = std::min(inner, outer);
    const int y = cy + dy;  // inside the clip: from and to are clipped
    if (inner == 0) {
      fill.ClippedRow(y, cx - outer, cx + outer + 1);
    } else {
      fill.ClippedRow(y, cx - outer, cx - inner + 1);
      fill.ClippedRow(y, cx + inner, cx + outer + 1);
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

// The software compositor: a 640 x 480 back buffer of 0x00RRGGBB pixels and every way of drawing
// into it.
#pragma once

#include <cstdint>
#include <vector>

namespace compositor {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

namespace Blend {
enum Value : int { None = 0, Alpha = 1, Add = 2, Subtract = 3, Multiply = 4 };
}

// A picture decoded once into the form every draw reads directly.
// `keyed` is premultiplied 0xAARRGGBB whose alpha is the coverage of a transparent draw
// (0 for black in a picture without alpha of its own). `solid` holds the opaque colours
// for a draw without transparency; it is empty when it would equal `keyed` with alpha 255,
// which is the case for every picture without alpha of its own.
struct Picture {
  uint64_t id = 0;  // unique for the run; 0 for a picture made by the compositor for itself
  int width = 0;
  int height = 0;
  std::vector<uint32_t> keyed;
  std::vector<uint32_t> solid;
  // Per row of `keyed`: the columns [first, end) that are not fully transparent, all a
  // transparent draw needs to visit.
  struct RowSpan {
    int first = 0, end = 0;
  };
  std::vector<RowSpan> spans;
};

// Builds a picture from straight (not premultiplied) 0xAARRGGBB pixels. With hasAlpha false the
// alpha bytes are ignored and black becomes the transparent colour.
Picture MakePicture(int width, int height, const uint32_t* argb, bool hasAlpha);
// The rectangle (x, y, width, height) of a picture as a picture of its own.
Picture CutPicture(const Picture& sheet, int x, int y, int width, int height);

struct DrawState {
  Blend::Value blend = Blend::None;
  int param = 255;
  int scaleR = 255, scaleG = 255, scaleB = 255;
  int clipX1 = 0, clipY1 = 0, clipX2 = kWidth, clipY2 = kHeight;
  bool bilinear = false;
};

DrawState& State();
uint32_t* BackBuffer();

void Clear();
void SetClip(int x1, int y1, int x2, int y2);

void DrawPicture(const Picture& picture, int x, int y, bool transparent);
void DrawPictureStretched(const Picture& picture, int x1, int y1, int x2, int y2, bool transparent);
void ForgetScaledPictures();  // drops the stretched copies kept for reuse
// A picture of straight per-pixel coverage: premultiplied pixels drawn through the blend in force.
void FillRect(int x1, int y1, int x2, int y2, uint32_t rgb);   // x2, y2 excluded
void FrameRect(int x1, int y1, int x2, int y2, uint32_t rgb);  // one-pixel border
void FillEllipse(int cx, int cy, int rx, int ry, uint32_t rgb);
void FrameEllipse(int cx, int cy, int rx, int ry, uint32_t rgb);

// The code paths a draw can take. Every vector loop has a plain twin in Scalar that gives the
// same pixels; draws take the best path the processor has, and the tests draw the same things
// through each path and hold them equal.
namespace Path {
enum Value : int { Scalar = 0, Sse2 = 1, Avx2 = 2 };
}
bool HasPath(Path::Value path);  // built in and supported by this processor
Path::Value BestPath();
// Draws go through `path` from now on (a path HasPath denies is taken as Scalar). Stretched
// copies kept from earlier draws are dropped, so the next draws sample afresh.
void UsePath(Path::Value path);

// 5-6-5 screen: each channel as the 16-bit screen would show it, expanded back to 8 bits.
uint32_t Quantize565(uint32_t rgb);
void Quantize565Buffer(const uint32_t* from, uint32_t* to, int count);

}  // namespace compositor

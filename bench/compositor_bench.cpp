// The compositor under a heavy play frame, and against SDL's software renderer on what both can
// draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Each picture is kept twice: as straight-alpha pixels, which MakeTexture uploads to SDL, and as
// the handle that LoadImageFile returned for a file of those same pixels. Both renderers therefore
// draw identical content. A handle is -1 until Shared has loaded it.
struct Pictures {
  std::vector<uint32_t> background, bubble, strip, particle, glow;
  ImageHandle backgroundHandle = -1, bubbleHandle = -1, stripHandle = -1, particleHandle = -1,
              glowHandle = -1;
};

// A soft-edged disc of the given colour, size x size, straight alpha.
std::vector<uint32_t> Disc(int size, uint32_t rgb) {
  std::vector<uint32_t> px(static_cast<size_t>(size) * size);
  // The centre falls between pixels for an even size (3.5 for size 8), which keeps the disc
  // symmetric.
  double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x - c, y - c) / (size / 2.0);
      // Full alpha up to three quarters of the radius, then a linear fade to 0 at the rim: d =
      // 0.875 gives 0.125 * 4 = 0.5, so alpha 127.
      int a = d >= 1 ? 0 : static_cast<int>(255 * std::min(1.0, (1 - d) * 4));
      px[y * size + x] = (static_cast<uint32_t>(a) << 24) | rgb;
    }
  return px;
}

Pictures& Shared() {
  static Pictures p;
  static bool made = false;
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, so the setup must happen once only.
  if (made) return p;
  made = true;
  // Static, so the object lives until the program exits instead of ending with this call; it is
  // made before the files with relative names are written.
  static support::TempWorkingDir dir("bench");
  headless::Enable();
  SetScreenMode(640, 480, 32, 60);
  InitializeKit();
  SetTextStyle(3);
  SetTextFace("MS UI Gothic", -1);
  SetScaleFilter(1);
  p.background.resize(640 * 480);
  // Red rises with x and blue with y under full alpha: the pixel at (320, 240) is 0xFF7F007F.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      p.background[y * 640 + x] =
          0xFF000000u | (static_cast<uint32_t>(x * 255 / 640) << 16) | (y * 255 / 480);
  p.bubble = Disc(128, 0x3080F0);
  p.particle = Disc(8, 0xFFFFFF);
  p.glow = Disc(64, 0xF0C040);
  p.strip.resize(640 * 32);
  // Alpha runs from 120 in the top row to 244 in the bottom one, so no strip pixel is fully clear
  // or fully opaque and each one needs a real blend.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 640; ++x)
      p.strip[y * 640 + x] = (static_cast<uint32_t>(120 + y * 4) << 24) | 0x2060C0;
  auto load = [](const char* name, int w, int h, const std::vector<uint32_t>& px, bool alpha) {
    support::WriteBmp(name, w, h, px, alpha);
    return LoadImageFile(name);
  };
  p.backgroundHandle = load("bg.dat", 640, 480, p.background, false);
  p.bubbleHandle = load("bubble.dat", 128, 128, p.bubble, true);
  p.particleHandle = load("particle.dat", 8, 8, p.particle, true);
  p.glowHandle = load("glow.dat", 64, 64, p.glow, true);
  p.stripHandle = load("strip.dat", 640, 32, p.strip, true);
  return p;
}

// Positions spread over the screen the same way every run.
int Spread(int i, int salt, int range) {
  // The unsigned constants make the arithmetic unsigned, so the remainder is never negative; range
  // must be above 0. Spread(1, 1, 600) is (7919 + 104729) % 600 = 448. Equal salts give equal
  // positions, which the draw functions rely on to match each other.
  return static_cast<int>((i * 7919u + salt * 104729u) % range);
}

// The text loop in DrawHeavyFrame indexes this table with 0 to 15, so its count and the loop's
// bound must change together.
const char* const kLines[16] = {"\x83\x7c\x83\x8b\x83\x4a\x83\x6c",
                                "SCORE 0001234567",
                                "LEVEL 12",
                                "TIME 1:23",
                                "\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xe9\x83\x7b\x83\x5e\x83\x93",
                                "CHAIN x4",
                                "BONUS 500",
                                "x2",
                                "HI SCORE 0098765432",
                                "59.9",
                                "\x83\x7c\x83\x8b",
                                "READY",
                                "GO!",
                                "PAUSE",
                                "CONTINUE",
                                "RETRY"};

void DrawHeavyFrame(const Pictures& p) {
  ClearDrawTarget();
  SelectBlendMode(kBlendNone, 0);
  DrawImage(0, 0, p.backgroundHandle, 0);
  for (int i = 0; i < 5; ++i) DrawImage(0, 300 + 36 * i, p.stripHandle, 1);
  for (int i = 0; i < 70; ++i) {
    // Positions start at -20 and can reach past the right and bottom edges, so clipping is part of
    // the measured work.
    int x = Spread(i, 1, 600) - 20, y = Spread(i, 2, 460) - 20;
    // The 64 x 64 result is far below kScaledMaxArea, the limit up to which DrawPictureStretched
    // keeps a scaled copy for later frames.
    DrawImageStretched(x, y, x + 64, y + 64, p.bubbleHandle, 1);
  }
  SelectBlendMode(kBlendAdd, 50);
  for (int i = 0; i < 70; ++i)
    DrawEllipse(Spread(i, 3, 640), Spread(i, 4, 480), 28, 22, 0xFFFFFF, 1);
  SelectBlendMode(kBlendNone, 0);
  // Salts 3 and 4 again, so each of these shares its centre with one of the additive ellipses
  // above.
  for (int i = 0; i < 70; ++i)
    DrawEllipse(Spread(i, 3, 640), Spread(i, 4, 480), 32, 26, 0xFFFFFF, 0);
  SelectBlendMode(kBlendSubtract, 64);
  for (int i = 0; i < 40; ++i) {
    int x = Spread(i, 5, 600) - 20, y = Spread(i, 6, 440) - 20;
    DrawRectangle(x, y, x + 80, y + 80, 0xFFFFFF, 1);
  }
  for (int burst = 0; burst < 16; ++burst) {
    int cx = Spread(burst, 7, 600), cy = Spread(burst, 8, 440);
    for (int k = 0; k < 16; ++k) {
      // The parameter climbs from 32 to 227 within a burst, so the blend state differs from one
      // particle to the next and a span kept from the previous draw cannot be reused.
      SelectBlendMode(kBlendAlpha, 32 + 13 * k);
      // Sixteen steps of 0.39 radians come to 6.24, just short of a full turn, which spreads the
      // particles around a ring of radius 30.
      DrawImage(cx + static_cast<int>(30 * std::cos(k * 0.39)),
                cy + static_cast<int>(30 * std::sin(k * 0.39)), p.particleHandle, 1);
    }
  }
  SelectBlendMode(kBlendNone, 0);
  for (int i = 0; i < 16; ++i)
    DrawTextLine(20 + (i % 2) * 300, 20 + 28 * i, kLines[i], 0xFFFFFF, 0);
}

void BM_HeavyFrame(benchmark::State& state) {
  // Fetched before the loop so that the setup is not timed.
  const Pictures& p = Shared();
  for (auto _ : state) {
    DrawHeavyFrame(p);
    benchmark::DoNotOptimize(headless::BackBufferPixels()[1000]);
  }
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMillisecond);

// The part of the frame SDL's software renderer can express too: an opaque copy, alpha copies,
// additive copies and stretched alpha copies.
void DrawExpressibleOurs(const Pictures& p) {
  // No clear is needed first, since the opaque background covers the whole target.
  SelectBlendMode(kBlendNone, 0);
  DrawImage(0, 0, p.backgroundHandle, 0);
  for (int i = 0; i < 5; ++i) DrawImage(0, 300 + 36 * i, p.stripHandle, 1);
  for (int i = 0; i < 70; ++i) {
    int x = Spread(i, 1, 600) - 20, y = Spread(i, 2, 460) - 20;
    DrawImageStretched(x, y, x + 64, y + 64, p.bubbleHandle, 1);
  }
  // Full strength, to correspond to SDL_BLENDMODE_ADD on a texture without an alpha mod.
  SelectBlendMode(kBlendAdd, 255);
  for (int i = 0; i < 70; ++i)
    DrawImage(Spread(i, 3, 640) - 32, Spread(i, 4, 480) - 32, p.glowHandle, 1);
  SelectBlendMode(kBlendAlpha, 128);
  for (int i = 0; i < 256; ++i)
    DrawImage(Spread(i, 7, 630), Spread(i, 8, 470), p.particleHandle, 1);
  SelectBlendMode(kBlendNone, 0);
}

struct SdlSide {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture *background = nullptr, *bubble = nullptr, *strip = nullptr, *particle = nullptr,
              *glow = nullptr;
};

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const std::vector<uint32_t>& px,
                         SDL_BlendMode mode) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  // The pitch is in bytes, four for each pixel; ARGB8888 has the same 0xAARRGGBB layout as the
  // vectors.
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, mode);
  return t;
}

SdlSide& Sdl() {
  static SdlSide s;
  if (s.renderer != nullptr) return s;
  const Pictures& p = Shared();
  s.target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
  s.renderer = SDL_CreateSoftwareRenderer(s.target);
  // SDL reads this hint when a texture is created, so it must be set before the MakeTexture calls.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  s.background = MakeTexture(s.renderer, 640, 480, p.background, SDL_BLENDMODE_NONE);
  s.bubble = MakeTexture(s.renderer, 128, 128, p.bubble, SDL_BLENDMODE_BLEND);
  s.strip = MakeTexture(s.renderer, 640, 32, p.strip, SDL_BLENDMODE_BLEND);
  s.particle = MakeTexture(s.renderer, 8, 8, p.particle, SDL_BLENDMODE_BLEND);
  s.glow = MakeTexture(s.renderer, 64, 64, p.glow, SDL_BLENDMODE_ADD);
  // The counterpart of kBlendAlpha at 128 in DrawExpressibleOurs. It stays with the texture, so it
  // is set once here and not in every frame.
  SDL_SetTextureAlphaMod(s.particle, 128);
  return s;
}

// Must keep the same order, counts and salts as DrawExpressibleOurs, or the ratio printed by main
// compares different work.
void DrawExpressibleSdl(SdlSide& s) {
  SDL_RenderCopy(s.renderer, s.background, nullptr, nullptr);
  for (int i = 0; i < 5; ++i) {
    SDL_Rect r = {0, 300 + 36 * i, 640, 32};
    SDL_RenderCopy(s.renderer, s.strip, nullptr, &r);
  }
  for (int i = 0; i < 70; ++i) {
    SDL_Rect r = {Spread(i, 1, 600) - 20, Spread(i, 2, 460) - 20, 64, 64};
    SDL_RenderCopy(s.renderer, s.bubble, nullptr, &r);
  }
  for (int i = 0; i < 70; ++i) {
    SDL_Rect r = {Spread(i, 3, 640) - 32, Spread(i, 4, 480) - 32, 64, 64};
    SDL_RenderCopy(s.renderer, s.glow, nullptr, &r);
  }
  for (int i = 0; i < 256; ++i) {
    SDL_Rect r = {Spread(i, 7, 630), Spread(i, 8, 470), 8, 8};
    SDL_RenderCopy(s.renderer, s.particle, nullptr, &r);
  }
  // SDL may queue the copies; flushing makes their cost fall inside the timed call.
  SDL_RenderFlush(s.renderer);
}

void BM_ExpressibleOurs(benchmark::State& state) {
  const Pictures& p = Shared();
  for (auto _ : state) {
    DrawExpressibleOurs(p);
    benchmark::DoNotOptimize(headless::BackBufferPixels()[1000]);
  }
}

void BM_ExpressibleSdl(benchmark::State& state) {
  SdlSide& s = Sdl();
  for (auto _ : state) {
    DrawExpressibleSdl(s);
    benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[1000]);
  }
}
BENCHMARK(BM_ExpressibleOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressibleSdl)->Unit(benchmark::kMillisecond);

// Milliseconds per frame: the median over batches of frames, so that a busy machine's
// interruptions do not count.
template <typename Draw>
double FrameMs(Draw draw) {
  // An untimed first call, so that one-time work such as filling caches stays out of the batches.
  draw();
  std::vector<double> batches;
  for (int batch = 0; batch < 21; ++batch) {
    uint64_t start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 20; ++i) draw();
    // Ticks become milliseconds for the batch, then a twentieth of that for one frame: a batch of
    // 40 ms counts as 2 ms.
    batches.push_back((SDL_GetPerformanceCounter() - start) * 1000.0 /
                      SDL_GetPerformanceFrequency() / 20);
  }
  std::sort(batches.begin(), batches.end());
  // With 21 sorted batches, index 10 is the exact middle.
  return batches[batches.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Reuses what the benchmarks set up, or does the setup now if a command-line filter ran none of
  // them.
  const Pictures& p = Shared();
  SdlSide& s = Sdl();
  double heavy = FrameMs([&] { DrawHeavyFrame(p); });
  double ours = FrameMs([&] { DrawExpressibleOurs(p); });
  double sdl = FrameMs([&] { DrawExpressibleSdl(s); });
  std::printf(
      "heavy frame: %.3f ms per frame (median of 21 batches of 20) (budget at 60 Hz: 16.7 ms)\n",
      heavy);
  // A ratio below 1 means the compositor is the faster of the two.
  std::printf(
      "expressible part: ours %.3f ms, SDL software renderer %.3f ms, ratio ours/SDL %.2f\n", ours,
      sdl, ours / sdl);
  benchmark::Shutdown();
  ShutdownKit();
  return 0;
}

// The play display: item timers, the mode's figures, score pop-ups and the top warnings.
#include <cstdint>

#include "play/field.h"
#include "play/play_scene.h"
#include "shell/digits.h"
#include "shell/figures.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kFigureY = 450;
constexpr int32_t kFigurePitch = 21;
constexpr int32_t kFlashBottom = 479;
constexpr int32_t kFlashWidth = 23;
constexpr int32_t kPopupPitch = 18;

// A figure can dip below 0 for a frame (bursts overshooting the next level); it shows as 0.
int32_t Shown(int32_t value) { return value < 0 ? 0 : value; }

// A bottom-row figure whose units digit stands one pitch left of baseX. While its flash
// counter runs, every digit is stretched upward by that many pixels, bottom edge kept.
void DrawBottomFigure(int32_t value, const ImageHandle* sheet, int32_t baseX, int32_t flash) {
  value = Shown(value);
  const int32_t unitsX = baseX - kFigurePitch;
  if (flash > 0) {
    DrawFigureStretched(value, unitsX, kFigureY - flash, kFlashBottom, kFlashWidth, kFigurePitch,
                        sheet);
  } else {
    DrawFigure(value, unitsX, kFigureY, kFigurePitch, sheet);
  }
}

// A rise-stop or item timer: S.HH (SS.HH at a full 600 frames) sliding up as it runs out
// and fading over its last 51 frames.
void DrawItemTimer(int32_t t, const ImageHandle* digits12, int32_t glyphBaseX, ImageHandle label,
                   int32_t labelX) {
  t = Shown(t);
  if (t < 51) {
    SelectBlendMode(kBlendAlpha, 5 * t);
  } else {
    SelectBlendMode(kBlendNone, 0);
  }
  const int32_t y = t / 4;
  const uint32_t glyphs = t < 600 ? 4 : 5;
  for (uint32_t k = 1; k <= glyphs; ++k) {
    DrawImage(glyphBaseX - 11 * static_cast<int32_t>(k), y, digits12[TimeDigit(t, k)], 1);
  }
  DrawImage(labelX, y, label, 1);
}

}  // namespace

int32_t TimeDigit(int32_t frames, uint32_t k) {
  // The product is taken in 64 bits so that a very long count cannot overflow into a
  // negative glyph.
  const int64_t f = frames;
  switch (k) {
    case 0:
      return frames;
    case 1:
      return static_cast<int32_t>((f * 5 / 3) % 10);
    case 2:
      return static_cast<int32_t>((f * 5 / 30) % 10);
    case 3:
      return 10;
    case 4:
      return (frames / 60) % 10;
    case 5:
      return (frames / 600) % 6;
    case 6:
      return 11;
    case 7:
      return (frames / 3600) % 10;
    case 8:
      return (frames / 36000) % 6;
    case 9:
      return 11;
    case 10:
      return (frames / 216000) % 10;
    case 11:
      return (frames / 2160000) % 10;
    case 12:
      return (frames / 21600000) % 10;
    default:
      return 0;
  }
}

void PlayScene::DrawDisplay() {
  DrawItemTimer(stopTimer, digits12, 630, stopTimerPic, 500);
  DrawItemTimer(doubleTimer, digits12, 160, scoreDoublePic, 10);
  DrawItemTimer(bonusTimer, digits12, 160, bubbleBonusPic, 10);
  SelectBlendMode(kBlendNone, 0);

  const ImageHandle* scoreSheet = doubleTimer > 0 ? digits24r : digits24;
  if (GameMode == GameModeKind::MegaSpeed) {
    DrawImage(489, 455, levelLabelPic, 1);
    DrawBottomFigure(level, scoreSheet, 630, levelFlash);
  } else {
    if (GameMode == GameModeKind::ScoreAttack) {
      // Minutes and whole seconds only: M:SS.
      const int32_t clock = Shown(timeLeft);
      for (uint32_t k = 4; k <= 7; ++k) {
        DrawImage(461 - 28 * static_cast<int32_t>(k), 10, digits36[TimeDigit(clock, k)], 1);
      }
      DrawImage(170, 454, nextLabelPic, 1);
      DrawBottomFigure(nextShown, digits24, 280, nextFlash);
    } else {
      // Centred: n glyphs at a 28-pixel pitch from x 314 - 14n.
      const int32_t value = Shown(nextShown);
      DrawFigure(value, 314 + 14 * CountDigits(value) - 28, 10, 28, digits36);
    }
    DrawImage(10, 455, levelLabelPic, 1);
    DrawBottomFigure(level, digits24, 120, levelFlash);
    DrawImage(380, 455, scoreLabelPic, 1);
    DrawBottomFigure(score, scoreSheet, 630, scoreFlash);
  }

  // Pop-ups read count, sign, chain, "hit" from left to right; they grow taller as they
  // fade in, hold, and fade out, and age in every drawn frame, paused ones included.
  for (ScorePopup& popup : popups) {
    const int32_t a = popup.age;
    if (a <= 0) continue;
    int32_t h = 10;
    if (a < 10) {
      h = a;
      SelectBlendMode(kBlendAlpha, 25 * a);
    } else if (a >= 20) {
      h = a - 10;
      const int32_t opacity = 375 - 12 * a;
      SelectBlendMode(kBlendAlpha, opacity < 0 ? 0 : opacity);
    }
    const int32_t top = popup.y - h;
    const int32_t bottom = popup.y + h + 11;
    const int32_t x = popup.x;
    DrawImageStretched(x, top, x + 30, bottom, hitPic, 1);
    const int32_t chainShown = Shown(popup.chain);
    const int32_t n = CountDigits(chainShown);
    DrawFigureStretched(chainShown, x - kPopupPitch, top, bottom, kPopupPitch, kPopupPitch,
                        digits24r);
    if (popup.count > 1) {
      // The times sign, then the count, to the left of the chain.
      const int32_t signX = x - kPopupPitch * n - kPopupPitch;
      DrawImageStretched(signX, top, signX + kPopupPitch, bottom, digits24r[10], 1);
      DrawFigureStretched(popup.count, signX - kPopupPitch, top, bottom, kPopupPitch, kPopupPitch,
                          digits24r);
    }
    SelectBlendMode(kBlendNone, 0);
    popup.age = a + 1;
    if (popup.age > 40) popup.age = 0;
  }

  // The warnings show in 10 frames of every 21.
  if (warnBlink > 20) {
    warnBlink = 0;
  } else if (warnBlink > 10) {
    for (const Bubble& bubble : bubbles) {
      if (InPlay(bubble) && bubble.top < 6000) {
        DrawImage(bubble.x / 100 - 16, bubble.top / 100 - 14, warningPic, 1);
      }
    }
  }
}

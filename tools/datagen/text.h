// Captions and glyphs from Debian's fonts (found through fontconfig), drawn with outlines.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

// Coverage of a rendered line of text, tight around the inked pixels.
struct TextMask {
  int width = 0;
  int height = 0;
  int baseline = 0;  // row of the baseline within the mask
  std::vector<float> a;
};

bool InitFonts();  // false when a font cannot be found or opened
// Latin letters, digits and marks from the Latin font, everything else from the Japanese one.
TextMask RenderText(const std::string& utf8, float pixelSize, float spacing = 0,
                    float embolden = 0);

struct CaptionStyle {
  Color top = Rgb(255, 255, 255);
  Color bottom = Rgb(255, 255, 255);
  Color outline = Rgb(20, 30, 70);
  float outlineWidth = 2.5f;
  Color outer = Rgb(255, 255, 255, 0);
  float outerWidth = 0;
  float spacing = 0;
  float embolden = 0;
  bool shine = true;  // a light band across the upper half of the letters
  int shadow = 0;     // offset of a soft drop shadow, 0 none
};

// The caption at the largest size not above pixelSize that fits maxW x maxH (padding included).
Canvas Caption(const std::string& utf8, const CaptionStyle& style, float pixelSize, int maxW,
               int maxH);
// The caption at exactly pixelSize, with the row of its baseline.
struct CaptionImage {
  Canvas canvas;
  int baseline = 0;
};
CaptionImage CaptionAt(const std::string& utf8, const CaptionStyle& style, float pixelSize);
// The caption fitted and centred in a w x h box (transparent around it).
Canvas CaptionInBox(const std::string& utf8, const CaptionStyle& style, float pixelSize, int w,
                    int h, float xAlign = 0.5f, float yAlign = 0.5f);

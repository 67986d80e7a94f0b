// FreeType rendering of captions for the data generator; fonts are looked up with fontconfig.
#include "tools/datagen/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// InitFonts fills these three and LoadGlyph reads the faces, so InitFonts must have succeeded
// before any text is rendered.
FT_Library library = nullptr;
FT_Face latinFace = nullptr;
FT_Face japaneseFace = nullptr;

// Returns the path of fontconfig's closest match, or an empty string when there is none. A match
// need not be the font asked for, which is why InitFonts checks the opened faces.
std::string FindFont(const char* pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pat, &result);
  std::string path;
  FcChar8* file = nullptr;
  // The string belongs to the match pattern, so it is copied into path before the pattern is
  // destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  FcConfigDestroy(config);
  return path;
}

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// E3 81 82 starts as 3, becomes 0xC1, then 0x3042.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = uint8_t(s[i]);
    uint32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1f;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0f;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// One glyph's coverage, 0 to 1, in packed rows. left and top place it relative to the pen on the
// baseline, with top counted upwards; advance is in pixels.
struct GlyphImage {
  int left, top, width, height;
  float advance;
  std::vector<float> a;
};

GlyphImage LoadGlyph(uint32_t cp, float pixelSize, float embolden) {
  // Arrows, the note and the heart lie above 0x2000 but are still tried in the Latin face first; a
  // character that face lacks falls through to the Japanese one.
  bool latin = cp < 0x2000 || cp == 0x2190 || cp == 0x2192 || cp == 0x2191 || cp == 0x2193 ||
               cp == 0x266a || cp == 0x2665;
  FT_Face face = latin && FT_Get_Char_Index(latinFace, cp) ? latinFace : japaneseFace;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(pixelSize)));
  GlyphImage g{0, 0, 0, 0, 0, {}};
  // A glyph that fails to load comes back empty with no advance, so RenderText adds only the
  // spacing for it.
  if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return g;
  if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The Japanese face is thickened by a further 4.5% of the size. Outline units are 1/64 pixel,
    // so at 40 pixels that is 1.8 pixels, or 115 units.
    float strength = embolden + (face == japaneseFace ? pixelSize * 0.045f : 0.0f);
    if (strength > 0) FT_Outline_Embolden(&face->glyph->outline, FT_Pos(strength * 64));
  }
  FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
  const FT_Bitmap& bm = face->glyph->bitmap;
  g.left = face->glyph->bitmap_left;
  g.top = face->glyph->bitmap_top;
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.advance = face->glyph->advance.x / 64.0f;
  g.a.resize(size_t(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.a[size_t(y) * g.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
  return g;
}

}  // namespace

bool InitFonts() {
  if (library) return true;
  std::string latin = FindFont("DejaVu Sans:style=Bold");
  std::string japanese = FindFont("IPAGothic");
  if (latin.empty() || japanese.empty()) return false;
  if (FT_Init_FreeType(&library)) return false;
  if (FT_New_Face(library, latin.c_str(), 0, &latinFace)) return false;
  if (FT_New_Face(library, japanese.c_str(), 0, &japaneseFace)) return false;
  // fontconfig answers every request with some font; only the ones asked for make the same
  // pictures everywhere, so anything else is refused.
  auto family = [](FT_Face f) { return std::string(f->family_name ? f->family_name : ""); };
  if (family(latinFace) != "DejaVu Sans" || !(latinFace->style_flags & FT_STYLE_FLAG_BOLD))
    return false;
  if (family(japaneseFace).rfind("IPA", 0) != 0 || FT_Get_Char_Index(japaneseFace, 0x3042) == 0)
    return false;
  return true;
}

// Works in two passes: the first loads the glyphs, records their pen positions and finds the inked
// box, the second adds them into a mask of that size.
TextMask RenderText(const std::string& utf8, float pixelSize, float spacing, float embolden) {
  std::vector<uint32_t> cps = DecodeUtf8(utf8);
  std::vector<GlyphImage> glyphs;
  std::vector<float> penX;
  float pen = 0;
  // The box starts inside out, so the first inked glyph sets all four sides and text without ink
  // leaves it that way.
  int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
  for (uint32_t cp : cps) {
    GlyphImage g = LoadGlyph(cp, pixelSize, embolden);
    penX.push_back(pen);
    if (g.width > 0) {
      // Glyphs land on whole pixels while pen keeps its fraction, so rounding does not build up
      // along the line. The second pass must floor the same way to stay inside the mask.
      int gx = int(std::floor(pen)) + g.left;
      minX = std::min(minX, gx);
      maxX = std::max(maxX, gx + g.width);
      // Rows count down from the baseline: a glyph with top 30 and height 38 covers rows -30 to 7.
      minY = std::min(minY, -g.top);
      maxY = std::max(maxY, -g.top + g.height);
    }
    pen += g.advance + spacing;
    glyphs.push_back(std::move(g));
  }
  TextMask mask;
  if (maxX <= minX) return mask;
  mask.width = maxX - minX;
  mask.height = maxY - minY;
  mask.baseline = -minY;
  mask.a.assign(size_t(mask.width) * mask.height, 0.0f);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphImage& g = glyphs[i];
    int ox = int(std::floor(penX[i])) + g.left - minX, oy = -g.top - minY;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        float& d = mask.a[size_t(oy + y) * mask.width + ox + x];
        d = std::min(1.0f, d + g.a[size_t(y) * g.width + x]);
      }
  }
  return mask;
}

namespace {

// Paints the gradient letters on their own canvas, then stacks shadow, outer outline, outline and
// letters from back to front.
Canvas BuildCaption(const TextMask& mask, const CaptionStyle& s) {
  // CaptionAt repeats this sum to find the baseline, so the two must change together. The shadow
  // adds room only at the right and bottom and leaves the baseline alone.
  int pad = int(std::ceil(s.outlineWidth + s.outerWidth)) + 1;
  int w = mask.width + 2 * pad + s.shadow, h = mask.height + 2 * pad + s.shadow;
  Canvas fill(w, h);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float cov = mask.a[size_t(y) * mask.width + x];
      if (cov <= 0) continue;
      float t = mask.height > 1 ? float(y) / (mask.height - 1) : 0;
      Color c = Mix(s.top, s.bottom, t);
      if (s.shine && t > 0.18f && t < 0.42f) c = Mix(c, Rgb(255, 255, 255), 0.35f);
      fill.Blend(x + pad, y + pad, c, cov);
    }
  Canvas out(w, h);
  auto layer = [&](float width, Color color, int off) {
    if (width <= 0 || color.a <= 0) return;
    // Each layer grows from the letters alone, not from what is already in out, so widths do not
    // add up between layers.
    std::vector<float> grown = GrowAlpha(fill, width);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sx = x - off, sy = y - off;
        if (sx < 0 || sy < 0) continue;
        out.Blend(x, y, color, grown[size_t(sy) * w + sx]);
      }
  };
  if (s.shadow) layer(s.outlineWidth + s.outerWidth, Color{0, 0, 0.1f, 0.45f}, s.shadow);
  layer(s.outlineWidth + s.outerWidth, s.outer, 0);
  layer(s.outlineWidth, s.outline, 0);
  Composite(out, fill, 0, 0);
  return out;
}

}  // namespace

CaptionImage CaptionAt(const std::string& utf8, const CaptionStyle& style, float pixelSize) {
  TextMask mask = RenderText(utf8, pixelSize, style.spacing, style.embolden);
  int pad = int(std::ceil(style.outlineWidth + style.outerWidth)) + 1;
  return CaptionImage{BuildCaption(mask, style), pad + mask.baseline};
}

Canvas Caption(const std::string& utf8, const CaptionStyle& style, float pixelSize, int maxW,
               int maxH) {
  float size = pixelSize;
  for (int tries = 0; tries < 40; ++tries) {
    TextMask mask = RenderText(utf8, size, style.spacing, style.embolden);
    Canvas c = BuildCaption(mask, style);
    if ((c.width <= maxW && c.height <= maxH) || size < 6) return c;
    float k = std::min(float(maxW) / c.width, float(maxH) / c.height);
    // Padding does not shrink with the text, so scaling by the ratio alone lands near the limit;
    // the half-pixel step guarantees progress. At size 40, a caption 300 wide for a limit of 200
    // is retried at about 26.9. A round cuts the size to no less than half, and never below 5.
    size = std::max(5.0f, std::min(size - 0.5f, size * std::max(0.5f, k * 1.01f)));
  }
  return BuildCaption(RenderText(utf8, size, style.spacing, style.embolden), style);
}

Canvas CaptionInBox(const std::string& utf8, const CaptionStyle& style, float pixelSize, int w,
                    int h, float xAlign, float yAlign) {
  Canvas c = Caption(utf8, style, pixelSize, w, h);
  Canvas out(w, h);
  // The alignments share out the spare room: 0 is left or top, 1 is right or bottom. A caption 120
  // wide in a box of 200 at 0.5 starts at 40.
  Composite(out, c, int(std::lround((w - c.width) * xAlign)),
            int(std::lround((h - c.height) * yAlign)));
  return out;
}

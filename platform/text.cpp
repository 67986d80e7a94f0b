// Text: Shift-JIS lines in the default 16-pixel font, outlined and anti-aliased, cached once
// rendered.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/compositor.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

// Both the body and outline fonts are opened at this size, so their glyphs line up.
constexpr int kFontSize = 16;
// More than the 256 lines the busiest scene draws in one frame, so a steady scene renders nothing
// anew.
constexpr size_t kCachedLines = 512;
// Bits of TextStyle.style, which may be combined: 3 gives smooth text with an outline, 0 plain
// text without either.
constexpr int kStyleEdge = 1;
constexpr int kStyleSmooth = 2;

// What the setters ask for. It outlives CloseFont and StopText, so a font opened later still gets
// the same face and weight. An empty face goes straight to the fallback fonts, and a weight above
// 6 means bold.
struct TextStyle {
  std::string face;
  int weight = 6;
  int style = 0;
};

struct CachedLine {
  // Kept here as well as in the index, so that evicting the last line can find its index entry.
  std::string key;
  compositor::Picture picture;
  int offset = 0;  // the outline reaches this far left of and above the text's position
};

// State shared by the setters, the font functions and the line cache. The iterators in index point
// into lines, so an entry must enter and leave both together.
struct Text {
  bool ready = false;
  TextStyle style;
  // A search was made since the last CloseFont. With no font open it means the search failed, and
  // OpenFont does not repeat it on each draw.
  bool fontTried = false;
  TTF_Font* font = nullptr;
  TTF_Font* outline = nullptr;
  std::list<CachedLine> lines;  // most recently used first
  std::unordered_map<std::string, std::list<CachedLine>::iterator> index;
  uint64_t rendered = 0;
};

Text text;
// True while fontconfig holds caches to free; StopText and the exit handler both clear it, so
// FcFini runs once for each use.
bool fontconfigUsed = false;

// Fontconfig answers with its nearest font even when the wanted one is not installed, so the
// result's family must be compared. A font may carry several family names, and a match with any of
// them counts, whatever its case.
bool SameFamily(FcPattern* font, const std::string& face) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(family), face.c_str()) == 0) return true;
  }
  return false;
}

// Asking for lang=ja only steers the match; a font without all three of these characters is
// refused.
bool CoversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x30DD) &&
         FcCharSetHasChar(chars, 0x5165);
}

// The best match fontconfig offers for a pattern, when accept takes it.
template <typename Accept>
bool Match(const char* pattern, Accept accept, std::string* file, int* faceIndex) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted == nullptr) return false;
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  bool ok = false;
  FcChar8* path = nullptr;
  if (found != nullptr && accept(found) &&
      FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    *file = reinterpret_cast<const char*>(path);
    // A font file may hold several faces; without an index the first one is taken.
    if (FcPatternGetInteger(found, FC_INDEX, 0, faceIndex) != FcResultMatch) *faceIndex = 0;
    ok = true;
  }
  // The path belongs to the found pattern, so this must come after it was copied to *file.
  if (found != nullptr) FcPatternDestroy(found);
  FcPatternDestroy(wanted);
  return ok;
}

// The face asked for when it is installed, else a sans-serif font that has Japanese.
bool FindFont(const std::string& face, std::string* file, int* faceIndex) {
  if (!FcInit()) return false;
  static bool releaseAtExit = [] {
    // A program that ends without ShutdownKit still hands fontconfig's caches back.
    return std::atexit([] {
             if (fontconfigUsed) FcFini();
             fontconfigUsed = false;
           }) == 0;
  }();
  (void)releaseAtExit;
  fontconfigUsed = true;
  if (!face.empty()) {
    // These characters have a meaning in a fontconfig pattern. Unescaped, a face named "A-12"
    // would be read as family "A" at size 12.
    std::string escaped;
    for (char c : face) {
      if (c == '-' || c == ':' || c == ',' || c == '\\') escaped += '\\';
      escaped += c;
    }
    if (Match(
            escaped.c_str(), [&](FcPattern* p) { return SameFamily(p, face); }, file, faceIndex))
      return true;
  }
  for (const char* fallback :
       {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic", "TakaoGothic"}) {
    if (Match(
            fallback, [&](FcPattern* p) { return SameFamily(p, fallback); }, file, faceIndex))
      return true;
  }
  return Match("sans-serif:lang=ja", CoversJapanese, file, faceIndex);
}

void ClearCache() {
  text.lines.clear();
  text.index.clear();
}

// Cached lines were drawn with the font being closed, so they go too. Clearing fontTried lets the
// next draw search again.
void CloseFont() {
  if (text.font != nullptr) TTF_CloseFont(text.font);
  if (text.outline != nullptr) TTF_CloseFont(text.outline);
  text.font = nullptr;
  text.outline = nullptr;
  text.fontTried = false;
  ClearCache();
}

void ApplyWeight() {
  int style = text.style.weight > 6 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (text.font != nullptr) TTF_SetFontStyle(text.font, style);
  if (text.outline != nullptr) TTF_SetFontStyle(text.outline, style);
}

// Opens the fonts on the first draw that needs them. On success both are open; on failure neither
// is.
bool OpenFont() {
  if (text.font != nullptr) return true;
  if (text.fontTried || !text.ready) return false;
  text.fontTried = true;
  std::string file;
  int faceIndex = 0;
  if (!FindFont(text.style.face, &file, &faceIndex)) return false;
  text.font = TTF_OpenFontIndex(file.c_str(), kFontSize, faceIndex);
  // The outline is a property of the opened font, so body and rim each need their own.
  text.outline = TTF_OpenFontIndex(file.c_str(), kFontSize, faceIndex);
  if (text.font == nullptr || text.outline == nullptr) {
    CloseFont();
    // CloseFont has just cleared this; without setting it again, every draw would repeat the
    // search.
    text.fontTried = true;
    return false;
  }
  TTF_SetFontOutline(text.outline, 1);
  ApplyWeight();
  return true;
}

// Shift-JIS (Windows' code page 932) to UTF-8. Bytes that do not make a character, such as a
// double-byte character cut at the end of a line, are left out and the rest still converts.
std::string ToUtf8(const char* sjis) {
  // The terminating zero goes through the conversion too: it is what ends the converted string.
  char* utf8 = SDL_iconv_string("UTF-8", "CP932", sjis, std::strlen(sjis) + 1);
  if (utf8 == nullptr) return std::string();
  std::string result(utf8);
  SDL_free(utf8);
  return result;
}

SDL_Surface* Render(TTF_Font* font, const std::string& utf8, uint32_t rgb, bool smooth) {
  SDL_Color color = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                     static_cast<uint8_t>(rgb), 255};
  SDL_Surface* rendered = smooth ? TTF_RenderUTF8_Blended(font, utf8.c_str(), color)
                                 : TTF_RenderUTF8_Solid(font, utf8.c_str(), color);
  if (rendered == nullptr) return nullptr;
  // Solid and blended text come in different pixel formats; PixelAt reads 32-bit ARGB only.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return argb;
}

// Outside the surface reads as transparent. RenderLine relies on this: with an offset of 1 it asks
// the body for column -1 at the left edge.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           y * s->pitch)[x];
}

// The text over its outline, as straight-alpha pixels, into a picture of its own.
bool RenderLine(const std::string& utf8, uint32_t color, uint32_t edge, CachedLine* line) {
  bool smooth = (text.style.style & kStyleSmooth) != 0;
  bool edged = (text.style.style & kStyleEdge) != 0;
  SDL_Surface* body = Render(text.font, utf8, color, smooth);
  if (body == nullptr) return false;
  // If the outline fails to render, the offset stays 0 and the body is drawn alone.
  SDL_Surface* rim = edged ? Render(text.outline, utf8, edge, smooth) : nullptr;
  int offset = rim != nullptr ? TTF_GetFontOutline(text.outline) : 0;
  int w = rim != nullptr ? std::max(rim->w, body->w + 2 * offset) : body->w;
  int h = rim != nullptr ? std::max(rim->h, body->h + 2 * offset) : body->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  SDL_LockSurface(body);
  if (rim != nullptr) SDL_LockSurface(rim);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t top = PixelAt(body, x - offset, y - offset);
      uint32_t below = rim != nullptr ? PixelAt(rim, x, y) : 0;
      uint32_t ta = top >> 24, ba = below >> 24;
      // The body covers the rim by its alpha: 128 over a solid rim gives 128 + 255 * 127 / 255 =
      // 255, leaving no see-through seam between them.
      uint32_t a = ta + ba * (255 - ta) / 255;
      uint32_t out = 0;
      // Each channel is weighted by coverage and divided by the total, hence the check for zero.
      // White at alpha 128 over solid black gives 255 * 128 * 255 / (255 * 255) = 128.
      if (a != 0) {
        for (int shift = 0; shift <= 16; shift += 8) {
          uint32_t c =
              (((top >> shift) & 0xFF) * ta * 255 + ((below >> shift) & 0xFF) * ba * (255 - ta)) /
              (255 * a);
          out |= std::min<uint32_t>(c, 255) << shift;
        }
      }
      pixels[static_cast<size_t>(y) * w + x] = out | (a << 24);
    }
  }
  SDL_UnlockSurface(body);
  SDL_FreeSurface(body);
  if (rim != nullptr) {
    SDL_UnlockSurface(rim);
    SDL_FreeSurface(rim);
  }
  // Coverage is kept even for black text, which a colour-keyed picture would lose.
  line->picture = compositor::MakePicture(w, h, pixels.data(), true);
  line->offset = offset;
  ++text.rendered;
  return true;
}

// Returns the cached line, rendering it on a miss, or null when nothing can be drawn. The pointer
// is good only until the cache next changes, so the caller draws at once.
const CachedLine* Lookup(const char* sjis, uint32_t color, uint32_t edge) {
  std::string key(sjis);
  char tail[32];
  // Style and colours are part of the key, so changing them needs no clearing. Face and weight are
  // not; their setters empty the cache instead.
  std::snprintf(tail, sizeof tail, "|%06x|%06x|%d", color, edge, text.style.style);
  key += tail;
  auto found = text.index.find(key);
  if (found != text.index.end()) {
    // Splicing moves the node to the front without copying it, and the iterators in index stay
    // valid.
    text.lines.splice(text.lines.begin(), text.lines, found->second);
    return &*found->second;
  }
  std::string utf8 = ToUtf8(sjis);
  if (utf8.empty()) return nullptr;
  CachedLine line;
  line.key = key;
  if (!RenderLine(utf8, color, edge, &line)) return nullptr;
  text.lines.push_front(std::move(line));
  text.index[key] = text.lines.begin();
  if (text.lines.size() > kCachedLines) {
    // The index entry goes first, while the node holding its key still exists.
    text.index.erase(text.lines.back().key);
    text.lines.pop_back();
  }
  return &text.lines.front();
}

void LogText(int x, int y, const char* sjis, ColorValue color) {
  if (!kit::DrawLogOn()) return;
  headless::DrawCall call = kit::StateCall("DrawTextLine");
  call.x1 = x;
  call.y1 = y;
  call.color = color;
  call.text = sjis;
  kit::LogDraw(std::move(call));
}

}  // namespace

namespace kit {

bool StartText() {
  text.ready = TTF_WasInit() > 0 || TTF_Init() == 0;
  return text.ready;
}

// The fonts must be closed before TTF_Quit shuts their library down.
void StopText() {
  CloseFont();
  if (text.ready) TTF_Quit();
  text.ready = false;
  if (fontconfigUsed) FcFini();  // the kit is the only user of fontconfig; this frees its caches
  fontconfigUsed = false;
}

uint64_t TextLinesRendered() { return text.rendered; }

void ForgetTextLines() { ClearCache(); }

}  // namespace kit

int DrawTextLine(int x, int y, const char* sjisText, ColorValue color, ColorValue edgeColor) {
  if (sjisText == nullptr) return -1;
  // Logged before the checks below, so empty lines and lines without a font appear in the log too.
  LogText(x, y, sjisText, color);
  if (sjisText[0] == '\0' || !OpenFont()) return 0;
  const CachedLine* line = Lookup(sjisText, color & 0x00FFFFFFu, edgeColor & 0x00FFFFFFu);
  if (line == nullptr) return 0;
  // Shifting by the offset keeps the glyphs in place with or without an outline: for x = 100 and
  // offset 1 the picture starts at 99 and its body at 100.
  compositor::DrawPicture(line->picture, x - line->offset, y - line->offset, true);
  return 0;
}

int DrawTextFormatted(int x, int y, ColorValue color, const char* format, ...) {
  if (format == nullptr) return -1;
  char line[1024];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 1023 bytes and always ends in a zero.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return DrawTextLine(x, y, line, color, 0);
}

int SetTextFace(const char* face, int) {
  std::string wanted = face != nullptr ? face : "";
  // Asking for the same face again while no font is open allows a new search after a failed one.
  if (wanted != text.style.face || text.font == nullptr) {
    text.style.face = wanted;
    CloseFont();
  }
  return 0;
}

int SetTextWeight(int weight) {
  // The weight is not in the cache key, so lines in the old weight would otherwise be reused.
  if (weight != text.style.weight) ClearCache();
  text.style.weight = weight;
  ApplyWeight();
  return 0;
}

// Takes effect on the next draw without reopening anything, as the outline font is open whatever
// the style.
int SetTextStyle(int style) {
  text.style.style = style;
  return 0;
}

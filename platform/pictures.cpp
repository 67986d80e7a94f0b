// Pictures: loading by content with the "_a" transparency companion, cutting cell sheets, drawing
// by handle.
#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/compositor.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

struct ImageEntry {
  compositor::Picture picture;
  std::string file;
  int cell = -1;
};

// Every picture lives until the next DeleteAllImages, so the pictures in use are those of the
// handles from `first` on, in load order. The numbers go on counting from one set of pictures to
// the next and are not given twice, so a handle kept past DeleteAllImages draws nothing, never
// another picture; the slots themselves serve every set.
struct ImageTable {
  std::vector<ImageEntry> entries;  // the picture of handle first + i
  int first = 0;
};

ImageTable& Images() {
  static ImageTable table;
  return table;
}

const ImageEntry* Find(ImageHandle handle) {
  const ImageTable& table = Images();
  if (handle < table.first || handle - table.first >= static_cast<int>(table.entries.size()))
    return nullptr;
  return &table.entries[handle - table.first];
}

// The file's format is taken from its content; TGA, which has no signature, is tried last.
SDL_Surface* DecodeArgb(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* decoded = IMG_Load_RW(rw, 0);
  if (decoded == nullptr) {
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    decoded = IMG_LoadTyped_RW(rw, 0, "TGA");
  }
  SDL_RWclose(rw);
  if (decoded == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return argb;
}

// "dir/name.ext" -> "dir/name_a.ext"
std::string CompanionPath(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "_a";
  return path.substr(0, dot) + "_a" + path.substr(dot);
}

bool LoadPicture(const std::string& path, compositor::Picture* picture) {
  SDL_Surface* surface = DecodeArgb(path);
  if (surface == nullptr) return false;
  int w = surface->w, h = surface->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy(row, row + w, &pixels[static_cast<size_t>(y) * w]);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);

  // A picture whose alpha is 255 everywhere is treated as one without alpha: black is its
  // transparent colour.
  bool hasAlpha = false;
  for (uint32_t px : pixels) hasAlpha |= (px >> 24) != 255;

  // The companion's brightness is the picture's opacity.
  if (SDL_Surface* mask = DecodeArgb(CompanionPath(path))) {
    if (mask->w == w && mask->h == h) {
      SDL_LockSurface(mask);
      for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch);
        for (int x = 0; x < w; ++x) {
          uint32_t m = row[x];
          uint32_t alpha = (((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF)) / 3;
          uint32_t& px = pixels[static_cast<size_t>(y) * w + x];
          px = (px & 0x00FFFFFFu) | (alpha << 24);
        }
      }
      SDL_UnlockSurface(mask);
      hasAlpha = true;
    }
    SDL_FreeSurface(mask);
  }
  *picture = compositor::MakePicture(w, h, pixels.data(), hasAlpha);
  return true;
}

ImageHandle Add(compositor::Picture picture, const std::string& file, int cell) {
  ImageTable& table = Images();
  table.entries.push_back(ImageEntry{std::move(picture), file, cell});
  return table.first + static_cast<ImageHandle>(table.entries.size() - 1);
}

void LogImage(const char* op, ImageHandle handle, int x1, int y1, int x2, int y2, int transparent) {
  if (!kit::DrawLogOn()) return;
  headless::DrawCall call = kit::StateCall(op);
  call.handle = handle;
  if (const ImageEntry* entry = Find(handle)) {
    call.file = entry->file;
    call.cell = entry->cell;
  }
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.flag = transparent;
  kit::LogDraw(std::move(call));
}

}  // namespace

namespace kit {

void DescribeImage(int handle, std::string* file, int* cell) {
  const ImageEntry* entry = Find(handle);
  *file = entry != nullptr ? entry->file : "";
  *cell = entry != nullptr ? entry->cell : -1;
}

void ReleaseAllImages() {
  ImageTable& table = Images();
  // Counting on from the last handle given; far from the top of an int it starts again at 0,
  // where only handles as old as a billion pictures could meet a new one.
  const int64_t next =
      static_cast<int64_t>(table.first) + static_cast<int64_t>(table.entries.size());
  table.first = next > INT_MAX / 2 ? 0 : static_cast<int>(next);
  table.entries.clear();
  // The stretched copies and the rendered text lines kept for reuse go with the scene too: each
  // game adds a score line of its own, and a long session would otherwise hold hundreds.
  compositor::ForgetScaledPictures();
  kit::ForgetTextLines();
#ifdef __GLIBC__
  // A scene's pictures and copies are most of the heap; handing their pages back as the scene
  // goes keeps a long session's memory at what the next scene uses.
  malloc_trim(0);
#endif
}

size_t PictureSlots() { return Images().entries.capacity(); }

}  // namespace kit

ImageHandle LoadImageFile(const char* path) {
  if (path == nullptr) return -1;
  compositor::Picture picture;
  if (!LoadPicture(path, &picture)) return -1;
  return Add(std::move(picture), path, -1);
}

int LoadImageCells(const char* path, int total, int perRow, int rows, int width, int height,
                   ImageHandle* handles) {
  if (handles == nullptr) return -1;
  for (int i = 0; i < total; ++i) handles[i] = -1;
  if (path == nullptr || total <= 0 || perRow <= 0 || rows <= 0 || width <= 0 || height <= 0 ||
      total > perRow * rows)
    return -1;
  compositor::Picture sheet;
  if (!LoadPicture(path, &sheet)) return -1;
  if (perRow * width > sheet.width || ((total + perRow - 1) / perRow) * height > sheet.height)
    return -1;
  for (int i = 0; i < total; ++i) {
    handles[i] = Add(
        compositor::CutPicture(sheet, (i % perRow) * width, (i / perRow) * height, width, height),
        path, i);
  }
  return 0;
}

int QueryImageSize(ImageHandle handle, int* width, int* height) {
  const ImageEntry* entry = Find(handle);
  if (entry == nullptr) return -1;
  if (width != nullptr) *width = entry->picture.width;
  if (height != nullptr) *height = entry->picture.height;
  return 0;
}

int DrawImage(int x, int y, ImageHandle handle, int transparent) {
  LogImage("DrawImage", handle, x, y, 0, 0, transparent);
  const ImageEntry* entry = Find(handle);
  if (entry == nullptr) return -1;
  compositor::DrawPicture(entry->picture, x, y, transparent != 0);
  return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, ImageHandle handle, int transparent) {
  LogImage("DrawImageStretched", handle, x1, y1, x2, y2, transparent);
  const ImageEntry* entry = Find(handle);
  if (entry == nullptr) return -1;
  compositor::DrawPictureStretched(entry->picture, x1, y1, x2, y2, transparent != 0);
  return 0;
}

int DeleteAllImages(int) {
  kit::ReleaseAllImages();
  return 0;
}

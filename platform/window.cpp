// Window and system: start and end of the kit, the scaled window, the message pump, pacing, clocks.
#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <vector>

#include "platform/compositor.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/pacing.h"
#include "platform/resources.h"

namespace {

// Keeps one process-wide screen and one settings record, and carries finished frames to an SDL
// window. InitializeKit opens the window unless the run is headless, then starts text, audio and
// input; ShutdownKit takes it all down again. ShowFrame uploads the pixels and leaves the present
// to the pacer, which works through the callbacks of ScreenIo. PumpEvents feeds SDL events to
// HandleEvent, whose active and closed flags decide whether the game runs on, waits or ends.
struct IconResource {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// The map is built on the first call, so icons can be registered even during static
// initialization.
std::map<int, IconResource>& IconResources() {
  static std::map<int, IconResource> icons;
  return icons;
}

// Owns its SDL handles by convention only: assigning a fresh Screen destroys nothing, so
// CloseWindow must free them first.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool active = true;
  bool closed = false;
  pacing::Pacer pacer;
};

Screen screen;
kit::Settings settings;
bool started = false;

// The caption arrives in Shift-JIS; the window shows UTF-8.
std::string CaptionUtf8(const std::string& sjis) {
  // The + 1 converts the terminating zero too. A failed conversion falls back to the raw bytes,
  // and the result must go back through SDL_free.
  char* utf8 = SDL_iconv_string("UTF-8", "CP932", sjis.c_str(), sjis.size() + 1);
  if (utf8 == nullptr) return sjis;
  std::string result(utf8);
  SDL_free(utf8);
  return result;
}

// Does nothing until both the window and the chosen picture exist, so it is called from OpenWindow
// as well as from the setter.
void ApplyIcon() {
  auto found = IconResources().find(settings.iconResource);
  if (found == IconResources().end() || screen.window == nullptr) return;
  IconResource& icon = found->second;
  // The surface borrows the pixels of icon.rgba, at 4 bytes each, so freeing it leaves the
  // registered picture intact.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(screen.window, surface);
  SDL_FreeSurface(surface);
}

void ApplyCursor() {
  if (started && !kit::HeadlessOn())
    SDL_ShowCursor(settings.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

bool DisplayClaimsSixtyHertz() {
  int display = SDL_GetWindowDisplayIndex(screen.window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return pacing::ClaimsSixtyHertz(mode.refresh_rate);
}

// The pacing's clock and sleep are the kernel's monotonic clock, whose absolute sleep wakes
// within a fraction of a millisecond of its time.
uint64_t MonotonicNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The seconds are widened before the multiplication; 2 s and 5 ns give 2000000005.
  return static_cast<uint64_t>(now.tv_sec) * pacing::kSecond + static_cast<uint64_t>(now.tv_nsec);
}

void SleepUntil(uint64_t time) {
  timespec until;
  until.tv_sec = static_cast<time_t>(time / pacing::kSecond);
  until.tv_nsec = static_cast<long>(time % pacing::kSecond);
  // The deadline is absolute, so resuming after a signal does not lengthen the wait. The error
  // comes back as the return value, not in errno.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

const pacing::FrameIo& ScreenIo() {
  // The lambdas look up the global screen at each call, so this one table still fits after the
  // window is reopened.
  static const pacing::FrameIo io{
      MonotonicNow,
      SleepUntil,
      [] { SDL_RenderPresent(screen.renderer); },
      [](bool on) { return SDL_RenderSetVSync(screen.renderer, on ? 1 : 0) == 0; },
  };
  return io;
}

void HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    screen.closed = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        screen.closed = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        screen.active = false;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        screen.active = true;
        break;
      case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // The new display may run at another rate, so the pacer's choice is made again.
        pacing::DisplayChanged(screen.pacer, DisplayClaimsSixtyHertz(), ScreenIo());
        break;
      default:
        break;
    }
  }
}

}  // namespace

void RegisterIconResource(int resourceId, const uint8_t* rgba, int width, int height) {
  IconResource& icon = IconResources()[resourceId];
  // Copies width * height * 4 bytes, so the caller keeps its buffer; registering an id again
  // replaces its picture.
  icon.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  icon.width = width;
  icon.height = height;
}

namespace kit {

Settings& CurrentSettings() { return settings; }

bool Started() { return started; }

// On failure the handles made so far stay in screen, and the caller must run CloseWindow.
bool OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  uint32_t flags = settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  screen = Screen{};
  screen.window =
      SDL_CreateWindow(CaptionUtf8(settings.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, compositor::kWidth, compositor::kHeight, flags);
  if (screen.window == nullptr) return false;
  ApplyIcon();
  bool vsync = DisplayClaimsSixtyHertz();
  // SDL reads this hint when a texture is created, so it must be set before SDL_CreateTexture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  screen.renderer = SDL_CreateRenderer(
      screen.window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (screen.renderer == nullptr) {
    screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
    vsync = false;
  }
  if (screen.renderer == nullptr) return false;
  SDL_RendererInfo info;
  // A renderer may be created without the vsync asked for; the pacer must be told what was really
  // granted.
  if (vsync && SDL_GetRendererInfo(screen.renderer, &info) == 0 &&
      (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0)
    vsync = false;
  pacing::StartPacing(screen.pacer, vsync);
  SDL_RenderSetLogicalSize(screen.renderer, compositor::kWidth, compositor::kHeight);
  screen.texture =
      SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                        compositor::kWidth, compositor::kHeight);
  return screen.texture != nullptr;
}

void CloseWindow() {
  // The texture goes first, because destroying the renderer frees its textures too.
  if (screen.texture != nullptr) SDL_DestroyTexture(screen.texture);
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen = Screen{};
}

void ShowFrame(const uint32_t* pixels) {
  if (screen.texture == nullptr) return;
  SDL_UpdateTexture(screen.texture, nullptr, pixels, compositor::kWidth * 4);
  SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
  // Also blackens the bars left around the picture when the window's shape differs from the
  // logical size.
  SDL_RenderClear(screen.renderer);
  SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
  pacing::PresentPaced(screen.pacer, ScreenIo());
}

bool PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // In the background the game waits here until its window is active again.
  if (!screen.active) {
    // Testing closed as well lets a window closed in the background end the wait.
    while (!screen.active && !screen.closed) {
      if (SDL_WaitEvent(&event)) HandleEvent(event);
    }
    pacing::RestartPacing(screen.pacer);
  }
  return !screen.closed;
}

}  // namespace kit

int InitializeKit() {
  if (started) return 0;
  if (kit::HeadlessOn()) {
    if (SDL_Init(0) != 0) return -1;
  } else {
    if (SDL_Init(SDL_INIT_TIMER) != 0) return -1;
    if (!kit::OpenWindow()) {
      // Clears up a half-opened window, so that a later InitializeKit starts afresh.
      kit::CloseWindow();
      SDL_Quit();
      return -1;
    }
  }
  // Must precede ApplyCursor, which does nothing until started is set.
  started = true;
  compositor::State() = compositor::DrawState{};
  compositor::Clear();
  kit::StartText();
  kit::StartAudio();
  kit::StartInput();
  ApplyCursor();
  return 0;
}

int ShutdownKit() {
  if (!started) return -1;
  // Images are released while the renderer and SDL are still up.
  kit::ReleaseAllImages();
  kit::StopInput();
  kit::StopAudio();
  kit::StopText();
  kit::CloseWindow();
  SDL_Quit();
  started = false;
  return 0;
}

int ProcessMessage() {
  if (kit::HeadlessOn()) {
    kit::HeadlessNextMessage();
    return kit::HeadlessCloseRequested() ? -1 : 0;
  }
  if (!started) return -1;
  return kit::PumpEvents() ? 0 : -1;
}

int ChangeWindowMode(int windowed) {
  // Read by OpenWindow, so a window already open keeps its mode.
  settings.windowed = windowed ? 1 : 0;
  return 0;
}

int SetScreenMode(int width, int height, int bits, int refreshRate) {
  // A refused mode leaves the settings untouched.
  if (width != compositor::kWidth || height != compositor::kHeight || (bits != 16 && bits != 32))
    return -1;
  settings.bits = bits;
  settings.refreshRate = refreshRate;
  return 0;
}

int SetWindowCaption(const char* sjisCaption) {
  settings.caption = sjisCaption != nullptr ? sjisCaption : "";
  if (screen.window != nullptr)
    SDL_SetWindowTitle(screen.window, CaptionUtf8(settings.caption).c_str());
  return 0;
}

int SetWindowIconResource(int resourceId) {
  settings.iconResource = resourceId;
  ApplyIcon();
  return 0;
}

int SetCursorVisible(int visible) {
  settings.cursorVisible = visible ? 1 : 0;
  ApplyCursor();
  return 0;
}

int EnableLogFile(int enabled) {
  settings.logFile = enabled ? 1 : 0;  // the game keeps no log: the setting is only recorded
  return 0;
}

uint32_t GetTickCount() {
  if (kit::HeadlessOn()) return kit::HeadlessTickCount();
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Wraps after 2^32 ms, about 49.7 days. Unsigned differences survive this: 5 - 4294967290 gives
  // 11.
  return static_cast<uint32_t>(ms);
}

int64_t GetCalendarTime() {
  if (kit::HeadlessOn()) return kit::HeadlessCalendarTime();
  // Wall-clock time can jump when the system clock is set, unlike GetTickCount's steady clock.
  return static_cast<int64_t>(std::time(nullptr));
}

// The headless backend: virtual clocks, scripted input, the presented picture and the call logs.
#include "platform/headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/compositor.h"
#include "platform/kit_internal.h"

namespace {

// Keeps the headless backend's settings, input, counters, hooks and logs in one state object
// reached through H(), beside a buffer for the presented picture. A test or tool sets input and
// reads results through the headless functions, while the platform takes that input and reports
// messages, frames, sounds and drawings through the kit functions. Both clocks are computed from
// the number of presents, so time moves only when a frame is presented. Hooks run inside the call
// that reports the event, before it returns.
struct HeadlessState {
  bool enabled = false;
  int64_t startTime = 0;
  uint64_t presents = 0;
  uint64_t messages = 0;
  bool closeRequested = false;
  uint8_t keys[256] = {};
  int pad = 0;
  std::function<void(uint64_t)> messageHook;
  std::function<void()> presentHook;
  std::function<void(const headless::AudioEvent&)> audioHook;
  std::vector<headless::AudioEvent> audioLog;
  bool keepAudioLog = true;
  bool drawLogOn = false;
  std::vector<headless::DrawCall> drawLog;
};

// Built on first use, so it is ready even if called while other static objects are being
// initialised.
HeadlessState& H() {
  static HeadlessState state;
  return state;
}

uint32_t presented[compositor::kWidth * compositor::kHeight];

}  // namespace

namespace headless {

// Restarts the counters and the close request; keys, pad word, hooks and logs stay as they were.
void Enable(int64_t startTime) {
  H().enabled = true;
  H().startTime = startTime;
  H().presents = 0;
  H().messages = 0;
  H().closeRequested = false;
}

bool Enabled() { return H().enabled; }

void SetKeyboard(const uint8_t keys[256]) {
  for (int i = 0; i < 256; ++i) H().keys[i] = keys[i] ? 1 : 0;
}

void SetKey(int scanCode, bool down) {
  if (scanCode >= 0 && scanCode < 256) H().keys[scanCode] = down ? 1 : 0;
}

void SetPad(int padWord) { H().pad = padWord; }
void RequestClose() { H().closeRequested = true; }
void OnProcessMessage(std::function<void(uint64_t frame)> hook) {
  H().messageHook = std::move(hook);
}
void OnPresent(std::function<void()> hook) { H().presentHook = std::move(hook); }

const uint32_t* PresentedPixels() { return presented; }
const uint32_t* BackBufferPixels() { return compositor::BackBuffer(); }

bool SavePresentedPng(const std::string& path) {
  // The surface borrows the presented array instead of copying it, so freeing the surface leaves
  // the pixels alone. RGB888 in SDL is 32 bits with an unused top byte, which matches 0x00RRGGBB.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(presented, compositor::kWidth, compositor::kHeight, 32,
                                         compositor::kWidth * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

uint64_t PresentCount() { return H().presents; }

void OnAudio(std::function<void(const AudioEvent&)> hook) { H().audioHook = std::move(hook); }
const std::vector<AudioEvent>& AudioLog() { return H().audioLog; }
void ClearAudioLog() { H().audioLog.clear(); }
void KeepAudioLog(bool keep) {
  H().keepAudioLog = keep;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  if (!keep) std::vector<AudioEvent>().swap(H().audioLog);
}

void EnableDrawLog(bool on) { H().drawLogOn = on; }
const std::vector<DrawCall>& DrawLog() { return H().drawLog; }
void ClearDrawLog() { H().drawLog.clear(); }

}  // namespace headless

namespace kit {

bool HeadlessOn() { return H().enabled; }
// Whole seconds only: 59 presents still add 0, the 60th adds 1.
int64_t HeadlessCalendarTime() { return H().startTime + static_cast<int64_t>(H().presents / 60); }
// Derived from the total instead of adding a rounded step, so no error builds up: presents 1, 2
// and 3 give 16, 33 and 50 ms.
uint32_t HeadlessTickCount() { return static_cast<uint32_t>(H().presents * 1000 / 60); }

uint64_t HeadlessNextMessage() {
  uint64_t count = ++H().messages;
  if (H().messageHook) H().messageHook(count);
  return count;
}

bool HeadlessCloseRequested() { return H().closeRequested; }

void HeadlessPresent(const uint32_t* shown) {
  // Copies a full frame, so the source must hold kWidth * kHeight pixels. Copy and count come
  // before the hook, which can then read this frame's picture and number.
  std::memcpy(presented, shown, sizeof presented);
  ++H().presents;
  if (H().presentHook) H().presentHook();
}

const uint8_t* HeadlessKeyboard() { return H().keys; }
int HeadlessPad() { return H().pad; }

void HeadlessAudio(const headless::AudioEvent& event) {
  // Logged before the hook runs, so the hook finds this event last in the log; with the log off
  // the hook is still called.
  if (H().keepAudioLog) H().audioLog.push_back(event);
  if (H().audioHook) H().audioHook(event);
}

bool DrawLogOn() { return H().drawLogOn; }
// Appends without a check of its own; callers test DrawLogOn first, as LogShape does.
void LogDraw(headless::DrawCall call) { H().drawLog.push_back(std::move(call)); }

}  // namespace kit

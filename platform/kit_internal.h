// What the platform's areas share: the recorded settings, the backend in use, each area's start and
// stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless.h"
#include "platform/kit.h"

namespace kit {

struct Settings {
  int windowed = 0;
  int bits = 16;  // 16 until SetScreenMode asks for 32
  int refreshRate = 60;
  std::string caption;  // Shift-JIS
  int iconResource = -1;
  int cursorVisible = 1;
  int logFile = 1;
};
Settings& CurrentSettings();
bool Started();

// Headless backend (headless.cpp).
bool HeadlessOn();
int64_t HeadlessCalendarTime();
uint32_t HeadlessTickCount();
uint64_t HeadlessNextMessage();  // counts a ProcessMessage call, runs the hook
bool HeadlessCloseRequested();
void HeadlessPresent(
    const uint32_t* shown);  // stores the presented picture, steps the clocks, runs the hook
const uint8_t* HeadlessKeyboard();
int HeadlessPad();
void HeadlessAudio(const headless::AudioEvent& event);
bool DrawLogOn();
void LogDraw(headless::DrawCall call);
headless::DrawCall StateCall(const char* op);  // a log entry with the drawing state in force

// Window and screen (window.cpp).
bool OpenWindow();
void CloseWindow();
void ShowFrame(const uint32_t* pixels);  // hands the finished frame to the screen and paces it
bool PumpEvents();                       // false once the window was closed

// Pictures (pictures.cpp): the file and cell a handle came from, for the draw log.
void DescribeImage(int handle, std::string* file, int* cell);
void ReleaseAllImages();
size_t PictureSlots();  // the pictures' slots, in use or free

// Text (text.cpp).
bool StartText();
void StopText();
uint64_t TextLinesRendered();  // lines rasterised so far, cached ones not counted
void ForgetTextLines();        // drops the rendered lines kept for reuse

// Sound and music (sound.cpp).
void StartAudio();
void StopAudio();
size_t SoundSlots();  // the sounds' slots, in use or free
// What the mixer is doing right now, as it mixes: the channels playing (all, or a sound's), the
// music's volume (0 to 128) and whether it plays.
int ChannelsPlaying();
int ChannelsPlaying(SoundHandle handle);
int MusicMixerVolume();
bool MusicPlaying();

// Input (input.cpp).
void StartInput();
void StopInput();
int DirectInputCode(int sdlScancode);  // 0 for a key without a code
// A stick must lean past about a third of its travel to count as a direction.
constexpr int kStickDeadZone = 11000;
constexpr int kPadButtons = 28;  // bits 4 to 31 of the word
struct PadSnapshot {
  bool dpadDown = false, dpadLeft = false, dpadRight = false, dpadUp = false;
  int stickX = 0, stickY = 0;  // -32768..32767, down and right positive
  bool buttons[kPadButtons] = {};
  int buttonCount = 0;
};
int PadWord(
    const PadSnapshot& pad);  // the pad word: 1 down, 2 left, 4 right, 8 up, buttons from 16

}  // namespace kit

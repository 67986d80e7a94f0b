// The headless backend: the same compositor and loaders with no window and no audio device,
// driven frame by frame by a test or a tool. Chosen once, before InitializeKit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Call before InitializeKit: no window, no audio device, virtual clocks.
// startTime is the calendar time (seconds) at start; every PresentFrame advances the
// virtual clocks by exactly 1/60 s (tick count frame * 1000 / 60).
void Enable(int64_t startTime = 1000000000);
bool Enabled();

// Input for the following polls.
void SetKeyboard(const uint8_t keys[256]);  // by DirectInput scan code, 1 = down
void SetKey(int scanCode, bool down);
void SetPad(int padWord);  // pad 1 word as ReadPadState(1) reports it
void RequestClose();       // the next ProcessMessage reports a closed window

// Called at the start of every ProcessMessage (before it answers), with the count of
// ProcessMessage calls so far, this one included (1 for the first).
void OnProcessMessage(std::function<void(uint64_t frame)> hook);
// Called inside every PresentFrame, with the presented back buffer.
void OnPresent(std::function<void()> hook);

// The back buffer as last presented: 640 x 480, 0x00RRGGBB per pixel, row by row.
const uint32_t* PresentedPixels();
// The back buffer as drawn so far in the current frame.
const uint32_t* BackBufferPixels();
bool SavePresentedPng(const std::string& path);
uint64_t PresentCount();

// Sound and music calls, in order.
struct AudioEvent {
  std::string op;    // "StartSound", "HaltSound", "ReleaseSound", "StartMusicFile",
                     // "SetMusicVolume", "HaltMusic"
  std::string file;  // the sound's or music's file, "" when none
  int handle = -1;
  int arg1 = 0;  // StartSound: type; StartMusicFile: type; SetMusicVolume: volume
  int arg2 = 0;  // StartSound: restart
};
void OnAudio(std::function<void(const AudioEvent&)> hook);  // called as each happens
// The calls so far, kept until KeepAudioLog(false): a long run that takes them through OnAudio
// keeps none, so its memory does not grow with every sound.
const std::vector<AudioEvent>& AudioLog();
void ClearAudioLog();
void KeepAudioLog(bool keep);

// Drawing calls, logged only while enabled.
struct DrawCall {
  std::string op;  // "DrawImage", "DrawImageStretched", "DrawRectangle", "DrawCircleShape",
                   // "DrawFilledCircle", "DrawEllipse", "DrawTextLine", "ClearDrawTarget",
                   // "SetClipRect"
  int handle = -1;
  std::string file;                    // the picture's file, "" when none
  int cell = -1;                       // the cell index within its sheet, -1 for a single picture
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // DrawImage: x, y; stretched and rectangle: corners;
                                       // circles: x, y, r (x2), 0; ellipse: x, y, rx, ry
  int flag = 0;                        // transparent or fill
  int blendMode = 0, blendParam = 0;
  int scaleR = 255, scaleG = 255, scaleB = 255;
  uint32_t color = 0;
  std::string text;  // DrawTextLine / DrawTextFormatted: the Shift-JIS bytes (DrawTextFormatted
                     // is logged as "DrawTextLine" with the formatted line)
};
void EnableDrawLog(bool on);
const std::vector<DrawCall>& DrawLog();
void ClearDrawLog();

}  // namespace headless

// The game library: window, frame and drawing, pictures, text, sound and music, input.
// Game code calls only these operations; SDL stays behind them.
#pragma once

#include <cstdint>

using ImageHandle = int;  // -1 when a load failed; drawing -1 does nothing
using SoundHandle = int;  // -1 when a load failed; playing -1 does nothing
using ColorValue = uint32_t;

// Window and system. Before InitializeKit the setters only record.
int InitializeKit();  // 0 started, -1 failed
int ShutdownKit();
int ProcessMessage();                // non-zero once the window was closed
int ChangeWindowMode(int windowed);  // 1: run in a window
int SetScreenMode(int width, int height, int bits, int refreshRate);
int SetWindowCaption(const char* sjisCaption);
int SetWindowIconResource(int resourceId);
int SetCursorVisible(int visible);
int EnableLogFile(int enabled);
uint32_t GetTickCount();    // milliseconds, wraps at 2^32
int64_t GetCalendarTime();  // whole seconds, as time(nullptr)

// Frame and drawing. A frame has 16.7 ms (60 Hz) for the scene's work and its drawing
// together; the compositor's heaviest play frame (bench/compositor_bench) takes about 0.4 ms
// of it, well inside, so drawing needs no more speed work.
int PresentFrame();  // shows the back buffer, paced at 60 Hz
int ClearDrawTarget();
int SelectDrawTarget(int target);                 // -2: the back buffer
int SetClipRect(int x1, int y1, int x2, int y2);  // right and bottom edges excluded
// The modes of SelectBlendMode, per colour channel. A picture pixel has colour c and coverage
// a (0 where it is transparent: its alpha, or black in a picture without alpha; 255 throughout
// for a draw without transparency) and is taken premultiplied, cp = c * a / 255; a shape is a
// picture of coverage 255. s is the channel's colour scale (SetColorScale), p the parameter
// (taken within 0..255), d the target; every "/ 255" rounds to the nearest.
//   kBlendNone      d = cp * s / 255 + d * (255 - a) / 255                       (p unused)
//   kBlendAlpha     d = cp * (s * p / 255) / 255 + d * (255 - a * p / 255) / 255
//   kBlendAdd       d = min(255, d + cp * (s * p / 255) / 255)
//   kBlendSubtract  d = max(0, d - cp * (s * p / 255) / 255)
//   kBlendMultiply  t = cp * s / 255;  d = d * (255 - a + t + (a - t) * p / 255) / 255
// Multiply takes the target times the colour lifted toward white by p: p 0 is the full
// multiply, p 255 leaves the target as it was. Alpha, add and subtract draw nothing at p 0.
constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
constexpr int kBlendSubtract = 3;
constexpr int kBlendMultiply = 4;
int SelectBlendMode(int mode, int parameter);  // a kBlend mode; -1 for any other
int SetColorScale(int r, int g, int b);
int SetScaleFilter(int mode);  // 1: bilinear
ColorValue MakeColorValue(int r, int g, int b);
int DrawRectangle(int x1, int y1, int x2, int y2, ColorValue color, int fill);
int DrawCircleShape(int x, int y, int r, ColorValue color, int fill);
int DrawFilledCircle(int x, int y, int r, ColorValue color);
int DrawEllipse(int x, int y, int rx, int ry, ColorValue color, int fill);

// Pictures
ImageHandle LoadImageFile(const char* path);
int LoadImageCells(const char* path, int total, int perRow, int rows, int width, int height,
                   ImageHandle* handles);  // 0 ok, -1 failed (handles all -1)
int QueryImageSize(ImageHandle handle, int* width, int* height);
int DrawImage(int x, int y, ImageHandle handle, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, ImageHandle handle, int transparent);
int DeleteAllImages(int unused);

// Text: Shift-JIS, the default 16-pixel font
int DrawTextLine(int x, int y, const char* sjisText, ColorValue color, ColorValue edgeColor = 0);
int DrawTextFormatted(int x, int y, ColorValue color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int SetTextFace(const char* face, int charset);
int SetTextWeight(int weight);
int SetTextStyle(int style);

// Sound and music
SoundHandle LoadSoundFile(const char* path, int voices, int unused);
int StartSound(SoundHandle handle, int type, int restart);  // type 1 once, 3 loop
int HaltSound(SoundHandle handle);
int SetSoundVolume(int volume, SoundHandle handle);  // 0..255
int ReleaseSound(SoundHandle handle, int unused);
int StartMusicFile(const char* path, int type);  // 3 loop, 1 once
int SetMusicVolume(int volume);                  // 0..255
int HaltMusic();

// Input
int IsKeyDown(int scanCode);  // DirectInput scan code
int ReadKeyboardSnapshot(uint8_t keys[256]);
int ReadPadState(int which);  // 1 pad 1; 0x1001 pad 1 with the keyboard merged

// Input mapping: SDL's key numbering to the DirectInput scan codes, and a pad's state to the pad
// word.
#include <gtest/gtest.h>

#include "platform/kit_internal.h"

namespace {

// Checks two translations by table: a key number to a scan code, and a pad snapshot to a word of
// bits. Neither test starts the kit, so both functions have to work from their arguments alone.
// EXPECT lets the remaining rows run after a mismatch, and the label names the row that failed.
TEST(ScanCodes, KeysMapToTheirDirectInputCodes) {
  // SDL scancodes are the USB keyboard usage numbers.
  struct Case {
    int sdl, code;
    const char* key;
  };
  // Several pairs differ only by 0x80 and must stay apart: keypad 2 is 0x50 and Down is 208, which
  // is 0x50 + 0x80; Enter and keypad Enter, 0x1C and 0x9C, follow the same pattern.
  const Case cases[] = {
      {41, 1, "Esc"},
      {29, 44, "Z"},
      {27, 45, "X"},
      {6, 46, "C"},
      {4, 30, "A"},
      {22, 31, "S"},
      {7, 32, "D"},
      {20, 16, "Q"},
      {26, 17, "W"},
      {44, 57, "Space"},
      {82, 200, "Up"},
      {81, 208, "Down"},
      {80, 203, "Left"},
      {79, 205, "Right"},
      {90, 0x50, "keypad 2"},
      {92, 0x4B, "keypad 4"},
      {94, 0x4D, "keypad 6"},
      {96, 0x48, "keypad 8"},
      {88, 0x9C, "keypad Enter"},
      {40, 0x1C, "Enter"},
      {30, 2, "1"},
      {39, 11, "0"},
      {58, 0x3B, "F1"},
      {224, 0x1D, "left Ctrl"},
      {228, 0x9D, "right Ctrl"},
      {230, 0xB8, "right Alt"},
      {76, 0xD3, "Delete"},
      {137, 0x7D, "Yen"},
      {0, 0, "no key"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::DirectInputCode(c.sdl), c.code) << c.key;
}

TEST(PadWord, DirectionsAndButtons) {
  struct Case {
    kit::PadSnapshot pad;
    int word;
    const char* what;
  };
  // Starts from a pad at rest with 12 buttons and applies one change; the count matters because a
  // pressed button beyond it must be ignored, as the last row checks.
  auto with = [](auto change) {
    kit::PadSnapshot p;
    p.buttonCount = 12;
    change(p);
    return p;
  };
  const Case cases[] = {
      {with([](auto&) {}), 0, "at rest"},
      {with([](auto& p) { p.dpadDown = true; }), 1, "d-pad down"},
      {with([](auto& p) { p.dpadLeft = p.dpadUp = true; }), 2 | 8, "d-pad up-left"},
      {with([](auto& p) { p.stickX = 20000; }), 4, "stick right"},
      {with([](auto& p) { p.stickY = -32768; }), 8, "stick up"},
      {with([](auto& p) {
         // A stick exactly at the dead zone's edge still counts as at rest.
         p.stickX = -kit::kStickDeadZone;
         p.stickY = 9000;
       }),
       0, "inside the dead zone"},
      {with([](auto& p) { p.buttons[0] = true; }), 16, "first button"},
      {with([](auto& p) { p.buttons[1] = p.buttons[3] = true; }), 32 | 128, "second and fourth"},
      {with([](auto& p) { p.buttons[11] = true; }), 16 << 11, "twelfth"},
      {with([](auto& p) { p.buttons[20] = true; }), 0, "beyond the pad's own buttons"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::PadWord(c.pad), c.word) << c.what;
}

}  // namespace

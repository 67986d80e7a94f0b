// Input: the keyboard by DirectInput scan code and pad 1 as a direction and button word.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

// SDL's scancodes to the DirectInput numbering (the PC set-1 scan code, 128 more for the extended
// keys).
struct ScanPair {
  SDL_Scancode sdl;
  // No entry uses 0, which leaves DirectInputCode free to return 0 for a key without a code.
  uint8_t code;
};

// An extended key has its base code plus 0x80: Enter is 0x1C and keypad Enter 0x9C. Two SDL keys
// share 0x2B, so that code reads as down when either is held.
constexpr ScanPair kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Keyboard keys merged into the pad word by ReadPadState(0x1001).
struct MergedKey {
  uint8_t code;
  // The value to merge into the word, not a bit number.
  int bit;
};
// Several keys may feed one bit: the down arrow (0xD0) and keypad 2 (0x50) both give 1. The values
// 16 to 8192 are the pad's button indices 0 to 9, since 16 << 9 is 8192, so a key here acts as the
// pad button of the same index.
constexpr MergedKey kMergedKeys[] = {
    {0xD0, 1},   {0x50, 1},   {0xCB, 2},    {0x4B, 2},    {0xCD, 4},    {0x4D, 4},
    {0xC8, 8},   {0x48, 8},   {0x2C, 16},   {0x2D, 32},   {0x2E, 64},   {0x1E, 128},
    {0x1F, 256}, {0x20, 512}, {0x10, 1024}, {0x11, 2048}, {0x01, 4096}, {0x39, 8192},
};

// A non-null joystick marks the pad as open in both cases. With a controller it is the
// controller's own joystick, borrowed and not to be closed separately.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // used alone when the device is no known game controller
};
Pad pad;
// Set only when SDL's pad subsystems started; OpenPad will not look for a device without it, and
// StopInput uses it to quit only what was started.
bool padReady = false;

// Closes one handle at most, because closing a controller also ends the joystick obtained from it.
// The reset afterwards keeps OpenPad from testing a dead pointer.
void ClosePad() {
  if (pad.controller != nullptr) {
    SDL_GameControllerClose(pad.controller);
  } else if (pad.joystick != nullptr) {
    SDL_JoystickClose(pad.joystick);
  }
  pad = Pad{};
}

// Runs on every real pad read, so a pad plugged in during play is picked up without a separate
// step. Only device 0 is considered.
bool OpenPad() {
  if (pad.joystick != nullptr) {
    if (SDL_JoystickGetAttached(pad.joystick)) return true;
    // An unplugged pad is dropped here, and the same call goes on to look for a replacement.
    ClosePad();
  }
  if (!padReady || SDL_NumJoysticks() <= 0) return false;
  if (SDL_IsGameController(0)) {
    pad.controller = SDL_GameControllerOpen(0);
    // If the controller could not be opened, the joystick stays null, the read reports no pad, and
    // the next read tries again.
    if (pad.controller != nullptr) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
  } else {
    pad.joystick = SDL_JoystickOpen(0);
  }
  return pad.joystick != nullptr;
}

// What a pad shows at one moment: buttons in the order they take the word's bits from 16 up.
kit::PadSnapshot Snapshot() {
  // Needs an open pad, so OpenPad must have succeeded just before. A known controller is read by
  // SDL's button names, any other device by its raw hat, axes and button numbers.
  kit::PadSnapshot snap;
  if (pad.controller != nullptr) {
    // Refreshes SDL's pad state now, so the values are current even if no events were pumped since
    // the last read.
    SDL_GameControllerUpdate();
    SDL_GameController* c = pad.controller;
    snap.dpadDown = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    snap.dpadLeft = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    snap.dpadRight = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    snap.dpadUp = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
    snap.stickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    snap.stickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    // Faces, shoulders, back, start, sticks, then the triggers as two more buttons.
    static constexpr SDL_GameControllerButton kOrder[] = {SDL_CONTROLLER_BUTTON_A,
                                                          SDL_CONTROLLER_BUTTON_B,
                                                          SDL_CONTROLLER_BUTTON_X,
                                                          SDL_CONTROLLER_BUTTON_Y,
                                                          SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                          SDL_CONTROLLER_BUTTON_BACK,
                                                          SDL_CONTROLLER_BUTTON_START,
                                                          SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                          SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                          SDL_CONTROLLER_BUTTON_GUIDE};
    // The position in kOrder decides the bit: A is index 0 and gives 16, start is index 7 and
    // gives 2048, guide is index 10 and gives 16384. Reordering the list changes which button the
    // game sees.
    for (SDL_GameControllerButton button : kOrder) {
      snap.buttons[snap.buttonCount++] = SDL_GameControllerGetButton(c, button) != 0;
    }
    // Triggers are axes, so a pull counts as pressed only past the stick's dead zone. The left
    // takes index 11 (32768) and the right index 12 (65536).
    snap.buttons[snap.buttonCount++] =
        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kit::kStickDeadZone;
    snap.buttons[snap.buttonCount++] =
        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kit::kStickDeadZone;
    return snap;
  }
  SDL_JoystickUpdate();
  SDL_Joystick* j = pad.joystick;
  // A device without a hat counts as centred. A diagonal sets two hat bits at once, which is why
  // each direction is tested with a mask and not by equality.
  uint8_t hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
  snap.dpadDown = (hat & SDL_HAT_DOWN) != 0;
  snap.dpadLeft = (hat & SDL_HAT_LEFT) != 0;
  snap.dpadRight = (hat & SDL_HAT_RIGHT) != 0;
  snap.dpadUp = (hat & SDL_HAT_UP) != 0;
  // Axes 0 and 1 are taken as the stick's X and Y; a missing axis reads as 0, at rest.
  snap.stickX = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
  snap.stickY = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
  // The cap keeps the loop within snap.buttons; a device's further buttons are ignored.
  int buttons = std::min(SDL_JoystickNumButtons(j), kit::kPadButtons);
  for (int i = 0; i < buttons; ++i)
    snap.buttons[snap.buttonCount++] = SDL_JoystickGetButton(j, i) != 0;
  return snap;
}

// OpenPad has to come first, since Snapshot uses the handle it leaves; without a pad the word is
// 0.
int ReadRealPad() { return OpenPad() ? kit::PadWord(Snapshot()) : 0; }

// Fills all 256 bytes on every path, with 1 for down and 0 for up, so callers may pass an
// uninitialised buffer.
void ReadKeys(uint8_t keys[256]) {
  if (kit::HeadlessOn()) {
    std::memcpy(keys, kit::HeadlessKeyboard(), 256);
    return;
  }
  // Cleared first because the loop below only ever sets bytes. Codes missing from the table, and
  // all keys before the kit has started, therefore read as up.
  std::memset(keys, 0, 256);
  if (!kit::Started()) return;
  int count = 0;
  const uint8_t* state = SDL_GetKeyboardState(&count);
  for (const ScanPair& pair : kScanCodes) {
    // The count check keeps the index within SDL's array. Nothing is written for a key that is up,
    // or the second key on 0x2B could erase the first.
    if (pair.sdl < count && state[pair.sdl]) keys[pair.code] = 1;
  }
}

}  // namespace

namespace kit {

void StartInput() {
  // Headless input comes from the script, so SDL's pad subsystems stay off and padReady stays
  // false.
  if (HeadlessOn()) return;
  // A failure here is not reported: pad reads simply give no buttons, and the keyboard works on.
  padReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
}

// The pad is closed while its subsystem is still running, then the subsystem is quit. A second
// call finds nothing open and does nothing.
void StopInput() {
  ClosePad();
  if (padReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  padReady = false;
}

// D-pad and stick are merged, so either can give a direction. With stickX 12000, dpadUp and button
// 1 held, the word is 4 + 8 + 32 = 44. A lean of exactly kStickDeadZone does not count yet.
int PadWord(const PadSnapshot& pad) {
  int word = 0;
  if (pad.dpadDown || pad.stickY > kStickDeadZone) word |= 1;
  if (pad.dpadLeft || pad.stickX < -kStickDeadZone) word |= 2;
  if (pad.dpadRight || pad.stickX > kStickDeadZone) word |= 4;
  if (pad.dpadUp || pad.stickY < -kStickDeadZone) word |= 8;
  // Button i takes bit i + 4, so index 27 lands on bit 31, the last one an int has; the limit also
  // guards the array if buttonCount is larger.
  for (int i = 0; i < pad.buttonCount && i < kPadButtons; ++i) {
    if (pad.buttons[i]) word |= 16 << i;
  }
  return word;
}

// Searches the table in order, which is enough as each SDL key is listed once; keypad Enter gives
// 0x9C.
int DirectInputCode(int sdlScancode) {
  for (const ScanPair& pair : kScanCodes) {
    if (pair.sdl == sdlScancode) return pair.code;
  }
  return 0;
}

}  // namespace kit

// Reads the whole keyboard for one key, so code that tests many keys does better with one
// ReadKeyboardSnapshot. A code outside 0 to 255 counts as up.
int IsKeyDown(int scanCode) {
  if (scanCode < 0 || scanCode > 255) return 0;
  uint8_t keys[256];
  ReadKeys(keys);
  return keys[scanCode];
}

// The caller's buffer must really hold 256 bytes; the size in the parameter is not enforced by the
// language.
int ReadKeyboardSnapshot(uint8_t keys[256]) {
  ReadKeys(keys);
  return 0;
}

int ReadPadState(int which) {
  if (which != 1 && which != 0x1001) return 0;
  // A headless word is used exactly as scripted, with no dead zone or button order applied. Before
  // the kit has started, a real pad is not touched and the word begins at 0.
  int word = kit::HeadlessOn() ? kit::HeadlessPad() : (kit::Started() ? ReadRealPad() : 0);
  if (which == 0x1001) {
    uint8_t keys[256];
    ReadKeys(keys);
    // Keys only add bits, so pad and keyboard work together: left on the pad (2) with Z held
    // (0x2C, 16) gives 18. In headless mode the scripted keys are merged the same way.
    for (const MergedKey& key : kMergedKeys) {
      if (keys[key.code]) word |= key.bit;
    }
  }
  return word;
}

// The key configuration. Choosing a button's row waits for one new pad bit (keyboard merged
// in); a bit another button has makes the two exchange masks. Back saves and reloads key.dat.
#include "screens/key_config_scene.h"

#include <cstring>

#include "screens/menu_backdrop.h"
#include "shell/digits.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"
#include "shell/saved_files.h"

namespace {

// Rows 0..7 are the logical buttons, and the row number is also the index of the button's mask in
// keyRecord; Reset and Back follow them and have no mask.
constexpr int32_t kRowCount = 10;
constexpr int32_t kResetRow = 8;
constexpr int32_t kBackRow = 9;

struct KeyRow {
  const char* label;
  int labelX, labelY;
  int anchorX, anchorY;  // rows 0..7 only
};
constexpr KeyRow kRows[kRowCount] = {
    {"data/graph/s_ue.dat", 419, 70, 550, 70},
    {"data/graph/s_sita.dat", 404, 110, 540, 110},
    {"data/graph/s_hidari.dat", 370, 150, 530, 150},
    {"data/graph/s_migi.dat", 378, 190, 520, 190},
    {"data/graph/s_jump.dat", 230, 230, 510, 230},
    {"data/graph/s_shot.dat", 220, 270, 500, 270},
    {"data/graph/s_speedup.dat", 250, 310, 490, 310},
    {"data/graph/s_pause2.dat", 310, 350, 480, 350},
    {"data/graph/s_reset.dat", 302, 390, 0, 0},
    {"data/graph/s_back.dat", 295, 430, 0, 0},
};

// "割り当てるボタンを入力して下さい"
constexpr char kCapturePrompt[] =
    "\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xe9\x83\x7b\x83\x5e\x83\x93\x82\xf0\x93\xfc\x97\xcd"
    "\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2";

}  // namespace

KeyConfigScene::KeyConfigScene() {
  shownNumber = 0;
  // The backdrop handle is global, but every scene's pictures go with its DeleteAllImages, so each
  // menu scene has to load the picture again before its first DrawMenuBackdrop.
  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  state = KeyConfigState::Normal;
  cursor = 0;
  white = MakeColorValue(255, 255, 255);
  heading = LoadImageFile("data/graph/s_keyconfig2.dat");
  for (int32_t row = 0; row < kRowCount; ++row) rowImages[row] = LoadImageFile(kRows[row].label);
  directionImages[0] = LoadImageFile("data/graph/s_up.dat");
  directionImages[1] = LoadImageFile("data/graph/s_down.dat");
  directionImages[2] = LoadImageFile("data/graph/s_left.dat");
  directionImages[3] = LoadImageFile("data/graph/s_right.dat");
  LoadImageCells("data/graph/n_24r.dat", 10, 10, 1, 26, 32, digits);
}

KeyConfigScene::~KeyConfigScene() { DeleteAllImages(0); }

void KeyConfigScene::DrawAssignment(int32_t mask, int32_t x, int32_t y) {
  // The low four bits run down, left, right, up while directionImages runs up, down, left, right,
  // so the mask's bit number is not the picture's index: mask 1 (bit 0) draws picture 1, mask 8
  // (bit 3) draws picture 0.
  switch (mask) {
    case 1:
      DrawImage(x - 38, y, directionImages[1], 1);
      return;
    case 2:
      DrawImage(x - 35, y, directionImages[2], 1);
      return;
    case 4:
      DrawImage(x - 39, y, directionImages[3], 1);
      return;
    case 8:
      DrawImage(x - 19, y, directionImages[0], 1);
      return;
    default:
      break;
  }
  // Pad buttons 1..10 (bits 16..8192) as two digits; anything else is left blank.
  for (int32_t b = 1; b <= 10; ++b) {
    // Only a mask of exactly one bit matches: 64 is 16 << 2 and shows as button 3, while 8192 is
    // 16 << 9 and shows as button 10. A mask with two bits set draws nothing.
    if (mask == (16 << (b - 1))) {
      shownNumber = b;
      DrawImage(x, y, digits[DecimalDigit(b, 1)], 1);
      DrawImage(x - 23, y, digits[DecimalDigit(b, 2)], 1);
      return;
    }
  }
}

void KeyConfigScene::DrawRow(int32_t row) {
  DrawImage(kRows[row].labelX, kRows[row].labelY, rowImages[row], 1);
  if (row < 8) DrawAssignment(keyRecord[row], kRows[row].anchorX, kRows[row].anchorY);
}

// The only one of the three state methods that calls PollInput itself, so the pressed flags are
// read here and nowhere else in the scene.
int KeyConfigScene::NormalFrame() {
  PollInput();
  const uint8_t* pressed = InputState.pressed;
  MoveCursor(cursor, kBackRow);
  if (pressed[LogicalButton::Jump]) {
    if (cursor < kResetRow) {
      state = KeyConfigState::Capture;
      PlaySound(MenuSounds.decide);
    } else if (cursor == kResetRow) {
      // Resets the working record only. The masks in force and key.dat stay as they are until Back
      // is chosen.
      std::memcpy(keyRecord, kDefaultPadMasks, sizeof kDefaultPadMasks);
      PlaySound(MenuSounds.decide);
    } else {
      // The masks in force are always the ones read back from the file.
      SaveKeyConfig(keyRecord);
      LoadKeyConfig();
      PlaySound(MenuSounds.decide);
      return SceneId::Options;
    }
  }
  if (pressed[LogicalButton::Shot]) {
    PlaySound(MenuSounds.cancel);
    // Leaves without saving, so every exchange or reset made during this visit is dropped together
    // with keyRecord.
    return SceneId::Options;
  }
  return -1;
}

// Repeats each frame until CaptureNewButton returns a bit; 0 means none yet. The cancel button
// does not end the wait, but Run still quits on key 1.
void KeyConfigScene::CaptureFrame() {
  SelectBlendMode(kBlendSubtract, 64);
  DrawRectangle(100, 200, 540, 280, white, 1);
  SelectBlendMode(kBlendNone, 0);
  DrawTextLine(120, 230, kCapturePrompt, white, 0);
  captured = CaptureNewButton();
  if (captured != 0) {
    state = KeyConfigState::Apply;
    PlaySound(MenuSounds.decide);
  }
}

// Exchanges masks so that no two buttons come to share one. If row 4 holds 16, row 5 holds 32 and
// 32 is captured for row 4, row 5 gets 16 and row 4 gets 32. The other row must be served first,
// while keyRecord[cursor] still has its old mask.
void KeyConfigScene::ApplyFrame() {
  for (int32_t row = 0; row < 8; ++row) {
    if (row != cursor && keyRecord[row] == captured) {
      keyRecord[row] = keyRecord[cursor];
      break;
    }
  }
  keyRecord[cursor] = captured;
  state = KeyConfigState::Normal;
}

int KeyConfigScene::Run() {
  // The record behind the masks is copied as it stands now and written back unchanged.
  std::memcpy(keyRecord, KeyConfig.padMasks, sizeof KeyConfig.padMasks);
  keyRecord[8] = InputState.padWord;
  keyRecord[9] = InputState.prevPadWord;
  keyRecord[10] = InputState.padEdge;
  // The scan codes start at word 11 and may fill at most eight words, 11 to 18, because word 19 is
  // set right after them.
  std::memcpy(keyRecord + 11, keyScanCodes, sizeof keyScanCodes);
  keyRecord[19] = GetInt32(InputState.keySnapshot);

  while (ProcessMessage() == 0) {
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();
    DrawImage(20, 20, heading, 1);
    SelectBlendMode(kBlendMultiply, 0);
    for (int32_t row = 0; row < kRowCount; ++row) DrawRow(row);
    SelectBlendMode(kBlendNone, 0);
    // All rows are drawn with the multiply blend first; drawing the cursor's row again without a
    // blend makes it stand out.
    DrawRow(cursor);
    switch (state) {
      case KeyConfigState::Normal: {
        int next = NormalFrame();
        // NormalFrame returns -1 to stay, so a scene number of 0 also counts as a change of scene.
        if (next >= 0) return next;
        break;
      }
      case KeyConfigState::Capture:
        CaptureFrame();
        break;
      case KeyConfigState::Apply:
        ApplyFrame();
        break;
    }
    PresentFrame();
  }
  return SceneId::Quit;
}

// The options screen. Volumes are heard at once; full screen and colour depth apply at the next
// start. Every way out stores a changed working copy and writes cfg.dat.
#include "screens/option_scene.h"

#include <algorithm>

#include "screens/menu_backdrop.h"
#include "shell/digits.h"
#include "shell/figures.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// The slots of the working copy `settings`.
namespace Setting {
enum Value : int32_t { SeVolume = 0, BgmVolume = 1, FullScreenFlag = 2, Color32Flag = 3 };
}

struct LabelPosition {
  int x, y;
};
// Indexed by OptionRow, so the order must follow that enum.
constexpr LabelPosition kLabels[OptionRow::Count] = {
    {364, 100}, {377, 150}, {289, 200}, {303, 250}, {332, 300}, {263, 350}, {305, 420},
};

// "この項目の設定反映にはゲームの再起動が必要です"
constexpr char kRestartNotice[] =
    "\x82\xb1\x82\xcc\x8d\x80\x96\xda\x82\xcc\x90\xdd\x92\xe8\x94\xbd\x89\x66\x82\xc9\x82\xcd"
    "\x83\x51\x81\x5b\x83\x80\x82\xcc\x8d\xc4\x8b\x4e\x93\xae\x82\xaa\x95\x4b\x97\x76\x82\xc5"
    "\x82\xb7";

// These three sounds are shared by the menu screens, so a change made here is heard beyond this
// one.
void SetMenuSoundVolume(int volume) {
  SetSoundVolume(volume, MenuSounds.move);
  SetSoundVolume(volume, MenuSounds.decide);
  SetSoundVolume(volume, MenuSounds.cancel);
}

// A volume steps by 5 within 0..100. A value from an altered cfg.dat that is off that grid
// stops at 0 and 100 instead of leaving the range.
int32_t StepVolume(int32_t volume, int32_t step) {
  // The upper bound grows with the old value, so 200 steps down to 195 instead of jumping to 100.
  // On the normal path 98 plus 5 stops at 100 and 3 minus 5 at 0.
  return std::clamp(volume + step, 0, std::max(volume, 100));
}

}  // namespace

// Copies the stored settings into the working copy. Input changes the copy alone, and the
// destructor hands it back.
OptionScene::OptionScene() {
  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  white = MakeColorValue(255, 255, 255);
  cursor = OptionRow::SoundVolume;
  settings[Setting::SeVolume] = GameSettings.seVolume;
  settings[Setting::BgmVolume] = GameSettings.bgmVolume;
  settings[Setting::FullScreenFlag] = GameSettings.fullScreen;
  settings[Setting::Color32Flag] = GameSettings.color32;
  heading = LoadImageFile("data/graph/s_option2.dat");
  rowImages[OptionRow::SoundVolume] = LoadImageFile("data/graph/s_sound.dat");
  rowImages[OptionRow::MusicVolume] = LoadImageFile("data/graph/s_bgm.dat");
  rowImages[OptionRow::FullScreen] = LoadImageFile("data/graph/s_fullscreen.dat");
  rowImages[OptionRow::ColourDepth] = LoadImageFile("data/graph/s_colormode.dat");
  rowImages[OptionRow::KeyConfiguration] = LoadImageFile("data/graph/s_keyconfig.dat");
  rowImages[OptionRow::Reset] = LoadImageFile("data/graph/s_reset.dat");
  rowImages[OptionRow::Back] = LoadImageFile("data/graph/s_back.dat");
  LoadImageCells("data/graph/n_24r.dat", 10, 10, 1, 26, 32, digits);
  LoadImageCells("data/graph/s_onoff.dat", 2, 2, 1, 57, 32, onOffCells);
  LoadImageCells("data/graph/s_16bit32bit.dat", 2, 2, 1, 91, 31, depthCells);
}

// Saving here covers all the exits of Run: back, cancel, quit and the key configuration. Cancel
// therefore keeps the edits too. The four values are passed by position and must stay in this
// order.
OptionScene::~OptionScene() {
  SaveSettings({static_cast<uint8_t>(settings[Setting::SeVolume]),
                static_cast<uint8_t>(settings[Setting::BgmVolume]),
                static_cast<uint8_t>(settings[Setting::FullScreenFlag]),
                static_cast<uint8_t>(settings[Setting::Color32Flag])});
  DeleteAllImages(0);
}

// The x position moves 12 pixels right per digit, about half the 23-pixel digit step, which
// centres a number anchored at its last digit. One digit gives baseX - 11, three give baseX + 13.
void OptionScene::DrawVolume(int32_t volume, int32_t baseX, int32_t y) {
  DrawFigure(volume, baseX + 12 * CountDigits(volume) - 23, y, 23, digits);
}

// Run calls this twice for the chosen row under different blend modes, so it must leave the blend
// mode alone.
void OptionScene::DrawRow(int32_t row) {
  DrawImage(kLabels[row].x, kLabels[row].y, rowImages[row], 1);
  switch (row) {
    case OptionRow::SoundVolume:
      DrawVolume(settings[Setting::SeVolume], 550, 100);
      break;
    case OptionRow::MusicVolume:
      DrawVolume(settings[Setting::BgmVolume], 540, 150);
      break;
    // Flags above 1 from an altered cfg.dat have no cell and show nothing.
    case OptionRow::FullScreen:
      if (settings[Setting::FullScreenFlag] == 0 || settings[Setting::FullScreenFlag] == 1) {
        DrawImage(502, 200, onOffCells[settings[Setting::FullScreenFlag]], 1);
      }
      break;
    case OptionRow::ColourDepth:
      if (settings[Setting::Color32Flag] == 0 || settings[Setting::Color32Flag] == 1) {
        DrawImage(475, 250, depthCells[settings[Setting::Color32Flag]], 1);
      }
      break;
    case OptionRow::Reset:
    case OptionRow::KeyConfiguration:
    case OptionRow::Back:
      break;
  }
}

// Acts on the cursor's row and edits `settings` through references. Volumes also go to the sound
// system at once, while the two flags just wait in the copy for the destructor.
int OptionScene::HandleRowInput() {
  const uint8_t* pressed = InputState.pressed;
  bool left = pressed[LogicalButton::Left], right = pressed[LogicalButton::Right];
  bool decide = pressed[LogicalButton::Jump];
  int32_t& se = settings[Setting::SeVolume];
  int32_t& bgm = settings[Setting::BgmVolume];
  int32_t& fullScreen = settings[Setting::FullScreenFlag];
  int32_t& color32 = settings[Setting::Color32Flag];
  switch (cursor) {
    case OptionRow::SoundVolume:
      // Left first: Right then sees the value Left left.
      if (left && se > 0) {
        se = StepVolume(se, -5);
        PlaySound(MenuSounds.move);
        SetMenuSoundVolume(VolumeLevel(se));
      }
      if (right && se < 100) {
        se = StepVolume(se, 5);
        PlaySound(MenuSounds.move);
        SetMenuSoundVolume(VolumeLevel(se));
      }
      break;
    case OptionRow::MusicVolume:
      if (left && bgm > 0) {
        bgm = StepVolume(bgm, -5);
        SetMusicVolume(VolumeLevel(bgm));
        PlaySound(MenuSounds.move);
      }
      if (right && bgm < 100) {
        bgm = StepVolume(bgm, 5);
        SetMusicVolume(VolumeLevel(bgm));
        PlaySound(MenuSounds.move);
      }
      break;
    case OptionRow::FullScreen:
      // A flag above 1 counts as on: Right leaves it, and Left brings it to 0, after which the row
      // shows a cell again.
      if (left && fullScreen != 0) {
        fullScreen = 0;
        PlaySound(MenuSounds.move);
      }
      if (right && fullScreen == 0) {
        fullScreen = 1;
        PlaySound(MenuSounds.move);
      }
      break;
    case OptionRow::ColourDepth:
      // Every press sounds, changed or not.
      if (left) {
        // Sets the value without looking at the old one, so either direction repairs a flag above
        // 1.
        color32 = 0;
        PlaySound(MenuSounds.move);
      }
      if (right) {
        color32 = 1;
        PlaySound(MenuSounds.move);
      }
      break;
    case OptionRow::Reset:
      // Puts all four settings to fixed values. The volumes sound at once through a level of 255
      // given directly, and the flags still need the next start.
      if (decide) {
        se = 100;
        bgm = 100;
        SetMenuSoundVolume(255);
        SetMusicVolume(255);
        fullScreen = 1;
        color32 = 1;
        PlaySound(MenuSounds.decide);
      }
      break;
    case OptionRow::KeyConfiguration:
      // Key configuration assigns pad buttons, so it opens only while pad 1 gives some input.
      if (decide && ReadPadState(1) != 0) {
        PlaySound(MenuSounds.decide);
        // Run takes any value other than 2 as a return from the key configuration, so this marker
        // must differ from 2.
        titleCursor = TitleMusicRestart;
        return SceneId::KeyConfig;
      }
      break;
    case OptionRow::Back:
      if (decide) {
        PlaySound(MenuSounds.decide);
        return SceneId::Title;
      }
      break;
  }
  // Run reads any value from 0 up as a scene to go to, so staying needs a negative one.
  return -1;
}

int OptionScene::Run() {
  // From the title titleCursor is 2 (the options row); anything else means a return from the
  // key configuration, which opens on its own row.
  if (titleCursor != 2) {
    cursor = OptionRow::KeyConfiguration;
    titleCursor = 2;
  }
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    // Cancel leaves before the cursor moves or a row reacts, so nothing else pressed in this frame
    // counts.
    if (InputState.pressed[LogicalButton::Shot]) {
      PlaySound(MenuSounds.cancel);
      return SceneId::Title;
    }
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();
    MoveCursor(cursor, OptionRow::Back);
    DrawImage(20, 30, heading, 1);
    // All rows are drawn in multiply mode first, then the cursor's row again on top without
    // blending, which makes it stand out.
    SelectBlendMode(kBlendMultiply, 0);
    for (int32_t row = 0; row < OptionRow::Count; ++row) DrawRow(row);
    SelectBlendMode(kBlendNone, 0);
    DrawRow(cursor);
    // Input comes after drawing, so a changed value shows in the next frame.
    int next = HandleRowInput();
    if (next >= 0) return next;
    // Tied to the row and not to a change: the notice shows as soon as the cursor stands on one of
    // the two settings that need a restart.
    if (cursor == OptionRow::FullScreen || cursor == OptionRow::ColourDepth) {
      DrawTextLine(0, 460, kRestartNotice, white, 0);
    }
    PresentFrame();
  }
  return SceneId::Quit;
}

// Name entry: a result that reaches its mode's table takes a name of up to eight symbols,
// picked on a scrolling wheel, while the clear bonus counts into the score.
#include "screens/name_entry_scene.h"

#include "screens/menu_backdrop.h"
#include "screens/road_widgets.h"
#include "shell/figures.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

constexpr int32_t kWheelSize = 38;  // symbols 0..36 and the end symbol

// A score-attack result passes through the grade screen first, and ResultScene then leads on to
// the ranking. The other modes go straight there.
int NextScene() {
  return GameMode == GameModeKind::ScoreAttack ? SceneId::Results : SceneId::Ranking;
}

}  // namespace

NameEntryScene::NameEntryScene() {
  for (ImageHandle& glyph : glyphs) glyph = -1;
  for (ImageHandle& digit : digits) digit = -1;
}

// Writes the edited slots back to PlayerName, whichever way Run ended. InsertLastScore in the
// ranking copies PlayerName into the table, so this has to happen before it.
NameEntryScene::~NameEntryScene() {
  changed = 0;
  for (int i = 0; i < 8; ++i) {
    // A byte of 80 or more was read as symbol byte - 40 of the second set and comes back
    // unchanged here.
    const uint8_t byte =
        static_cast<uint8_t>(sets[i] == 0 ? symbols[i] : symbols[i] + SymbolSetOffset);
    if (byte != PlayerName[i]) {
      changed = 1;
      PlayerName[i] = byte;
    }
  }
  if (changed == 1) SavePlayerName();
  DeleteAllImages(0);
}

int NameEntryScene::Finish() {
  PlaySound(MenuSounds.decide);
  return NextScene();
}

// Splits each name byte into set and symbol: byte 45 becomes set 1, symbol 5. This comes before
// the early return below because the destructor compares these slots with PlayerName, and slots
// still at zero would wipe the stored name.
int NameEntryScene::Run() {
  int32_t lastNonZero = -1;
  for (int i = 0; i < 8; ++i) {
    const uint8_t byte = PlayerName[i];
    if (byte >= SymbolSetOffset) {
      symbols[i] = byte - SymbolSetOffset;
      sets[i] = 1;
    } else {
      symbols[i] = byte;
      sets[i] = 0;
    }
    if (byte != 0) lastNonZero = i;
  }
  // Trailing zeros are cut but inner ones stay as gaps: bytes 5, 0, 7 and then zeros give length
  // 3.
  nameLength = lastNonZero + 1;

  shownScore = LastGameResult.lastScore;
  // The bonus is a fifth of the score and joins lastScore at once, so the table test counts it and
  // leaving early loses nothing. Only the display lags: 10000 shows as 10000 plus 2000 while
  // lastScore is already 12000.
  if (LastGameResult.clearBonus) {
    const int32_t bonus = LastGameResult.lastScore / 5;
    LastGameResult.lastScore += bonus;
    shownBonus = bonus;
    bonusLeft = bonus;
  } else {
    shownBonus = 0;
  }
  // Equalling the tenth entry is not enough.
  if (LastGameResult.lastScore <= ScoreTable.scores[GameMode][9]) return NextScene();

  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  LoadImageCells("data/graph/s_abc.dat", 40, 10, 4, 26, 31, &glyphs[0]);
  LoadImageCells("data/graph/s_abcs.dat", 40, 10, 4, 26, 31, &glyphs[40]);
  LoadImageCells("data/graph/n_24r.dat", 10, 10, 1, 26, 32, digits);
  entryArt = LoadImageFile("data/graph/g_nameentry.dat");
  rankInLabel = LoadImageFile("data/graph/s_rank_in.dat");
  scoreLabel = LoadImageFile("data/graph/s_score.dat");
  nameLabel = LoadImageFile("data/graph/s_namae.dat");
  clearBonusLabel = LoadImageFile("data/graph/s_clearbonus.dat");

  HaltMusic();
  StartMusicFile("data/bgm/MEZ1_00A@08.wav", 1);
  SetMusicVolume(VolumeLevel(GameSettings.bgmVolume));

  const uint8_t* pressed = InputState.pressed;
  const uint8_t* held = InputState.held;
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();

    SelectBlendMode(kBlendSubtract, 20);
    DrawImage(30, 0, entryArt, 1);
    SelectBlendMode(kBlendNone, 0);
    DrawImage(10, 0, entryArt, 1);
    DrawImage(340, 20, rankInLabel, 1);
    DrawImage(320, 228, scoreLabel, 1);
    DrawImage(320, 280, nameLabel, 1);

    if (LastGameResult.clearBonus) {
      if (bonusLeft > 0) {
        ++drainTimer;
        // After 60 frames of rest, about a fifth of the bonus moves over per frame: 1000 leaves
        // 800 and adds 200. Integer division takes a rest below 5 to 0, so the count ends exactly
        // on lastScore.
        if (drainTimer > 60) {
          const int32_t next = (shownBonus / 5) * 4;
          shownScore += bonusLeft - next;
          shownBonus = next;
          bonusLeft = next;
        }
      }
      DrawImage(320, 178, clearBonusLabel, 1);
      DrawFigure(shownBonus, 578, 170, 22, digits);
    }
    DrawFigure(shownScore, 578, 220, 22, digits);

    // Runs before the wheel moves, so the symbol taken is the one drawn last frame. Filling the
    // eighth slot does not finish: the length becomes 8 and the next press ends the entry.
    if (pressed[LogicalButton::Jump]) {
      if (nameLength < 8) {
        if (wheelSymbol == NameEndSymbol) return Finish();
        symbols[nameLength] = wheelSymbol;
        sets[nameLength] = wheelSet;
      }
      if (nameLength == 8) return Finish();
      ++nameLength;
      PlaySound(MenuSounds.decide);
    }
    if (pressed[LogicalButton::Pause]) return Finish();
    if (pressed[LogicalButton::Shot] && nameLength > 0) {
      --nameLength;
      symbols[nameLength] = 0;
      sets[nameLength] = 0;
      PlaySound(MenuSounds.cancel);
    }
    const bool forwardHeld = held[LogicalButton::Right] || held[LogicalButton::Up];
    const bool backwardHeld = held[LogicalButton::Left] || held[LogicalButton::Down];
    if (pressed[LogicalButton::Right] || pressed[LogicalButton::Up]) {
      ++wheelSymbol;
      scroll = 104;
      repeat = 1;
      PlaySound(MenuSounds.move);
    }
    if (pressed[LogicalButton::Left] || pressed[LogicalButton::Down]) {
      --wheelSymbol;
      scroll = -104;
      repeat = -1;
      PlaySound(MenuSounds.move);
    }
    if (repeat > 0 && forwardHeld) {
      ++repeat;
      // The first repeat waits about 30 frames. Falling back to 25 rather than 0 makes the later
      // ones come every 6 frames.
      if (repeat > 30) {
        PlaySound(MenuSounds.move);
        ++wheelSymbol;
        scroll = 104;
        repeat = 25;
      }
    }
    if (repeat < 0 && backwardHeld) {
      --repeat;
      if (repeat < -30) {
        PlaySound(MenuSounds.move);
        --wheelSymbol;
        scroll = -104;
        repeat = -25;
      }
    }
    // scroll is a multiple of 26, so it lands on 0 without crossing it. A step draws at 78, 52, 26
    // and 0.
    if (scroll > 0) scroll -= 26;
    if (scroll < 0) scroll += 26;
    if (pressed[LogicalButton::SpeedUp]) {
      wheelSet = 1 - wheelSet;
      PlaySound(MenuSounds.move);
    }
    // Wraps after both the press and the repeat steps, since the value indexes glyphs directly
    // below.
    if (wheelSymbol < 0) wheelSymbol = NameEndSymbol;
    if (wheelSymbol > NameEndSymbol) wheelSymbol = 0;
    ++blink;
    if (blink > 40) blink = 0;

    for (int i = 0; i < 8; ++i) {
      const int x = 400 + 26 * i;
      if (i != nameLength) {
        // Stored bytes may lie past the 80 glyphs, so these slots go through NameGlyph. With
        // length 8 no slot is the cursor and all are drawn here.
        DrawImage(x, 280, NameGlyph(glyphs, SymbolSetOffset * sets[i] + symbols[i]), 1);
        continue;
      }
      if (blink > 20) SelectBlendMode(kBlendAlpha, 50);
      DrawImage(x, 280, glyphs[SymbolSetOffset * wheelSet + wheelSymbol], 1);
      SelectBlendMode(kBlendNone, 0);
    }

    for (int j = 0; j < 9; ++j) {
      // Slot 4 is the centre. With symbol 1, slot 0 gives -3 and wraps to 35.
      int32_t cell = wheelSymbol + j - 4;
      if (cell < 0) cell += kWheelSize;
      if (cell > NameEndSymbol) cell -= kWheelSize;
      wheelCells[j] = cell;
      SelectBlendMode(kBlendAlpha, j == 4 ? 144 : 50);
      // At rest slot 4 spans x 268 to 372, the middle of the screen, at four times the cell size.
      // Slots 0 and 8 lie outside and slide in at the edges during a scroll.
      DrawImageStretched(scroll + 104 * j - 148, 350, scroll + 104 * j - 44, 474,
                         glyphs[SymbolSetOffset * wheelSet + cell], 1);
    }
    SelectBlendMode(kBlendNone, 0);
    PresentFrame();
  }
  return SceneId::Quit;
}

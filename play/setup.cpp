// The play scene's set-up and teardown, and the fixed floor layout.
#include <cstdlib>

#include "platform/kit.h"
#include "play/field.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// Start values that depend on the game mode; the constructor copies them into the scene once, so
// later changes to GameMode do not alter them.
struct ModeValues {
  // In frames: PlayingFrame takes one off per frame in score attack and tests for exactly 0
  // afterwards, so a score attack row must start above 0.
  int32_t timeLeft;
  int32_t levelCap;
  int32_t itemPeriod;
  int32_t next;
  const char* skyFile;
};

// The row is picked by GameMode's number, so the rows must stay in the order of GameModeKind.
constexpr ModeValues kModeValues[3] = {
    {7200, 99, 1, 8, "data/graph/g_sky.dat"},
    {0, 99, 1, 8, "data/graph/g_sky2.dat"},
    {0, 9999, 10, 1, "data/graph/g_sky3.dat"},
};

// look, bobSpeed, holdLevel, drift of tiles 0..19. By holdLevel the tiles go in the order
// 19, 0-1, 16-18, 2-4, 14-15, 5, 13, 6-7, 12, 8-11, so the floor wears away from both ends.
struct FloorRow {
  int32_t look, bobSpeed, holdLevel, drift;
};

// A tile goes once level exceeds its holdLevel: tile 19 holds through level 2 and is released at
// 3, tiles 8-11 hold through 20. Draw skips a tile whose drift is 0, so each row needs 1 or 2
// here, and look must stay within the four mapPics cells.
constexpr FloorRow kFloor[kTileCount] = {
    {1, 4, 4, 1},  {2, 4, 4, 1},  {0, 3, 8, 1},  {1, 3, 8, 1},  {2, 3, 8, 1},
    {3, 1, 12, 1}, {0, 2, 16, 1}, {2, 2, 16, 1}, {0, 4, 20, 1}, {1, 4, 20, 1},
    {1, 4, 20, 1}, {2, 4, 20, 1}, {3, 1, 18, 2}, {3, 1, 14, 2}, {0, 2, 10, 2},
    {2, 2, 10, 2}, {0, 3, 6, 2},  {1, 3, 6, 2},  {2, 3, 6, 2},  {0, 2, 2, 2},
};

// A mode number above MegaSpeed falls back to row 0 instead of reading past the table.
const ModeValues& CurrentModeValues() {
  return kModeValues[GameMode <= GameModeKind::MegaSpeed ? GameMode : 0];
}

}  // namespace

PlayScene::PlayScene() {
  for (ScorePopup& popup : popups) {
    popup.chain = 0;
    popup.count = 0;
  }

  score = level = nextShown = timeLeft = stopTimer = doubleTimer = bonusTimer = 0;
  // This record outlives the scene. GameOverFrame and TimeUpFrame fill it in, while stopping from
  // the pause menu returns to the title without writing a score.
  LastGameResult.lastScore = 0;
  state = PlayState::Ready;
  stateTimer = 0;
  // One full lane width, so the first Playing frame already spawns a row: 6400 + 25 reaches 6400
  // and leaves 25. At that rate the next row follows 255 frames later.
  riseAcc = 6400;
  burstFreeze = 0;

  // Positions are hundredths of a pixel: the 64-pixel sprite starts at 320, 350, its lower edge
  // ten pixels above the tile tops at 424.
  SetPlayerX(player, 32000);
  SetPlayerY(player, 35000);
  player.vx = player.vy = 0;
  player.facing = ShotDirection::Right;
  player.aim = ShotDirection::Right;  // a shot in the first frame flies the way the player faces
  player.walkTime = 0;
  player.mode = PlayerMode::OnFoot;
  // No bubble yet. JumpAndAim and PickPlayerCell use this as an array index in InBubble mode, so
  // -1 is valid only together with OnFoot.
  player.bubbleIndex = -1;
  player.jumpTime = 0;
  player.landedBefore = 0;

  for (Burst& burst : bursts) burst.active = 0;
  for (Bubble& bubble : bubbles) bubble.state = BubbleState::Free;
  for (Item& item : items) item.kind = ItemKind::NoItem;
  for (ScorePopup& popup : popups) popup.age = 0;
  for (Shot& shot : shots) shot.active = 0;
  // While this is 0 Draw ignores the drops, so their positions need no reset.
  splashOn = 0;

  // The set-up draws no random numbers itself: the first draws are the music choice and
  // the first row, so a game is reproduced from the second it started in.
  srand(static_cast<unsigned>(GetCalendarTime()));

  const ModeValues& mode = CurrentModeValues();
  timeLeft = mode.timeLeft;
  itemPeriod = mode.itemPeriod;
  levelCap = mode.levelCap;
  skyPic = LoadImageFile(mode.skyFile);

  levelUpTimer = warnBlink = seaScroll = 0;
  white = MakeColorValue(255, 255, 255);

  warningPic = LoadImageFile("data/graph/g_warning.dat");
  waterPic = LoadImageFile("data/graph/g_water.dat");
  gameOverPic = LoadImageFile("data/graph/s_gameover.dat");
  timeUpPic = LoadImageFile("data/graph/s_sokomade.dat");
  levelUpPic = LoadImageFile("data/graph/s_levelup.dat");
  pausePic = LoadImageFile("data/graph/s_pause.dat");
  continuePic = LoadImageFile("data/graph/s_continue.dat");
  retryPic = LoadImageFile("data/graph/s_retry.dat");
  stopPic = LoadImageFile("data/graph/s_stop.dat");
  levelLabelPic = LoadImageFile("data/graph/s_level.dat");
  scoreLabelPic = LoadImageFile("data/graph/s_score.dat");
  nextLabelPic = LoadImageFile("data/graph/s_next.dat");
  scoreDoublePic = LoadImageFile("data/graph/s_scorex2.dat");
  bubbleBonusPic = LoadImageFile("data/graph/s_bubblebonus.dat");
  stopTimerPic = LoadImageFile("data/graph/s_stop2.dat");
  hitPic = LoadImageFile("data/graph/s_hit.dat");

  // The cell count must match the length of the receiving array. PickPlayerCell reaches cell 17 at
  // most, the last walking pose with Shot held.
  LoadImageCells("data/graph/g_player_l.dat", 20, 4, 5, 64, 64, playerLeftPics);
  LoadImageCells("data/graph/g_player_r.dat", 20, 4, 5, 64, 64, playerRightPics);
  LoadImageCells("data/graph/g_shot.dat", 4, 4, 1, 24, 24, shotPics);
  LoadImageCells("data/graph/g_map.dat", 4, 4, 1, 32, 32, mapPics);
  LoadImageCells("data/graph/g_splash.dat", 3, 3, 1, 8, 8, splashPics);
  LoadImageCells("data/graph/g_item.dat", 3, 3, 1, 24, 24, itemPics);
  LoadImageCells("data/graph/g_sea.dat", 5, 1, 5, 256, 32, seaPics);
  LoadImageCells("data/graph/g_bubble.dat", 3, 3, 1, 128, 128, bubblePics);
  LoadImageCells("data/graph/n_12.dat", 13, 13, 1, 14, 16, digits12);
  LoadImageCells("data/graph/n_24.dat", 13, 13, 1, 23, 29, digits24);
  LoadImageCells("data/graph/n_36.dat", 13, 13, 1, 31, 39, digits36);
  LoadImageCells("data/graph/n_24r.dat", 11, 11, 1, 26, 32, digits24r);
  LoadImageCells("data/graph/s_ready.dat", 2, 1, 2, 122, 43, readyPics);
  LoadImageCells("data/graph/g_effect.dat", 2, 2, 1, 64, 64, effectPics);

  // Paired by position with soundFiles below; a new sound needs an entry in both lists, a higher
  // loop count and a place in the destructor's list.
  SoundHandle* const sounds[] = {&jumpSound,     &landSound,   &burstSound, &chainSound,
                                 &bigChainSound, &splashSound, &shotSound,  &mergeSound,
                                 &itemSound,     &timeUpSound, &topSound};
  const char* const soundFiles[] = {
      "data/se/swing25_c.wav", "data/se/JumpA@11.wav",   "data/se/BurstB@11.wav",
      "data/se/hit09.wav",     "data/se/bom36.wav",      "data/se/SplashA1@22.wav",
      "data/se/shoot19.wav",   "data/se/BubbleA@16.wav", "data/se/power36.wav",
      "data/se/pii.wav",       "data/se/bell15b.mp3"};
  for (int i = 0; i < 11; ++i) *sounds[i] = LoadSoundFile(soundFiles[i], 3, -1);
  // Volume is set per handle, so this has to follow the loading.
  const int seVolume = VolumeLevel(GameSettings.seVolume);
  for (SoundHandle* sound : sounds) SetSoundVolume(seVolume, *sound);

  // The level-0 values, as ApplyLevel(0) gives them on an empty next.
  score = gain = scoreFlash = level = 0;
  stopLength = 300;
  // Assigned directly because ApplyLevel adds to next: called here it would add 8 to the member's
  // initial 8 and give 16.
  next = mode.next;
  riseRate = riseSpeed = 25;
  levelFlash = nextFlash = 0;
  rowSize = 2;
  growthWaves = growthSlot = doubleTimer = bonusTimer = 0;

  LayFloor();
}

PlayScene::~PlayScene() {
  const SoundHandle sounds[] = {jumpSound,     landSound,   burstSound, chainSound,
                                bigChainSound, splashSound, shotSound,  mergeSound,
                                itemSound,     timeUpSound, topSound};
  // Sounds are released one by one, whereas the pictures go in a single call.
  for (SoundHandle sound : sounds) ReleaseSound(sound, 0);
  DeleteAllImages(0);
}

void PlayScene::LayFloor() {
  for (int32_t i = 0; i < kTileCount; ++i) {
    SetFloorTile(i, kFloor[i].look, kFloor[i].bobSpeed, kFloor[i].holdLevel, kFloor[i].drift);
  }
}

// Puts a tile back at rest in its starting column, which follows from index alone. The edges are
// set along with x and y so that box and picture agree; 42400 to 45600 is the 32-pixel height of a
// map cell.
void PlayScene::SetFloorTile(int32_t index, int32_t look, int32_t bobSpeed, int32_t holdLevel,
                             int32_t drift) {
  FloorTile& tile = tiles[index];
  tile.drift = drift;
  tile.holdLevel = holdLevel;
  tile.look = look;
  tile.bobSpeed = bobSpeed;
  tile.x = tile.left = index * kTileWidth;
  tile.right = index * kTileWidth + kTileWidth;
  tile.y = tile.top = 42400;
  tile.bottom = 45600;
  tile.vx = 0;
  tile.bobAcc = 0;
}

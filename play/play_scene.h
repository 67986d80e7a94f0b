// The play scene: its record, the element pools and the operations that run a game.
// Every pool is a fixed array inside the object; nothing is allocated while a game runs.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace PlayState {
enum Value : int32_t { Ready = 0, Playing = 1, Paused = 2, GameOver = 3, TimeUp = 4 };
}

namespace BubbleState {
enum Value : int32_t {
  Free = 0,
  Floating = 1,
  Ridden = 2,
  Absorbed = 3,
  Absorbing = 4,
  Caught = 5,
  Fuse = 6,
  Exploding = 7,
};
}

namespace PlayerMode {
enum Value : int32_t { OnFoot = 0, InBubble = 1 };
}

// Also the shotPics cell.
namespace ShotDirection {
enum Value : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
}

// itemPics cell = kind - 1.
namespace ItemKind {
enum Value : int32_t { NoItem = 0, ScoreDouble = 1, BubbleBonus = 2, BubbleGrowth = 3 };
}

// The record keeps 32-bit fields throughout; the states are typed so that a switch over one
// is checked for every value.
static_assert(sizeof(PlayState::Value) == sizeof(int32_t));
static_assert(sizeof(BubbleState::Value) == sizeof(int32_t));
static_assert(sizeof(PlayerMode::Value) == sizeof(int32_t));
static_assert(sizeof(ShotDirection::Value) == sizeof(int32_t));
static_assert(sizeof(ItemKind::Value) == sizeof(int32_t));

constexpr int kTileCount = 20;
constexpr int kBubbleCount = 70;
constexpr int kShotCount = 2;
constexpr int kBurstCount = 16;
constexpr int kParticleCount = 16;
constexpr int kItemCount = 5;
constexpr int kPopupCount = 16;
constexpr int kSplashDropCount = 24;
constexpr int kLaneCount = 10;

struct FloorTile {
  int32_t drift = 0;      // 0 gone, 1 drifts left once released, 2 drifts right
  int32_t holdLevel = 0;  // released when level exceeds it
  int32_t x = 0, y = 0;
  int32_t vx = 0;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t look = 0;      // mapPics cell
  int32_t bobSpeed = 0;  // 1..4
  int32_t bobAcc = 0;
  int32_t bob = 0;  // pixels, 0..2
};

struct Bubble {
  BubbleState::Value state = BubbleState::Free;
  int32_t colour = 0;
  int32_t x = 0, y = 0;  // centre
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t rideTime = 0;
  int32_t fuse = 0;
  int32_t slideX = 0, slideY = 0;
  int32_t radius = 3200;
  int32_t glow = 0;
  int32_t size = 1;
  int32_t pendingSize = 0;
  int32_t wobble = 0;
  int32_t phase = 0;
  int32_t period = 53;
  int32_t noGrab = 0;
};

// x and y are the top-left corner of the 64 x 64 sprite.
struct Player {
  PlayerMode::Value mode = PlayerMode::OnFoot;
  int32_t x = 32000, y = 35000;
  int32_t boxLeft = 0, boxRight = 0, boxTop = 0, boxBottom = 0;
  int32_t centreX = 0, centreY = 0;
  int32_t vx = 0, vy = 0;
  int32_t jumpTime = 0;
  ShotDirection::Value aim = ShotDirection::Right;  // the first shot flies the way the player faces
  ShotDirection::Value facing = ShotDirection::Right;
  int32_t bubbleIndex = -1;
  int32_t cell = 0;
  int32_t walkTime = 0;
  int32_t landedBefore = 0;
  int32_t landed = 0;
};

struct Shot {
  int32_t active = 0;
  ShotDirection::Value dir = ShotDirection::Up;
  int32_t x = 0, y = 0;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t trailLeft[2] = {};
  int32_t trailTop[2] = {};
  int32_t vx = 0, vy = 0;
};

struct Burst {
  int32_t active = 0;
  int32_t colour = 0;
  int32_t partX[kParticleCount][4] = {};
  int32_t partY[kParticleCount][4] = {};
  int32_t partVX[kParticleCount] = {};
  int32_t partVY[kParticleCount] = {};
  int32_t life = 0;
  int32_t age = 0;
  int32_t x = 0, y = 0;  // pixels
  int32_t radius = 0;    // pixels
};

struct Item {
  ItemKind::Value kind = ItemKind::NoItem;
  int32_t x = 0, y = 0;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t vx = 0, vy = 0;
  int32_t glow = 0;
};

struct ScorePopup {
  int32_t age = 0;       // 0 free, 1..40 shown
  int32_t x = 0, y = 0;  // pixels
  int32_t chain = 0;
  int32_t count = 0;
};

struct SplashDrop {
  int32_t x = 0, y = 0;
  int32_t vx = 0, vy = 0;
};

class PlayScene {
 public:
  PlayScene();
  ~PlayScene();
  PlayScene(const PlayScene&) = delete;
  PlayScene& operator=(const PlayScene&) = delete;

  int Run();

  // Floor layout
  void LayFloor();
  void SetFloorTile(int32_t index, int32_t look, int32_t bobSpeed, int32_t holdLevel,
                    int32_t drift);

  // Levels and bubble rows
  void ApplyLevel(int32_t newLevel);
  void SpawnBubbleRows();
  void SetBubbleSize(int32_t slot, int32_t newSize);

  // Player control
  void WalkAndShoot();
  void JumpAndAim();

  // World motion
  void MoveHorizontal();
  void PushPlayerFromTiles();
  void MoveVertical();

  // Contacts, bursts and scoring
  void ResolveContacts();
  void BurstBubble(int32_t slot);
  // The scoring steps ResolveContacts runs after its contact pass (bursts_scoring.cpp).
  void ScoreExplosions(int32_t caughtSumX, int32_t caughtSumY);
  void PickUpItems();
  void LevelUp();
  void ShowNextFigure();
  void BookScore();
  void CountDownFlashes();

  // Drawing
  void PickPlayerCell();
  void Draw();
  void DrawDisplay();

  // One frame of each state, as Run calls them; each returns the next SceneId, or -1 to
  // carry on. Kept public so tests can drive single frames.
  int ReadyFrame();
  int PlayingFrame();
  int PausedFrame();
  int GameOverFrame();
  int TimeUpFrame();
  void DrawLevelUpBanner();  // one step of the level-up banner, in Playing frames

  // The record, in the order of its fields.
  PlayState::Value state = PlayState::Ready;
  int32_t stateTimer = 0;
  int32_t riseAcc = 6400;
  int32_t rowSize = 2;
  int32_t rowCount = 0;
  int32_t riseRate = 25;
  int32_t riseSpeed = 25;
  int32_t burstFreeze = 0;
  int32_t laneTaken[kLaneCount] = {};
  FloorTile tiles[kTileCount];
  Bubble bubbles[kBubbleCount];
  Player player;
  Shot shots[kShotCount];
  Burst bursts[kBurstCount];
  Item items[kItemCount];
  ScorePopup popups[kPopupCount];
  int32_t splashOn = 0;
  SplashDrop splashDrops[kSplashDropCount];
  int32_t score = 0;
  int32_t gain = 0;
  int32_t prevScore = 0;
  int32_t scoreFlash = 0;
  int32_t level = 0;
  int32_t levelCap = 99;
  int32_t levelFlash = 0;
  int32_t levelUpTimer = 0;
  int32_t levelUpY = 0;
  int32_t caught = 0;
  int32_t chain = 0;
  int32_t nextShown = 0;
  int32_t next = 8;
  int32_t nextFlash = 0;
  int32_t timeLeft = 0;
  int32_t stopTimer = 0;
  int32_t stopLength = 300;
  int32_t warnBlink = 0;
  int32_t pauseCursor = 0;
  int32_t seaScroll = 0;
  ColorValue white = 0;
  int32_t itemPeriod = 1;
  int32_t growthWaves = 0;
  int32_t growthSlot = 0;
  int32_t doubleTimer = 0;
  int32_t bonusTimer = 0;

  // Pictures
  ImageHandle bubblePics[3] = {-1, -1, -1};
  ImageHandle splashPics[3] = {-1, -1, -1};
  ImageHandle effectPics[2] = {-1, -1};
  ImageHandle playerLeftPics[20];
  ImageHandle playerRightPics[20];
  ImageHandle shotPics[4] = {-1, -1, -1, -1};
  ImageHandle mapPics[4] = {-1, -1, -1, -1};
  ImageHandle itemPics[3] = {-1, -1, -1};
  ImageHandle skyPic = -1;
  ImageHandle seaPics[5] = {-1, -1, -1, -1, -1};
  ImageHandle warningPic = -1;
  ImageHandle waterPic = -1;
  ImageHandle levelUpPic = -1;
  ImageHandle readyPics[2] = {-1, -1};
  ImageHandle gameOverPic = -1;
  ImageHandle timeUpPic = -1;
  ImageHandle pausePic = -1;
  ImageHandle continuePic = -1;
  ImageHandle retryPic = -1;
  ImageHandle stopPic = -1;
  ImageHandle levelLabelPic = -1;
  ImageHandle scoreLabelPic = -1;
  ImageHandle nextLabelPic = -1;
  ImageHandle scoreDoublePic = -1;
  ImageHandle bubbleBonusPic = -1;
  ImageHandle stopTimerPic = -1;
  ImageHandle hitPic = -1;
  ImageHandle digits12[13];
  ImageHandle digits24[13];
  ImageHandle digits36[13];
  ImageHandle digits24r[11];

  // Sounds
  SoundHandle jumpSound = -1;
  SoundHandle landSound = -1;
  SoundHandle burstSound = -1;
  SoundHandle chainSound = -1;
  SoundHandle bigChainSound = -1;
  SoundHandle shotSound = -1;
  SoundHandle splashSound = -1;
  SoundHandle mergeSound = -1;
  SoundHandle itemSound = -1;
  SoundHandle timeUpSound = -1;
  SoundHandle topSound = -1;
};

// Glyph number k (1 = hundredths of a second, from the right) of a clock of `frames`.
int32_t TimeDigit(int32_t frames, uint32_t k);

// The play scene's states over whole frames: the ready phase and start zoom, the clock, the
// two game overs, the level-up banner, the pause menu, the hand-over and Run's returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/play/scene_fixture.h"

namespace {

using headless::DrawCall;
using LogicalButton::Down;
using LogicalButton::Jump;
using LogicalButton::Pause;
using LogicalButton::Right;
using LogicalButton::Shot;
using LogicalButton::Up;

// The tests call the scene's frame methods directly, one call for one frame, and set the state,
// timers and bubbles by hand to reach the moment they need. What a frame did is read from the
// scene's fields and from the headless draw and audio logs. The draw log keeps growing until
// ClearDrawLog, so a test clears it just before the frame it looks at.
class StatesTest : public scenetest::SceneFixture {
 protected:
  // Skips the ready phase and the start zoom: a quiet field in play.
  void StartPlaying() {
    // Both fields are needed: a Playing state with a non-zero stateTimer would still draw the
    // start zoom, while 0 is the value the timer rests at once the zoom is over.
    scene->state = PlayState::Playing;
    scene->stateTimer = 0;
  }

  // Throws the player into the sea in the next frame's contact pass.
  void IntoTheSea() { scene->player.y = 48001; }

  // Counts all states other than Free, so a bubble that is no longer floating but still holds its
  // slot is counted too.
  int LiveBubbles() const {
    int count = 0;
    for (const Bubble& bubble : scene->bubbles) count += bubble.state != BubbleState::Free;
    return count;
  }
};

// The buttons stay held for 79 frames and Jump and Shot are also newly pressed in the first, so
// both ways of reading input would show up as a move, a jump, a shot or a sound.
TEST_F(StatesTest, ReadyLastsEightyFramesAndMovesNothingByTheButtons) {
  const int32_t startX = scene->player.x;
  for (int frame = 1; frame <= 79; ++frame) {
    headless::ClearDrawLog();
    Buttons({Right, Jump, Shot},
            frame == 1 ? std::initializer_list<int>{Jump, Shot} : std::initializer_list<int>{});
    // A result of -1 means that the scene goes on; other results are the SceneId to change to.
    EXPECT_EQ(scene->ReadyFrame(), -1);
    ASSERT_EQ(scene->state, PlayState::Ready);
    EXPECT_EQ(scene->stateTimer, frame);
    const std::vector<DrawCall> ready = DrawsOf(scene->readyPics[0]);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].x1, 259);
    EXPECT_EQ(ready[0].y1, 200);
    EXPECT_EQ(ready[0].flag, 1);
  }
  // The 80th call makes the change. It leaves the timer at 1, not 0, which is what lets the zoom
  // run on from the first Playing frame, and it no longer draws the ready picture.
  headless::ClearDrawLog();
  scene->ReadyFrame();
  EXPECT_EQ(scene->state, PlayState::Playing);
  EXPECT_EQ(scene->stateTimer, 1);
  EXPECT_TRUE(DrawsOf(scene->readyPics[0]).empty());

  EXPECT_EQ(scene->player.x, startX);
  EXPECT_EQ(scene->shots[0].active + scene->shots[1].active, 0);
  EXPECT_EQ(scene->player.jumpTime, 0);
  EXPECT_EQ(LiveBubbles(), 0);
  EXPECT_EQ(Starts("jump") + Starts("shot"), 0);
}

TEST_F(StatesTest, FirstPlayingFramesSpawnARowAndRunTheStartZoom) {
  for (int frame = 0; frame < 80; ++frame) scene->ReadyFrame();
  Buttons({});

  // The count starts at 2 because the ready phase left the timer at 1 and a Playing frame raises
  // it before drawing. The zoom therefore covers 24 frames, t = 2 to 25.
  for (int t = 2; t <= 25; ++t) {
    SCOPED_TRACE(t);
    headless::ClearDrawLog();
    EXPECT_EQ(scene->PlayingFrame(), -1);
    if (t == 2) {
      // The first Playing frame already brings in a row, and at this point a row is two bubbles.
      EXPECT_EQ(LiveBubbles(), 2);
    }
    const std::vector<DrawCall> zoom = DrawsOf(scene->readyPics[1]);
    ASSERT_EQ(zoom.size(), 1u);
    EXPECT_EQ(zoom[0].op, "DrawImageStretched");
    // The picture grows by two pixels at the left and right and by one at the top and bottom each
    // frame while it fades. At t = 2 it spans 255,198 to 385,245 with blend 245; at t = 25 it
    // spans 209,175 to 431,268 with blend 15.
    EXPECT_EQ(zoom[0].x1, 259 - 2 * t);
    EXPECT_EQ(zoom[0].y1, 200 - t);
    EXPECT_EQ(zoom[0].x2, 381 + 2 * t);
    EXPECT_EQ(zoom[0].y2, 243 + t);
    EXPECT_EQ(zoom[0].blendMode, 1);
    EXPECT_EQ(zoom[0].blendParam, 265 - 10 * t);
    // The last zoom frame still draws with t = 25 and then puts the timer back to 0, so the next
    // frame draws no zoom.
    EXPECT_EQ(scene->stateTimer, t == 25 ? 0 : t);
  }
  headless::ClearDrawLog();
  scene->PlayingFrame();
  EXPECT_TRUE(DrawsOf(scene->readyPics[1]).empty());
}

TEST_F(StatesTest, PausingHidesTheZoomAndTheBannerWhichGoOnAfterwards) {
  // Puts the zoom and the banner in the middle of their runs together, so that one pause has to
  // stop both.
  scene->state = PlayState::Playing;
  scene->stateTimer = 5;
  scene->levelUpTimer = 30;
  Buttons({}, {Pause});
  scene->PlayingFrame();
  ASSERT_EQ(scene->state, PlayState::Paused);
  Buttons({});
  headless::ClearDrawLog();
  scene->PausedFrame();
  scene->PausedFrame();
  EXPECT_TRUE(DrawsOf(scene->readyPics[1]).empty());
  EXPECT_TRUE(DrawsOf(scene->levelUpPic).empty());
  // The frame that takes the Pause press is still a full Playing frame, so it moves the timers
  // from 5 to 6 and from 30 to 31. The two paused frames add nothing.
  EXPECT_EQ(scene->stateTimer, 6);
  EXPECT_EQ(scene->levelUpTimer, 31);

  // A second press resumes, but this call is still a paused frame and leaves the timers alone. The
  // next Playing frame goes on with 7 and 32, which puts the zoom's left edge at 259 - 14 = 245.
  Buttons({}, {Pause});
  scene->PausedFrame();
  Buttons({});
  headless::ClearDrawLog();
  scene->PlayingFrame();
  const std::vector<DrawCall> zoom = DrawsOf(scene->readyPics[1]);
  ASSERT_EQ(zoom.size(), 1u);
  EXPECT_EQ(zoom[0].x1, 259 - 2 * 7);
  EXPECT_EQ(DrawsOf(scene->levelUpPic).size(), 1u);
  EXPECT_EQ(scene->levelUpTimer, 32);
}

TEST_F(StatesTest, TheClockCountsOnlyInScoreAttackAndEndsInTimeUp) {
  StartPlaying();
  // Three frames on the clock: after two calls one is left and the game goes on; the third call
  // reaches 0 and ends the game within that same frame.
  scene->timeLeft = 3;
  scene->PlayingFrame();
  scene->PlayingFrame();
  EXPECT_EQ(scene->state, PlayState::Playing);
  EXPECT_EQ(Count("HaltMusic"), 0);
  scene->PlayingFrame();
  EXPECT_EQ(scene->timeLeft, 0);
  EXPECT_EQ(scene->state, PlayState::TimeUp);
  EXPECT_EQ(Count("HaltMusic"), 1);
  EXPECT_EQ(Starts("timeUp"), 1);
  // The music has to stop before the time-up sound starts, so the halt must be the first event in
  // the log.
  EXPECT_EQ(headless::AudioLog().front().op, "HaltMusic");

  // In Endless the clock stands at 0 from the start without ending the game, so a zero clock
  // counts as time up just in the mode that counts it down.
  NewScene(GameModeKind::Endless);
  StartPlaying();
  for (int frame = 0; frame < 5; ++frame) scene->PlayingFrame();
  EXPECT_EQ(scene->timeLeft, 0);
  EXPECT_EQ(scene->state, PlayState::Playing);
}

TEST_F(StatesTest, TimeUpWinsOverAGameOverInTheSameFrameAndHandsOverAfter121Frames) {
  StartPlaying();
  // One frame on the clock and a player in the sea make both endings fall due in the same call.
  scene->timeLeft = 1;
  IntoTheSea();
  Buttons({}, {Pause});  // ignored: the game ends in this frame
  scene->PlayingFrame();
  EXPECT_EQ(scene->state, PlayState::TimeUp);
  // The splash shows that the contact with the sea was handled in this frame as well; the time up
  // merely decides which state the frame ends in.
  EXPECT_EQ(scene->splashOn, 1);
  EXPECT_EQ(Starts("decide"), 0);

  scene->score = 5000;
  // These are 121 calls, t = 0 to 120, that keep the scene. For the first sixteen the caption is
  // squeezed from both sides, from 166..474 at t = 0 to 226..414 at t = 15, with its height
  // unchanged; from t = 16 it is drawn unstretched.
  for (int t = 0; t <= 120; ++t) {
    headless::ClearDrawLog();
    ASSERT_EQ(scene->TimeUpFrame(), -1) << t;
    const std::vector<DrawCall> caption = DrawsOf(scene->timeUpPic);
    ASSERT_EQ(caption.size(), 1u);
    if (t <= 15) {
      EXPECT_EQ(caption[0].op, "DrawImageStretched");
      EXPECT_EQ(caption[0].x1, 166 + 4 * t);
      EXPECT_EQ(caption[0].x2, 474 - 4 * t);
      EXPECT_EQ(caption[0].y1, 222);
      EXPECT_EQ(caption[0].y2, 258);
    } else {
      EXPECT_EQ(caption[0].op, "DrawImage");
      EXPECT_EQ(caption[0].x1, 256);
    }
  }
  // The result is not written while the caption shows. The 122nd call both writes it and returns
  // the next scene.
  EXPECT_EQ(LastGameResult.lastScore, 0);
  EXPECT_EQ(scene->TimeUpFrame(), SceneId::NameEntry);
  EXPECT_EQ(LastGameResult.lastScore, 5000);
  // Time up sets the clear bonus; a game over clears it, as the next test checks.
  EXPECT_EQ(LastGameResult.clearBonus, 1);
}

TEST_F(StatesTest, GameOverBySeaSplashesDarkensAndHandsOverTheScore) {
  StartPlaying();
  // Starts from 1 so that the 0 expected at the end proves that the hand-over writes the field and
  // does not just leave it alone.
  LastGameResult.clearBonus = 1;
  IntoTheSea();
  scene->PlayingFrame();
  ASSERT_EQ(scene->state, PlayState::GameOver);
  EXPECT_EQ(scene->stateTimer, 0);
  EXPECT_EQ(Count("HaltMusic"), 1);
  EXPECT_EQ(Starts("splash"), 1);

  scene->score = 777;
  // A copy, taken after the splash was thrown and before the first game-over frame moves it, to
  // measure the drop's path against.
  const SplashDrop before = scene->splashDrops[5];
  for (int t = 0; t <= 120; ++t) {
    headless::ClearDrawLog();
    ASSERT_EQ(scene->GameOverFrame(), -1) << t;
    // The field darkens by one step a frame and stops at 204: t = 50 gives 205, and t = 51 and
    // later give 204.
    const int shade = t < 51 ? 255 - t : 204;
    bool sawField = false;
    for (const DrawCall& call : headless::DrawLog()) {
      if (call.handle == scene->gameOverPic) {
        // The caption keeps full brightness while the field behind it darkens, so the shade must
        // be set back before it is drawn.
        EXPECT_EQ(call.scaleR, 255);
        EXPECT_EQ(call.x1, 219);
        EXPECT_EQ(call.y1, 221);
        // The caption fades in by 5 a frame and reaches 255 at t = 51, the last blended frame;
        // from t = 52 it is drawn without blending.
        EXPECT_EQ(call.blendMode, t <= 51 ? 1 : 0) << t;
        if (t <= 51) {
          EXPECT_EQ(call.blendParam, 5 * t);
        }
      } else if (call.op == "DrawImage" || call.op == "DrawImageStretched") {
        sawField = true;
        EXPECT_EQ(call.scaleR, shade) << t;
      }
    }
    EXPECT_TRUE(sawField);
    EXPECT_EQ(DrawsOf(scene->gameOverPic).size(), 1u);
  }
  const SplashDrop& after = scene->splashDrops[5];
  // Each of the 121 frames adds 25 to the fall speed, after the drop has moved by the old speed.
  // The extra way is thus 25 * (0 + 1 + ... + 120) = 25 * 7260 = 181500; adding the speed first
  // would sum 1 to 121 instead.
  EXPECT_EQ(after.vy, before.vy + 121 * 25);
  EXPECT_EQ(after.y, before.y + 121 * before.vy + 25 * (120 * 121 / 2));
  EXPECT_EQ(after.x, before.x + 121 * before.vx);

  EXPECT_EQ(scene->GameOverFrame(), SceneId::NameEntry);
  EXPECT_EQ(LastGameResult.lastScore, 777);
  EXPECT_EQ(LastGameResult.clearBonus, 0);
}

TEST_F(StatesTest, MegaSpeedHandsOverTheLevel) {
  NewScene(GameModeKind::MegaSpeed);
  scene->state = PlayState::GameOver;
  // Goes straight to the frame of the hand-over, past the 121 frames that keep the scene.
  scene->stateTimer = 121;
  scene->score = 900;
  scene->level = 37;
  // The result field is shared by the modes: here it takes the level, 37, and the score of 900 is
  // dropped.
  EXPECT_EQ(scene->GameOverFrame(), SceneId::NameEntry);
  EXPECT_EQ(LastGameResult.lastScore, 37);
}

TEST_F(StatesTest, GameOverByTheTopRingsTheBellAndKeepsTheMusic) {
  StartPlaying();
  scene->burstFreeze = 5;  // no new row to muddle the check
  Bubble& bubble = scene->bubbles[0];
  bubble.state = BubbleState::Floating;
  bubble.x = 3200;
  bubble.y = 3100;  // top already above the screen
  scene->PlayingFrame();
  EXPECT_EQ(scene->state, PlayState::GameOver);
  EXPECT_EQ(Starts("top"), 1);
  // Unlike a fall into the sea, this ending leaves the music playing and throws no splash.
  EXPECT_EQ(Count("HaltMusic"), 0);
  EXPECT_EQ(scene->splashOn, 0);
}

// One sampled frame of the banner. The first field is the value levelUpTimer has when that frame
// draws, after the frame has raised it.
struct BannerStep {
  int u;
  int y;
  int blendMode, blendParam;
};

TEST_F(StatesTest, LevelUpBannerRisesHoldsAndLeavesByMode) {
  // The banner moves in from the bottom edge by 4 pixels a frame, from 476 at 2 to 452 at 8, while
  // its blend is 31 times the timer. It holds unblended, and from 68 the blend falls by 31 a
  // frame, from 252 to 4 at 76, as it sinks to 484.
  const BannerStep scoreAttack[] = {{2, 476, 1, 62}, {8, 452, 1, 248},  {9, 452, 0, 0},
                                    {67, 452, 0, 0}, {68, 452, 1, 252}, {76, 484, 1, 4}};
  // Here the banner comes in over the top edge and leaves the same way, at 5 pixels a frame: -20
  // at 2, 10 at 8, and from 10 at 68 back to -30 at 76. The blending follows the same course as in
  // score attack.
  const BannerStep endless[] = {
      {2, -20, 1, 62}, {8, 10, 1, 248}, {40, 10, 0, 0}, {68, 10, 1, 252}, {76, -30, 1, 4}};
  const struct {
    uint8_t mode;
    int x;
    const BannerStep* steps;
    size_t count;
  } modes[] = {{GameModeKind::ScoreAttack, 10, scoreAttack, std::size(scoreAttack)},
               {GameModeKind::Endless, 260, endless, std::size(endless)}};
  for (const auto& m : modes) {
    for (size_t i = 0; i < m.count; ++i) {
      const BannerStep& step = m.steps[i];
      SCOPED_TRACE(testing::Message() << "mode " << int(m.mode) << " u " << step.u);
      // A new scene for each step, so that no position or timer is carried over and each sampled
      // frame must come out right by itself.
      NewScene(m.mode);
      StartPlaying();
      // One less than the sampled value, because the frame raises the timer before it places and
      // draws the banner.
      scene->levelUpTimer = step.u - 1;
      headless::ClearDrawLog();
      scene->PlayingFrame();
      const std::vector<DrawCall> banner = DrawsOf(scene->levelUpPic);
      ASSERT_EQ(banner.size(), 1u);
      EXPECT_EQ(banner[0].x1, m.x);
      EXPECT_EQ(banner[0].y1, step.y);
      EXPECT_EQ(scene->levelUpY, step.y);
      EXPECT_EQ(banner[0].blendMode, step.blendMode);
      // The parameter means nothing when the picture is drawn without blending, so it is left
      // unchecked there.
      if (step.blendMode == 1) {
        EXPECT_EQ(banner[0].blendParam, step.blendParam);
      }
    }
    NewScene(m.mode);
    StartPlaying();
    // 76 is the last value with a banner; the next frame sets the timer back to 0 and draws none.
    scene->levelUpTimer = 76;
    headless::ClearDrawLog();
    scene->PlayingFrame();
    EXPECT_EQ(scene->levelUpTimer, 0);
    EXPECT_TRUE(DrawsOf(scene->levelUpPic).empty());
  }

  NewScene(GameModeKind::MegaSpeed);
  StartPlaying();
  scene->levelUpTimer = 1;
  // The timer runs its full course in this mode too, from 1 past 76 and back to 0, but without a
  // picture. The log is not cleared between these frames, so the check below covers them together.
  for (int frame = 0; frame < 76; ++frame) scene->PlayingFrame();
  EXPECT_EQ(scene->levelUpTimer, 0);
  EXPECT_TRUE(DrawsOf(scene->levelUpPic).empty());
}

// A Playing frame walks and shoots before it jumps and aims: a shot flies the way the player
// aimed in the frame before, and the aim held now counts for the next shot.
TEST_F(StatesTest, APlayingFrameShootsBeforeItTakesThisFramesAim) {
  StartPlaying();
  Buttons({Up});
  scene->PlayingFrame();
  ASSERT_EQ(scene->player.aim, ShotDirection::Up);
  // The new aim and the shot arrive in the same frame, which is what tells the two orders apart:
  // with the aim taken first, the shot would fly down.
  Buttons({Down}, {Shot});
  scene->PlayingFrame();
  ASSERT_EQ(scene->shots[0].active, 1);
  EXPECT_EQ(scene->shots[0].dir, ShotDirection::Up);
  EXPECT_EQ(scene->player.aim, ShotDirection::Down);
}

// Speed-up scores a point a frame without flashing the score; a gain of two in a frame does.
TEST_F(StatesTest, TheSpeedUpPointDoesNotFlashTheScoreAndAGainOfTwoDoes) {
  StartPlaying();
  Buttons({LogicalButton::SpeedUp});
  for (int frame = 1; frame <= 30; ++frame) {
    scene->PlayingFrame();
    // The score equals the frame number, so the point is added within the same frame in which the
    // button is held.
    ASSERT_EQ(scene->score, frame);
    ASSERT_EQ(scene->scoreFlash, 0) << frame;
  }
  scene->gain = 1;  // one more point in this frame than the speed-up gives
  scene->PlayingFrame();
  // 30 points so far, one from the speed-up and one from the gain make 32. The rise of two within
  // one frame is what sets the flash counter.
  EXPECT_EQ(scene->score, 32);
  EXPECT_EQ(scene->scoreFlash, 20);
}

TEST_F(StatesTest, PauseTakesThePressAtTheEndOfAPlayingFrame) {
  StartPlaying();
  // A cursor left on the last row, to show that opening the menu puts it back on the first.
  scene->pauseCursor = 2;
  Buttons({}, {Pause});
  scene->PlayingFrame();
  EXPECT_EQ(scene->state, PlayState::Paused);
  EXPECT_EQ(scene->pauseCursor, 0);
  EXPECT_EQ(Starts("decide"), 1);

  // The paused field stands still, but its drawing goes on.
  scene->bubbles[3].state = BubbleState::Floating;
  scene->bubbles[3].y = 30000;
  scene->timeLeft = 100;
  Buttons({Right}, {});
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(scene->PausedFrame(), -1);
  EXPECT_EQ(scene->bubbles[3].y, 30000);
  EXPECT_EQ(scene->timeLeft, 100);
  EXPECT_EQ(scene->state, PlayState::Paused);
}

// Each state draws the field, then the frame-rate readout, then its own overlays on top.
TEST_F(StatesTest, OverlaysLieOverTheReadoutWhichLiesOverTheField) {
  // The overlays are the pictures that may appear after the readout and nowhere before it. The
  // readout takes the field's shade, so at game-over timer 10 it is drawn with 255 - 10 = 245.
  const struct {
    const char* name;
    PlayState::Value state;
    int32_t stateTimer;
    std::vector<ImageHandle> overlays;
    int readoutShade;
  } cases[] = {
      {"ready", PlayState::Ready, 3, {scene->readyPics[0]}, 255},
      {"start zoom", PlayState::Playing, 5, {scene->readyPics[1]}, 255},
      {"pause menu",
       PlayState::Paused,
       0,
       {scene->pausePic, scene->continuePic, scene->retryPic, scene->stopPic},
       255},
      {"game over", PlayState::GameOver, 10, {scene->gameOverPic}, 245},
      {"time up", PlayState::TimeUp, 10, {scene->timeUpPic}, 255},
  };
  // The cases share one scene, so each sets both the state and the timer its overlay depends on
  // before it runs its single frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->state = c.state;
    scene->stateTimer = c.stateTimer;
    Buttons({});
    headless::ClearDrawLog();
    switch (c.state) {
      case PlayState::Ready:
        scene->ReadyFrame();
        break;
      case PlayState::Playing:
        scene->PlayingFrame();
        break;
      case PlayState::Paused:
        scene->PausedFrame();
        break;
      case PlayState::GameOver:
        scene->GameOverFrame();
        break;
      default:
        scene->TimeUpFrame();
        break;
    }
    const std::vector<DrawCall>& log = headless::DrawLog();
    // The log's size stands for "not found", which the assertion after the loop catches before the
    // index is used.
    size_t readout = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
      // The readout is known by its place, a text line at 0,0; other texts of the field lie
      // elsewhere.
      if (log[i].op == "DrawTextLine" && log[i].x1 == 0 && log[i].y1 == 0) readout = i;
    }
    ASSERT_LT(readout, log.size());
    EXPECT_GT(readout, 0u);  // the field came first
    EXPECT_EQ(log[readout].scaleR, c.readoutShade);
    auto isOverlay = [&](const DrawCall& call) {
      return std::find(c.overlays.begin(), c.overlays.end(), call.handle) != c.overlays.end();
    };
    for (size_t i = 0; i < readout; ++i) EXPECT_FALSE(isOverlay(log[i])) << i;
    // At least one draw must follow the readout, otherwise the loop below would pass without
    // checking an overlay.
    ASSERT_LT(readout + 1, log.size());
    for (size_t i = readout + 1; i < log.size(); ++i) EXPECT_TRUE(isOverlay(log[i])) << i;
  }
}

// State and result are those after the last frame, while the sound counts add up over all the
// frames of the case.
struct MenuCase {
  const char* name;
  std::vector<std::vector<int>> frames;  // buttons pressed in each paused frame
  int cursor;
  int32_t state;
  int result;
  int moves, decides, cancels;
};

TEST_F(StatesTest, PauseMenuRowsAndSounds) {
  // The cases with two buttons fix the order within a frame: Down, then Up, then Pause, then Jump.
  // On row 0, Down and Up make two moves and end on 0; with Up first there would be one move and
  // the cursor on 1. Pause resumes without leaving the method, so a Jump in the same frame still
  // chooses the row: both sounds play and retry is returned although the state is already Playing.
  const MenuCase cases[] = {
      {"Down to the last row and no further",
       {{Down}, {Down}, {Down}},
       2,
       PlayState::Paused,
       -1,
       2,
       0,
       0},
      {"Up at the first row does nothing", {{Up}}, 0, PlayState::Paused, -1, 0, 0, 0},
      {"Down and Up in one frame go and come back",
       {{Down, Up}},
       0,
       PlayState::Paused,
       -1,
       2,
       0,
       0},
      {"Down and Up on row 1", {{Down}, {Down, Up}}, 1, PlayState::Paused, -1, 3, 0, 0},
      {"Pause resumes with the cancel sound", {{Pause}}, 0, PlayState::Playing, -1, 0, 0, 1},
      {"Jump on continue", {{Jump}}, 0, PlayState::Playing, -1, 0, 1, 0},
      {"Jump on retry", {{Down}, {Jump}}, 1, PlayState::Paused, SceneId::Play, 1, 1, 0},
      {"Jump on stop", {{Down}, {Down}, {Jump}}, 2, PlayState::Paused, SceneId::Title, 2, 1, 0},
      {"Pause and Jump on retry still retry",
       {{Down}, {Pause, Jump}},
       1,
       PlayState::Playing,
       SceneId::Play,
       1,
       1,
       1},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, since the sound counts below are exact and must not include those
    // of the case before.
    NewScene(GameModeKind::ScoreAttack);
    scene->state = PlayState::Paused;
    scene->pauseCursor = 0;
    int result = -1;
    for (const std::vector<int>& pressed : c.frames) {
      // Clears the buttons of the frame before, so that a row does not move again by a press
      // already used.
      Buttons({});
      for (int b : pressed) InputState.held[b] = InputState.pressed[b] = 1;
      result = scene->PausedFrame();
    }
    EXPECT_EQ(scene->pauseCursor, c.cursor);
    EXPECT_EQ(scene->state, c.state);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Starts("move"), c.moves);
    EXPECT_EQ(Starts("decide"), c.decides);
    EXPECT_EQ(Starts("cancel"), c.cancels);
  }
}

TEST_F(StatesTest, PauseMenuDrawsItsRowsDimmedAndTheCursorRowOnTop) {
  scene->state = PlayState::Paused;
  scene->pauseCursor = 1;
  Buttons({});
  headless::ClearDrawLog();
  scene->PausedFrame();

  std::vector<DrawCall> menu;
  const ImageHandle pictures[] = {scene->pausePic, scene->continuePic, scene->retryPic,
                                  scene->stopPic};
  for (const DrawCall& call : headless::DrawLog()) {
    for (ImageHandle picture : pictures) {
      if (call.handle == picture) menu.push_back(call);
    }
  }
  // Five draws for four pictures: the heading, the three rows dimmed, and the cursor's row once
  // more in full brightness over its dimmed copy. The retry picture therefore comes twice, at the
  // same place.
  ASSERT_EQ(menu.size(), 5u);
  const struct {
    ImageHandle picture;
    int x, y, blendMode;
  } expected[] = {{scene->pausePic, 292, 140, 0},
                  {scene->continuePic, 281, 180, 4},
                  {scene->retryPic, 276, 220, 4},
                  {scene->stopPic, 291, 260, 4},
                  {scene->retryPic, 276, 220, 0}};
  for (size_t i = 0; i < menu.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(menu[i].handle, expected[i].picture);
    EXPECT_EQ(menu[i].x1, expected[i].x);
    EXPECT_EQ(menu[i].y1, expected[i].y);
    EXPECT_EQ(menu[i].blendMode, expected[i].blendMode);
    if (expected[i].blendMode == 4) {
      EXPECT_EQ(menu[i].blendParam, 0);
    }
  }
}

// Run over scripted frames of the headless backend.
class RunTest : public StatesTest {
 protected:
  // Presses `key` in frame `frame` (counted from Run's first ProcessMessage, 1) and lets it
  // go in the next; `extra` runs at the start of every frame.
  static void Script(std::vector<std::pair<uint64_t, int>> presses,
                     std::function<void(uint64_t)> extra = nullptr) {
    // The key state outlives a test, so keys left down by an earlier script are let go first.
    for (int key = 0; key < 256; ++key) headless::SetKey(key, false);
    // The frame number is held through a shared pointer because the callback captures by value:
    // the copies then share one number, and the callback can write to it although its own captures
    // are const.
    auto first = std::make_shared<uint64_t>(0);
    headless::OnProcessMessage([=](uint64_t frame) {
      if (*first == 0) *first = frame;
      // The backend's frame count does not start again with each Run, so it is taken relative to
      // the first frame seen: if that is 500, frame 500 is 1 and frame 589 is 90.
      const uint64_t n = frame - *first + 1;
      for (const auto& [at, key] : presses) {
        // The entries are handled in their order. Presses of one key need a frame between them, or
        // the key would stay down from one to the next and give no new press.
        if (n == at) headless::SetKey(key, true);
        if (n == at + 1) headless::SetKey(key, false);
      }
      if (extra) extra(n);
    });
  }

  // Goes through the key table, so that the scripts follow the keys bound to the buttons and not
  // fixed scan codes.
  int Key(int button) const { return keyScanCodes[button]; }
};

TEST_F(RunTest, EscReturnsAtOnceAndMusicFollowsTheChoice) {
  const char* const tracks[] = {"", "data/bgm/a.mp3", "data/bgm/b.mp3", "data/bgm/c.mp3",
                                "data/bgm/d.mp3"};
  for (int choice = 0; choice <= 5; ++choice) {
    SCOPED_TRACE(choice);
    // The set-up seeds from this very second and draws nothing itself, so the pick of choice
    // 5 is the first draw after that seed.
    srand(static_cast<unsigned>(GetCalendarTime()));
    // The remainder plus 2 lies between 2 and 9, and halving it gives 1 to 4 with two values for
    // each track: 2 and 3 give 1, 8 and 9 give 4. The random choice thus never picks silence.
    const int track = choice == 5 ? (rand() % 8 + 2) / 2 : choice;
    NewScene(GameModeKind::ScoreAttack);
    BgmChoice = choice;
    GameSettings.bgmVolume = 80;
    // A value other than the one expected below, so that the check shows that Run sets it.
    titleCursor = 2;
    // Esc is already down when Run starts, so the scene sets up its music and then ends in its
    // first frame, before presenting one.
    headless::SetKey(1, true);
    const uint64_t presented = headless::PresentCount();
    EXPECT_EQ(scene->Run(), SceneId::Quit);
    headless::SetKey(1, false);
    EXPECT_EQ(headless::PresentCount(), presented);
    EXPECT_EQ(titleCursor, TitleMusicRestart);
    EXPECT_EQ(LastGameResult.lastScore, 0);

    std::vector<headless::AudioEvent> music;
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op != "StartSound") music.push_back(event);
    }
    // Stopping the old music and setting the volume happen for each choice; the start of a file
    // comes between them and is left out for track 0.
    ASSERT_EQ(music.size(), track == 0 ? 2u : 3u);
    EXPECT_EQ(music.front().op, "HaltMusic");
    if (track != 0) {
      EXPECT_EQ(music[1].op, "StartMusicFile");
      EXPECT_EQ(music[1].file, tracks[track]);
      EXPECT_EQ(music[1].arg1, 3);
    }
    EXPECT_EQ(music.back().op, "SetMusicVolume");
    // The setting is a percentage and the backend takes 0 to 255: 80 becomes 204.
    EXPECT_EQ(music.back().arg1, 80 * 255 / 100);
  }
}

// A frame asks for messages, polls, tests Esc, clears, draws and presents; the frame in
// which Esc is found draws nothing and is not presented.
TEST_F(RunTest, EveryFrameClearsBeforeDrawingAndEscEndsItBeforeTheClear) {
  std::vector<size_t> frameStarts;
  std::vector<size_t> presents;
  // Esc goes down in the fourth frame. The hook notes the log's size as each frame begins, which
  // is the index of the first draw that frame will make.
  Script({{4, 1}}, [&](uint64_t) { frameStarts.push_back(headless::DrawLog().size()); });
  headless::OnPresent([&] { presents.push_back(headless::DrawLog().size()); });
  EXPECT_EQ(scene->Run(), SceneId::Quit);
  // The hook refers to a local vector, so it is taken out before the test returns.
  headless::OnPresent(nullptr);

  const std::vector<DrawCall>& log = headless::DrawLog();
  ASSERT_EQ(frameStarts.size(), 4u);
  ASSERT_EQ(presents.size(), 3u);
  for (size_t f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    ASSERT_LT(frameStarts[f], presents[f]);
    EXPECT_EQ(log[frameStarts[f]].op, "ClearDrawTarget");
    EXPECT_EQ(log[presents[f] - 1].handle, scene->readyPics[0]);
    // The log has the same size at the present and at the next frame's start, so nothing is drawn
    // between the two.
    EXPECT_EQ(presents[f], frameStarts[f + 1]);
  }
  // Nothing was logged after the fourth frame began, not even a clear.
  EXPECT_EQ(log.size(), frameStarts[3]);
  EXPECT_EQ(scene->stateTimer, 3);
}

TEST_F(RunTest, AClosedWindowEndsTheScene) {
  Script({}, [](uint64_t n) {
    if (n == 30) headless::RequestClose();
  });
  const uint64_t presented = headless::PresentCount();
  EXPECT_EQ(scene->Run(), SceneId::Quit);
  // The close is asked for as frame 30 takes its messages, so that frame is not presented and 29
  // are.
  EXPECT_EQ(headless::PresentCount(), presented + 29);
  headless::Enable();  // a window again for the tests that follow
}

TEST_F(RunTest, RetryAndStopFromThePauseMenu) {
  const struct {
    int downs;
    int result;
  } choices[] = {{1, SceneId::Play}, {2, SceneId::Title}};
  for (const auto& choice : choices) {
    NewScene(GameModeKind::ScoreAttack);
    // Frame 90 lies past the 80 ready frames, so the press reaches a Playing frame and opens the
    // menu.
    std::vector<std::pair<uint64_t, int>> presses = {{90, Key(Pause)}};
    // Two frames apart, so that the key is let go between the presses and each one moves the
    // cursor.
    for (int i = 0; i < choice.downs; ++i) presses.push_back({93 + 2 * i, Key(Down)});
    presses.push_back({100, Key(Jump)});
    Script(presses);
    const uint64_t presented = headless::PresentCount();
    EXPECT_EQ(scene->Run(), choice.result);
    // Jump in frame 100 makes Run return before that frame is presented, which leaves 99.
    EXPECT_EQ(headless::PresentCount(), presented + 99);
    // Leaving through the menu files no result; that happens when a game comes to its end.
    EXPECT_EQ(LastGameResult.lastScore, 0);
  }
}

TEST_F(RunTest, AGameEndsWith121PresentedFramesAndReturnsNameEntry) {
  GameMode = GameModeKind::Endless;
  NewScene(GameModeKind::Endless);
  PlayScene* s = scene.get();
  Script({}, [s](uint64_t n) {
    if (n == 110) s->player.y = 48001;  // after the start zoom, as any real fall is
  });
  const uint64_t presented = headless::PresentCount();
  // The call that hands over returns at once, so its frame does not count among the presented ones
  // below.
  EXPECT_EQ(scene->Run(), SceneId::NameEntry);
  // 80 ready frames, 30 in play (the last one falls), 121 of the game over.
  EXPECT_EQ(headless::PresentCount(), presented + 110 + 121);
  EXPECT_EQ(LastGameResult.lastScore, scene->score);
  EXPECT_EQ(LastGameResult.clearBonus, 0);
}

}  // namespace

// The cost of one Playing frame, update and drawing, with the play field at its fullest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"

namespace {

// Every pool full: 70 floating bubbles of sizes 1 to 5 over the whole field (every tenth one
// ridden before and glowing), 16 bursts in flight, 5 items, 16 pop-ups, both shots, and score
// doubling and bubble bonus running.
void FillField(PlayScene& scene) {
  scene.state = PlayState::Playing;
  scene.stateTimer = 0;
  scene.level = 12;
  scene.next = 5;
  scene.doubleTimer = 400;
  scene.bonusTimer = 400;
  scene.score = 123456;
  scene.warnBlink = 15;
  scene.riseAcc = 6000;

  for (int i = 0; i < kBubbleCount; ++i) {
    Bubble& bubble = scene.bubbles[i];
    bubble.state = BubbleState::Floating;
    bubble.colour = i % 3;
    bubble.x = (i % 10) * 6400 + 3200;
    bubble.y = 6000 + (i / 10) * 5400;
    bubble.rideTime = i % 10 == 0 ? 450 : 0;  // a few bubbles were ridden and glow
    bubble.noGrab = 0;
    bubble.pendingSize = 0;
    bubble.phase = i % 53;
    scene.SetBubbleSize(i, 1 + i % 5);
    bubble.glow = bubble.rideTime * bubble.radius / 1000;
  }

  for (int b = 0; b < kBurstCount; ++b) {
    Burst& burst = scene.bursts[b];
    burst.active = 1;
    burst.colour = b % 3;
    burst.age = b % 8;
    burst.life = 20;
    burst.x = 40 + b * 36;
    burst.y = 100 + (b % 4) * 60;
    burst.radius = 40;
    for (int p = 0; p < kParticleCount; ++p) {
      for (int t = 0; t < 4; ++t) {
        burst.partX[p][t] = burst.x * 100 + (p - 8) * 150 * (4 - t);
        burst.partY[p][t] = burst.y * 100 + (p % 5 - 2) * 150 * (4 - t);
      }
      burst.partVX[p] = (p - 8) * 25;
      burst.partVY[p] = (p % 5 - 2) * 25;
    }
  }

  for (int i = 0; i < kItemCount; ++i) {
    Item& item = scene.items[i];
    item.kind = static_cast<ItemKind::Value>(1 + i % 3);
    item.x = 5000 + i * 12000;
    item.y = 10000 + i * 3000;
    item.vx = i % 2 ? 10 : -10;
    item.vy = 50;
    item.glow = 4 * i;
  }

  for (int i = 0; i < kPopupCount; ++i) {
    ScorePopup& popup = scene.popups[i];
    popup.age = 1 + i * 2;
    popup.x = 60 + (i % 8) * 70;
    popup.y = 120 + (i / 8) * 100;
    popup.chain = 2 + i;
    popup.count = 3 + i;
  }

  const ShotDirection::Value dirs[kShotCount] = {ShotDirection::Up, ShotDirection::Right};
  for (int s = 0; s < kShotCount; ++s) {
    Shot& shot = scene.shots[s];
    shot.active = 1;
    shot.dir = dirs[s];
    shot.x = 20000 + s * 20000;
    shot.y = 40000;
    shot.vx = s ? 800 : 0;
    shot.vy = s ? 0 : -800;
    for (int t = 0; t < 2; ++t) {
      shot.trailLeft[t] = shot.x - 1200;
      shot.trailTop[t] = shot.y - 1200;
    }
    shot.left = shot.x - 1200;
    shot.right = shot.x + 1200;
    shot.top = shot.y - 1200;
    shot.bottom = shot.y + 1200;
  }
}

bool StartKit() {
  static const bool started = [] {
    std::filesystem::current_path(std::filesystem::path(PORUKANE_DATA_DIR).parent_path());
    headless::Enable();
    SetScreenMode(640, 480, 32, 60);
    return InitializeKit() == 0;
  }();
  return started;
}

// Runs `frame` on a freshly filled field in each iteration; the filling is not timed.
template <typename Frame>
void RunOnFullField(benchmark::State& state, Frame frame) {
  if (!StartKit()) {
    state.SkipWithError("the headless kit did not start");
    return;
  }
  ResetGameState();
  GameMode = GameModeKind::ScoreAttack;
  auto scene = std::make_unique<PlayScene>();
  InputState.held[LogicalButton::Right] = 1;
  InputState.held[LogicalButton::Shot] = 1;

  for (auto _ : state) {
    state.PauseTiming();
    FillField(*scene);
    srand(42);
    state.ResumeTiming();
    frame(*scene);
    benchmark::DoNotOptimize(scene->score);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The whole frame as Run gives it: clearing, the world's update, the drawing, the overlays.
void BM_PlayingFrameFullField(benchmark::State& state) {
  RunOnFullField(state, [](PlayScene& scene) {
    ClearDrawTarget();
    scene.PlayingFrame();
  });
}
BENCHMARK(BM_PlayingFrameFullField)->Unit(benchmark::kMillisecond);

// The two halves of that frame: the world's update alone, and the drawing alone.
void BM_UpdateOnlyFullField(benchmark::State& state) {
  RunOnFullField(state, [](PlayScene& scene) {
    scene.SpawnBubbleRows();
    scene.WalkAndShoot();
    scene.MoveHorizontal();
    scene.PushPlayerFromTiles();
    scene.JumpAndAim();
    scene.MoveVertical();
    scene.ResolveContacts();
    scene.PickPlayerCell();
  });
}
BENCHMARK(BM_UpdateOnlyFullField)->Unit(benchmark::kMillisecond);

void BM_DrawOnlyFullField(benchmark::State& state) {
  RunOnFullField(state, [](PlayScene& scene) {
    ClearDrawTarget();
    scene.Draw();
  });
}
BENCHMARK(BM_DrawOnlyFullField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

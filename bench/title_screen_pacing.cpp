// Runs the real game on SDL's dummy video driver into the title screen and reports the game's
// CPU share and how evenly its frames go out at 60 Hz.
//
//   title_screen_pacing [--window] [--first] [SECONDS]   (10 s by default, measured after the logo)
//
// --first measures from the game's first frame on instead (the logo, then the title screen).
//
// Without --window the game starts full screen, as on a first start (no cfg.dat); the dummy
// driver's desktop is 1024x768, so SDL's software renderer scales every frame up to it.
//
// The game runs unchanged on its real SDL path: this program only puts itself in front of
// SDL_UpdateTexture and SDL_RenderPresent to see each frame finished and leaving, which needs
// no change to the game's code.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "program/program.h"
#include "window_icon.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace {

// The logo scene takes under four seconds; the title screen is up well before this frame.
int settleFrames = 300;
constexpr int64_t kFrameNs = 1000000000 / 60;

int measuredFrames = 600;
int presents = 0;
std::vector<int64_t> stamps;   // each frame leaving
std::vector<int64_t> readies;  // each frame finished, before the frame wait
int64_t lastReady = 0;
double processCpuStart = 0, threadCpuStart = 0;
double processCpu = 0, threadCpu = 0;

int64_t NowNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

void Report(const char* windowMode) {
  double wall = static_cast<double>(stamps.back() - stamps.front()) / 1e9;
  std::vector<double> deviation;  // |interval - 1/60 s|, ms
  for (size_t i = 1; i < stamps.size(); ++i)
    deviation.push_back(std::abs(static_cast<double>(stamps[i] - stamps[i - 1] - kFrameNs)) / 1e6);
  // Lateness against each frame's deadline, retraced from the frames: deadlines step by 1/60 s
  // from the first frame, and the clock starts again after a stall of more than three frames.
  std::vector<double> lateness;
  int64_t deadline = stamps.front();
  int late = 0, drawnLate = 0;
  for (size_t i = 0; i < stamps.size(); ++i) {
    if (i > 0) deadline += kFrameNs;
    if (stamps[i] < deadline || stamps[i] > deadline + 3 * kFrameNs) deadline = stamps[i];
    double ms = static_cast<double>(stamps[i] - deadline) / 1e6;
    lateness.push_back(ms);
    if (ms > 0.5) {
      ++late;
      if (readies[i] > deadline) ++drawnLate;  // finished after its deadline: no wait could help
    }
  }
  std::printf("%s %s, %d frames in %.3f s: %.2f frames a second\n",
              settleFrames == 1 ? "from the first frame" : "title screen", windowMode,
              measuredFrames, wall, (stamps.size() - 1) / wall);
  std::printf("CPU: %.1f %% of one core for the whole game, %.1f %% on its main thread\n",
              100.0 * processCpu / wall, 100.0 * threadCpu / wall);
  std::printf("frame interval off 1/60 s: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
              Percentile(deviation, 0.5), Percentile(deviation, 0.99), Percentile(deviation, 1.0));
  std::printf(
      "lateness against the deadline: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms; "
      "%d of %zu frames later than 0.5 ms, %d of them finished drawing after their deadline\n",
      Percentile(lateness, 0.5), Percentile(lateness, 0.99), Percentile(lateness, 1.0), late,
      lateness.size(), drawnLate);
}

}  // namespace

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                                 int pitch) {
  using Update = int (*)(SDL_Texture*, const SDL_Rect*, const void*, int);
  static Update real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateTexture"));
  lastReady = NowNs();
  return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  ++presents;
  if (presents == settleFrames) {
    processCpuStart = ProcessCpuSeconds();
    threadCpuStart = ThreadCpuSeconds();
  }
  if (presents >= settleFrames && presents <= settleFrames + measuredFrames) {
    stamps.push_back(NowNs());
    readies.push_back(lastReady);
  }
  if (presents == settleFrames + measuredFrames) {
    processCpu = ProcessCpuSeconds() - processCpuStart;
    threadCpu = ThreadCpuSeconds() - threadCpuStart;
    std::raise(SIGTERM);  // SDL turns it into a quit: the game ends as a closed window ends it
  }
  real(renderer);
}

int main(int argc, char** argv) {
  bool windowed = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--window") {
      windowed = true;
    } else if (std::string(argv[i]) == "--first") {
      settleFrames = 1;
    } else {
      measuredFrames = std::max(60, std::atoi(argv[i]) * 60);
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A scratch working directory: the game's data, and no saved file of a real player touched.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("porukane-pacing-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::create_directory_symlink(PORUKANE_DATA_DIR, dir / "data");
  std::filesystem::current_path(dir);
  if (windowed) {
    // cfg.dat: both volumes 50 %, in a window, 32-bit colour.
    const unsigned char settings[4] = {50, 50, 0, 1};
    FILE* file = std::fopen("cfg.dat", "wb");
    std::fwrite(settings, 1, sizeof settings, file);
    std::fclose(file);
  }

  RegisterIconResource(101, kWindowIconRgba, 32, 32);
  int result = WinMain();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  if (result != 0 || stamps.size() < static_cast<size_t>(measuredFrames) + 1) {
    std::fprintf(stderr, "the game ended after %d frames (exit %d)\n", presents, result);
    return 1;
  }
  Report(windowed ? "in a 640x480 window" : "full screen (1024x768)");
  return 0;
}

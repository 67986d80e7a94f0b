// A long session under porukane-headless: games, name entry, results, ranking and options over
// and over, with the runner's resident memory read after every game and at the end.
//
//   build/bench/long_run_bench [FRAMES]      (600000 unless given; about 2.8 hours of play)
// With LONG_RUN_KEEP set, the run's folder (script and saved files) is left in /tmp.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One round from the title with its cursor on game start: a score-attack game played to time up
// with the pattern of the whole-game test, then out through name entry (when the score reaches
// the table), the results and the ranking; then the ranking and the options from the title.
// Every key here is harmless where a round could have drifted: x does nothing in the title and
// the results, a does nothing in the results.
class RoundScript {
 public:
  explicit RoundScript(uint64_t frames) : frames_(frames) {}

  std::string Text() {
    while (next_ + kRoundFrames < frames_) Round();
    Hold("");
    Line(frames_, "close");
    return text_;
  }

 private:
  static constexpr uint64_t kRoundFrames = 8200;

  void Round() {
    Tap("z");
    const char* const walks[8] = {"left", "", "right", "", "right", "", "left", ""};
    for (uint64_t f = 0; f < 7407; ++f) {
      std::string keys = walks[(f / 20) % 8];
      if (f % 4 == 0) keys += " x";
      if (f % 150 == 0) keys += " z";
      Hold(keys);
    }
    Tap("a");  // name entry: finish
    Tap("z");  // results: on to the ranking
    Tap("x");  // ranking: back to the title, cursor on game start
    Taps("up", 3);
    Tap("down");
    Tap("z");  // the ranking from the title
    Tap("x");
    Tap("down");
    Tap("z");  // the options
    Tap("x");
    Taps("up", 3);
  }
  void Tap(const std::string& keys) {
    Line(next_, "hold " + keys);
    Line(next_ + 1, "hold");
    held_.clear();
    next_ += 40;
  }
  void Taps(const std::string& keys, int times) {
    for (int i = 0; i < times; ++i) Tap(keys);
  }
  // The runner holds keys until the next hold line, so only a change takes a line.
  void Hold(const std::string& keys) {
    if (keys != held_) Line(next_, "hold " + keys);
    held_ = keys;
    ++next_;
  }
  void Line(uint64_t frame, const std::string& rest) {
    text_ += std::to_string(frame) + " " + rest + "\n";
  }

  uint64_t frames_;
  uint64_t next_ = 2;  // frame 1 skips the logo
  std::string held_;
  std::string text_ = "1 hold z\n";
};

double ResidentMb(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::filesystem::path RunnerPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
         "tools/runner/porukane-headless";
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t frames = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 600000;
  char pattern[] = "/tmp/porukane-long-run-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directory_symlink(PORUKANE_DATA_DIR, dir / "data");
  RoundScript script(frames);
  std::ofstream(dir / "script.txt") << script.Text();
  const std::string runner = RunnerPath();

  int out[2];
  if (pipe(out) != 0) return 1;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(runner.c_str(), runner.c_str(), "script.txt", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");

  // Each round passes the title music's restart by the ranking: the memory is read there, at the
  // same point of every round, with the play scene's pictures and sounds given back; and every
  // 20 ms to the end, which a run may reach in a quiet scene.
  std::atomic<bool> ended = false;
  std::atomic<double> last = -1;
  std::thread sampler([&] {
    while (!ended) {
      const double now = ResidentMb(child);
      if (now > 0) last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::vector<std::pair<uint64_t, double>> rounds;
  uint64_t games = 0;
  char line[512];
  while (std::fgets(line, sizeof line, lines) != nullptr) {
    const std::string text = line;
    games += text.find(" music data/bgm/a.mp3") != std::string::npos;
    if (text.find(" music data/bgm/title.mp3") != std::string::npos && games > 0)
      rounds.emplace_back(std::strtoull(line, nullptr, 10), ResidentMb(child));
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  ended = true;
  sampler.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (std::getenv("LONG_RUN_KEEP") == nullptr) std::filesystem::remove_all(dir);

  std::printf("%llu frames in %.1f s (%.0f a second), exit %d, %llu games\n",
              static_cast<unsigned long long>(frames), seconds, frames / seconds,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
              static_cast<unsigned long long>(games));
  std::printf("resident memory back at the title after a game (frame: MB):");
  for (size_t i = 0; i < rounds.size(); ++i) {
    if (i < 3 || i % 8 == 0 || i + 1 == rounds.size())
      std::printf(" %llu: %.1f", static_cast<unsigned long long>(rounds[i].first),
                  rounds[i].second);
  }
  std::printf("\nat the end %.1f MB, peak %.1f MB\n", last.load(), usage.ru_maxrss / 1024.0);
  // A single reading moves by a few MB with what the allocator happens to keep, so the first ten
  // games are set against the last ten by their medians.
  if (rounds.size() >= 20) {
    auto median = [&](size_t from) {
      std::vector<double> mb;
      for (size_t i = from; i < from + 10; ++i) mb.push_back(rounds[i].second);
      std::sort(mb.begin(), mb.end());
      return (mb[4] + mb[5]) / 2;
    };
    const double first = median(0), last10 = median(rounds.size() - 10);
    std::printf(
        "median after the first ten games %.1f MB, after the last ten %.1f MB: growth %.2f MB\n",
        first, last10, last10 - first);
  }
  return 0;
}

// Runs the whole game under porukane-headless in a fresh working directory of its own:
// data/ linked in, saved files laid down first, then the printed lines and the files left behind.
//
//   Script script;
//   script.Tap("z");        // frame 1: decide skips the logo
//   script.Tap("esc");
//   ProgramRun run;
//   run.WriteFile("cfg.dat", {30, 70, 1, 1});
//   int code = run.Run(script.Text());
//   run.Lines();            // "F sound FILE", "F music FILE loop", ...
//   run.ReadFile("cfg.dat");
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

// Builds a script frame by frame: each step takes the frames it says, so Next() is always the
// frame of the next step (one ProcessMessage, that is one scene frame).
class Script {
 public:
  // Holds `keys` for one frame, then nothing for one frame. Returns the frame of the press.
  uint64_t Tap(const std::string& keys) {
    uint64_t frame = next_;
    Line(frame, "hold " + keys);
    Line(frame + 1, "hold");
    next_ += 2;
    return frame;
  }
  // Taps `keys` `times` times; returns the frame of the last press.
  uint64_t Taps(const std::string& keys, int times) {
    uint64_t frame = next_;
    for (int i = 0; i < times; ++i) frame = Tap(keys);
    return frame;
  }
  // Holds `keys` from the next frame on and goes on one frame.
  uint64_t Hold(const std::string& keys) {
    Line(next_, "hold " + keys);
    return next_++;
  }
  void Idle(uint64_t frames) { next_ += frames; }
  void Shot(const std::string& file) { Line(next_, "shot " + file); }
  void ShotAt(uint64_t frame, const std::string& file) { Line(frame, "shot " + file); }
  uint64_t Close() {
    Line(next_, "close");
    return next_++;
  }
  uint64_t Next() const { return next_; }
  const std::string& Text() const { return text_; }

 private:
  void Line(uint64_t frame, const std::string& rest) {
    text_ += std::to_string(frame) + " " + rest + "\n";
  }
  std::string text_;
  uint64_t next_ = 1;
};

class ProgramRun {
 public:
  ProgramRun() : dir_(support::MakeTempDir("run")) { support::LinkData(dir_); }
  // A run in `dir`, made afresh and kept afterwards.
  explicit ProgramRun(const std::filesystem::path& dir) : dir_(dir), keep_(true) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    support::LinkData(dir_);
  }
  // The run that tests/program/game_recorder.cpp made of the whole game `name` in this suite
  // pass: its printed lines, exit status and files, read as if it had just run.
  static ProgramRun Recorded(const std::string& name) {
    ProgramRun run(std::filesystem::path(PORUKANE_GAMES_DIR) / name, Existing{});
    std::ifstream status(run.dir_ / "exit.txt");
    status >> run.exitCode_;
    std::ifstream in(run.dir_ / "stdout.txt");
    for (std::string line; std::getline(in, line);) run.lines_.push_back(line);
    return run;
  }
  // The directory stays when PORUKANE_KEEP_RUNS is set, to look at what a run left.
  ~ProgramRun() {
    if (!keep_ && std::getenv("PORUKANE_KEEP_RUNS") == nullptr) std::filesystem::remove_all(dir_);
  }
  ProgramRun(ProgramRun&& other) noexcept
      : dir_(std::move(other.dir_)),
        keep_(other.keep_),
        exitCode_(other.exitCode_),
        lines_(std::move(other.lines_)) {
    other.keep_ = true;
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    support::WriteFile(dir_ / name, bytes);
  }

  // Puts `bytes` in place of one data file (say "graph/s_nowloading.dat") for this run only:
  // data/ becomes a tree of links to the real files, with this one file of its own.
  void ReplaceDataFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path data = dir_ / "data";
    if (std::filesystem::is_symlink(data)) {
      std::filesystem::remove(data);
      std::filesystem::path source = PORUKANE_DATA_DIR;
      std::filesystem::create_directory(data);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        std::filesystem::path target = data / std::filesystem::relative(entry.path(), source);
        if (entry.is_directory()) {
          std::filesystem::create_directory(target);
        } else {
          std::filesystem::create_symlink(entry.path(), target);
        }
      }
    }
    std::filesystem::path file = data / relative;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    WriteFile("data/" + relative, bytes);
  }

  // Runs the script; returns the program's exit status as the shell sees it (-1 is 255).
  int Run(const std::string& script, int64_t startTime = 1000000000) {
    std::ofstream(dir_ / "script.txt") << script;
    pid_t child = fork();
    if (child == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(127);
      int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      std::string time = std::to_string(startTime);
      execl(PORUKANE_RUNNER, PORUKANE_RUNNER, "--time", time.c_str(), "script.txt",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ofstream(dir_ / "exit.txt") << exitCode_ << "\n";
    lines_.clear();
    std::ifstream in(dir_ / "stdout.txt");
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    return exitCode_;
  }

  int ExitCode() const { return exitCode_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The printed lines that contain `part`, in order.
  std::vector<std::string> LinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }
  std::string Stderr() const { return ReadText("stderr.txt"); }

  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  std::vector<uint8_t> ReadFile(const std::string& name) const {
    return support::ReadFile(dir_ / name);
  }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path Path(const std::string& name = "") const { return dir_ / name; }

 private:
  struct Existing {};
  ProgramRun(const std::filesystem::path& dir, Existing) : dir_(dir), keep_(true) {}

  std::filesystem::path dir_;
  bool keep_ = false;
  int exitCode_ = -1;
  std::vector<std::string> lines_;
};

// A printed line as the runner writes it: the frame, then the rest (" sound FILE", ...).
inline std::string At(uint64_t frame, const std::string& rest) {
  return std::to_string(frame) + rest;
}

inline bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
inline bool Has(const ProgramRun& run, const std::string& line) { return Has(run.Lines(), line); }

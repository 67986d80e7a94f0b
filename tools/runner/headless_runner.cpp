// porukane-headless: runs the game on the headless backend from a script of held keys,
// screenshots and window closes, and prints every sound and music call as it happens.
//
//   porukane-headless [--time SECONDS] SCRIPT
//   F hold KEY...   from frame F on exactly these are held (esc up down left right z x c a s d
//                   q w space, pad1..pad12, padup paddown padleft padright)
//   F shot FILE.png the first frame presented from frame F on is saved
//   F close         the window is closed in frame F
// Frame F is the F-th ProcessMessage call, from 1. '#' starts a comment.
// SIGTERM and SIGINT close the window in the next frame, as SDL makes them do for the game
// itself: the game ends as on a close, with what it printed flushed, and the exit code is the
// game's own (0).
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "program/program.h"
#include "shell/game_state.h"

namespace {

constexpr uint64_t kFrameLimit = 1000000;

struct ScriptLine {
  uint64_t frame = 0;
  std::string op;                  // hold, shot, close
  std::vector<std::string> words;  // keys, or the picture's file
};

struct HeldSet {
  uint8_t keys[256] = {};
  int padWord = 0;
};

bool AddHeld(const std::string& key, HeldSet& held) {
  static const std::map<std::string, int> kScanCodes = {
      {"esc", 1}, {"up", 200}, {"down", 208}, {"left", 203}, {"right", 205},
      {"z", 44},  {"x", 45},   {"c", 46},     {"a", 30},     {"s", 31},
      {"d", 32},  {"q", 16},   {"w", 17},     {"space", 57}};
  static const std::map<std::string, int> kPadDirections = {
      {"paddown", 1}, {"padleft", 2}, {"padright", 4}, {"padup", 8}};
  if (auto it = kScanCodes.find(key); it != kScanCodes.end()) {
    held.keys[it->second] = 1;
    return true;
  }
  if (auto it = kPadDirections.find(key); it != kPadDirections.end()) {
    held.padWord |= it->second;
    return true;
  }
  if (key.rfind("pad", 0) == 0 && key.size() > 3) {
    int n = std::atoi(key.c_str() + 3);
    if (n >= 1 && n <= 12 && std::to_string(n) == key.substr(3)) {
      held.padWord |= 16 << (n - 1);
      return true;
    }
  }
  return false;
}

bool ParseScript(const char* path, std::vector<ScriptLine>& lines) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "porukane-headless: cannot read %s\n", path);
    return false;
  }
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    ScriptLine line;
    std::string frame;
    if (!(words >> frame)) continue;
    bool ok = frame.find_first_not_of("0123456789") == std::string::npos &&
              (line.frame = std::strtoull(frame.c_str(), nullptr, 10)) >= 1 &&
              static_cast<bool>(words >> line.op);
    for (std::string word; words >> word;) line.words.push_back(word);
    HeldSet check;
    if (ok && line.op == "hold") {
      for (const std::string& key : line.words) ok = ok && AddHeld(key, check);
    } else if (ok && line.op == "shot") {
      ok = line.words.size() == 1;
    } else if (ok && line.op == "close") {
      ok = line.words.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "porukane-headless: %s:%d: cannot read this line\n", path, number);
      return false;
    }
    lines.push_back(line);
  }
  return true;
}

std::vector<ScriptLine> script;  // by frame, in the file's order within a frame
size_t nextLine = 0;             // the first line of a frame still to come
std::vector<std::string> pendingShots;
uint64_t currentFrame = 0;
volatile sig_atomic_t stopAsked = 0;

void AskStop(int) { stopAsked = 1; }

// Installed before the kit starts: SDL then leaves these two signals to the runner.
void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = AskStop;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Runs at the start of every ProcessMessage: applies the script lines of this frame.
void OnFrame(uint64_t frame) {
  currentFrame = frame;
  if (stopAsked) headless::RequestClose();
  if (frame > kFrameLimit) {
    std::fprintf(stderr, "porukane-headless: gave up after %llu frames\n",
                 static_cast<unsigned long long>(kFrameLimit));
    std::fflush(stdout);
    std::_Exit(3);
  }
  for (; nextLine < script.size() && script[nextLine].frame <= frame; ++nextLine) {
    const ScriptLine& line = script[nextLine];
    if (line.frame != frame) continue;
    if (line.op == "hold") {
      HeldSet held;
      for (const std::string& key : line.words) AddHeld(key, held);
      headless::SetKeyboard(held.keys);
      headless::SetPad(held.padWord);
    } else if (line.op == "shot") {
      pendingShots.push_back(line.words[0]);
    } else if (line.op == "close") {
      headless::RequestClose();
    }
  }
}

void OnPresent() {
  for (const std::string& file : pendingShots) {
    if (!headless::SavePresentedPng(file)) {
      std::fprintf(stderr, "porukane-headless: cannot write %s\n", file.c_str());
    }
  }
  pendingShots.clear();
}

void OnAudio(const headless::AudioEvent& event) {
  unsigned long long frame = currentFrame;
  if (event.op == "StartSound") {
    std::printf("%llu sound %s\n", frame, event.file.c_str());
  } else if (event.op == "StartMusicFile") {
    std::printf("%llu music %s %s\n", frame, event.file.c_str(), event.arg1 == 3 ? "loop" : "once");
  } else if (event.op == "HaltMusic") {
    std::printf("%llu halt-music\n", frame);
  } else if (event.op == "SetMusicVolume") {
    std::printf("%llu music-volume %d\n", frame, event.arg1);
  } else if (event.op == "HaltSound") {
    std::printf("%llu halt-sound %s\n", frame, event.file.c_str());
  } else if (event.op == "ReleaseSound") {
    std::printf("%llu release-sound %s\n", frame, event.file.c_str());
  } else {
    std::printf("%llu %s %s\n", frame, event.op.c_str(), event.file.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t startTime = 1000000000;
  const char* scriptPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--time" && i + 1 < argc) {
      startTime = std::strtoll(argv[++i], nullptr, 10);
    } else if (scriptPath == nullptr && arg.rfind("--", 0) != 0) {
      scriptPath = argv[i];
    } else {
      scriptPath = nullptr;
      break;
    }
  }
  if (scriptPath == nullptr) {
    std::fprintf(stderr, "usage: porukane-headless [--time SECONDS] SCRIPT\n");
    return 2;
  }
  if (!ParseScript(scriptPath, script)) return 2;
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });

  CatchStopSignals();
  headless::Enable(startTime);
  headless::OnProcessMessage(OnFrame);
  headless::OnPresent(OnPresent);
  headless::OnAudio(OnAudio);
  headless::KeepAudioLog(false);
  int code = WinMain();
  std::fflush(stdout);
  return code;
}

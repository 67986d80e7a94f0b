// Whole-program runs into the menus: the lines the menu sounds and the title music print, and
// the scripts that reach the options screen and the key configuration.
#pragma once

#include <string>

#include "tests/support/program_harness.h"

inline const std::string kMove = " sound data/se/pochi01@11.wav";
inline const std::string kDecide = " sound data/se/cursor04.wav";
inline const std::string kCancel = " sound data/se/cursor05.wav";
inline const std::string kTitleMusic = "music data/bgm/title.mp3";

// From the start to the options screen: the logo skipped, the title's options row decided.
inline Script ToOptions() {
  Script script;
  script.Tap("z");
  script.Taps("down", 2);
  script.Tap("z");
  return script;
}

// From the options screen's first row to the key configuration (it opens only with pad input).
inline void OptionsToKeyConfig(Script& script) {
  script.Taps("down", 5);
  script.Tap("z pad12");
}

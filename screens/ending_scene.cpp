// The ending after the highest grade: the ending text scrolls up over a still picture with
// its own music; decide fades out to the ranking.
#include "screens/ending_scene.h"

#include <cstring>

#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// The next byte of the text, with CR LF read as a single LF; a lone CR stays.
int NextTextByte(FILE* file) {
  const int byte = std::fgetc(file);
  if (byte != '\r') return byte;
  const int after = std::fgetc(file);
  if (after == '\n') return '\n';
  if (after != EOF) std::ungetc(after, file);
  return '\r';
}

// One read of at most count - 1 bytes up to and including a LF; false (the slot untouched)
// when the stream had ended.
bool ReadTextLine(FILE* file, char* slot, int count) {
  int length = 0;
  while (length < count - 1) {
    const int byte = NextTextByte(file);
    if (byte == EOF) break;
    slot[length++] = static_cast<char>(byte);
    if (byte == '\n') break;
  }
  if (length == 0) return false;
  slot[length] = '\0';
  return true;
}

}  // namespace

void ReadEndingText(FILE* file, char lines[kEndingSlots][kEndingSlotBytes]) {
  for (int i = 0; i < kEndingSlots; ++i) {
    if (!ReadTextLine(file, lines[i], kEndingSlotBytes)) break;
  }
  for (int i = 0; i < kEndingSlots; ++i) {
    const size_t length = std::strlen(lines[i]);
    if (length > 0 && lines[i][length - 1] == '\n') lines[i][length - 1] = ' ';
  }
}

EndingScene::EndingScene() {
  state = EndingState::FadeIn;
  fade = 0;
  white = MakeColorValue(255, 255, 255);
  scroll = 5300;
  for (char* slot : lines) std::strcpy(slot, " ");
  backImage = LoadImageFile("data/graph/g_sbg.dat");
}

EndingScene::~EndingScene() {
  SetColorScale(255, 255, 255);
  DeleteAllImages(0);
}

int EndingScene::Run() {
  SetColorScale(0, 0, 0);
  // Opened raw: the CR LF of a text-mode read is folded by ReadEndingText itself, the same on
  // every system. A missing file leaves every slot a single space.
  if (FILE* file = std::fopen("data/dat/ed.dat", "rb")) {
    ReadEndingText(file, lines);
    std::fclose(file);
  }
  StartMusicFile("data/bgm/ed.mp3", 3);
  SetMusicVolume(VolumeLevel(GameSettings.bgmVolume));

  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();
    DrawImage(0, 0, backImage, 0);
    DrawFpsReadout();
    if (scroll > -17000) scroll -= 8;
    for (int i = 0; i < kEndingSlots; ++i) {
      DrawTextLine(340, scroll / 10 + 20 * i, lines[i], white, 0);
    }
    switch (state) {
      case EndingState::FadeIn:
        SetColorScale(5 * fade, 5 * fade, 5 * fade);
        if (++fade > 51) {
          SetColorScale(255, 255, 255);
          state = EndingState::Show;
        }
        break;
      case EndingState::Show:
        if (InputState.pressed[LogicalButton::Jump]) {
          fade = 51;
          state = EndingState::FadeOut;
        }
        break;
      case EndingState::FadeOut:
        SetColorScale(5 * fade, 5 * fade, 5 * fade);
        if (--fade < 0) return SceneId::Ranking;
        break;
    }
    PresentFrame();
  }
  return SceneId::Quit;
}

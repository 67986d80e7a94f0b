// Mode select: the skip while nothing is unlocked, the value ranges and their arrows, the
// order of the buttons within a frame, the ways out, and the description texts.
#include <iconv.h>

#include "screens/mode_select_scene.h"
#include "tests/support/screen_fixture.h"

namespace {

constexpr const char* kArrows = "data/graph/s_lr.dat";

std::string ToShiftJis(const std::string& utf8) {
  iconv_t convert = iconv_open("CP932", "UTF-8");
  std::string in = utf8;
  std::string out(in.size() * 2, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(convert);
  out.resize(out.size() - outLeft);
  return out;
}

class ModeSelectTest : public ScreenTest {
 protected:
  // Runs one visit; the clean-up has run when it returns.
  int Visit() {
    ModeSelectScene scene;
    int next = scene.Run();
    lastMode = scene.chosenMode;
    lastBgm = scene.chosenBgm;
    return next;
  }
  int32_t lastMode = -1;
  int32_t lastBgm = -1;
};

TEST_F(ModeSelectTest, NothingUnlockedStartsScoreAttackAtOnce) {
  GameMode = GameModeKind::Endless;
  BgmChoice = 4;
  EXPECT_EQ(Visit(), SceneId::Play);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(headless::PresentCount(), 0u);
  EXPECT_TRUE(StartedSounds().empty());
  EXPECT_EQ(GameMode, GameModeKind::ScoreAttack);
  EXPECT_EQ(BgmChoice, 4);
}

TEST_F(ModeSelectTest, ValuesStayWithinWhatIsUnlocked) {
  struct Case {
    uint8_t modes, bgms;
    int32_t wantMode, wantBgm;
  };
  // The last two come only from an edited sav.dat: the choices stop at the last title.
  for (Case c : {Case{1, 2, 1, 2}, Case{2, 5, 2, 5}, Case{200, 77, 2, 5}}) {
    SCOPED_TRACE(int(c.modes));
    Restart();
    UnlockProgress = {c.modes, c.bgms};
    for (int i = 0; i < 8; ++i) Tap(1 + 2 * i, {key::Right});
    Tap(20, {key::Down});
    for (int i = 0; i < 8; ++i) Tap(22 + 2 * i, {key::Right});
    Tap(40, {key::Z});
    EXPECT_EQ(Visit(), SceneId::Play);
    EXPECT_EQ(GameMode, c.wantMode);
    EXPECT_EQ(BgmChoice, c.wantBgm);
    // At the top of the range only the left arrow shows.
    auto frames = DrawFrames();
    ASSERT_GE(frames.size(), 39u);
    EXPECT_TRUE(Images(frames[37], kArrows, 1).empty());
    ASSERT_EQ(Images(frames[37], kArrows, 0).size(), 1u);
    EXPECT_EQ(Images(frames[37], kArrows, 0)[0].y1, 270);
  }
}

TEST_F(ModeSelectTest, ArrowsShowWhereTheValueCanMove) {
  UnlockProgress = {2, 5};
  Tap(3, {key::Right});
  Tap(5, {key::Right});
  Hold(7, 7, {key::Esc});
  EXPECT_EQ(Visit(), SceneId::Quit);
  auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 6u);
  auto arrowsOf = [&](int frame) {
    std::vector<std::pair<int, int>> found;
    for (const auto& call : Images(frames[frame - 1], kArrows))
      found.push_back({call.cell, call.x1});
    return found;
  };
  using Arrows = std::vector<std::pair<int, int>>;
  EXPECT_EQ(arrowsOf(1), (Arrows{{1, 615}}));            // mode 0: right only
  EXPECT_EQ(arrowsOf(3), (Arrows{{1, 615}, {0, 400}}));  // stepped to 1 in this frame
  EXPECT_EQ(arrowsOf(4), (Arrows{{1, 615}, {0, 400}}));
  EXPECT_EQ(arrowsOf(6), (Arrows{{0, 400}}));  // mode 2: left only
  EXPECT_EQ(Images(frames[5], kArrows)[0].y1, 195);
  // A new value shows its title from the next frame on.
  EXPECT_EQ(Images(frames[2], "data/graph/s_scoreattack.dat").size(), 1u);
  ASSERT_EQ(Images(frames[3], "data/graph/s_endless.dat").size(), 1u);
  EXPECT_EQ(Images(frames[3], "data/graph/s_endless.dat")[0].x1, 442);
  EXPECT_EQ(Images(frames[5], "data/graph/s_megaspeed.dat")[0].x1, 420);
}

TEST_F(ModeSelectTest, RightAndLeftInOneFrame) {
  UnlockProgress = {2, 5};
  Tap(1, {key::Right, key::Left});  // mode 0 -> 1 -> 0
  Tap(3, {key::Right});
  Tap(5, {key::Right});             // mode 2
  Tap(7, {key::Right, key::Left});  // Right does nothing at the top: 1
  Tap(9, {key::Esc});
  Visit();
  EXPECT_EQ(lastMode, 1);
  EXPECT_EQ(StartedSounds(), std::vector<std::string>(5, kMoveSound));
}

TEST_F(ModeSelectTest, DownIsTakenBeforeTheValueButtons) {
  UnlockProgress = {2, 5};
  BgmChoice = 1;
  Tap(1, {key::Down, key::Right});  // the music row takes the Right
  Tap(3, {key::Esc});
  Visit();
  EXPECT_EQ(lastMode, 0);
  EXPECT_EQ(lastBgm, 2);
  EXPECT_EQ(GameMode, 0);
  EXPECT_EQ(BgmChoice, 2);
}

TEST_F(ModeSelectTest, WaysOut) {
  struct Case {
    std::vector<std::vector<int>> taps;  // one every other frame
    int want;
    std::string lastSound;
  };
  const std::vector<Case> cases = {
      {{{key::Z}}, SceneId::Play, kDecideSound},  // decide on the mode row
      {{{key::Down}, {key::Down}, {key::Z}}, SceneId::Play, kDecideSound},  // on go
      {{{key::Down}, {key::Down}, {key::Down, key::Z}},
       SceneId::Title,
       kDecideSound},  // reaches back
      {{{key::Down}, {key::X}}, SceneId::Title, kCancelSound},
      {{{key::Down}, {key::Down}, {key::Down}, {key::X, key::Z}}, SceneId::Title, kCancelSound},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Restart();
    UnlockProgress = {1, 2};
    GameMode = GameModeKind::Endless;
    BgmChoice = 2;
    int frame = 1;
    for (const auto& keys : cases[i].taps) {
      Tap(frame, keys);
      frame += 2;
    }
    EXPECT_EQ(Visit(), cases[i].want);
    EXPECT_EQ(Frame(), frame - 2);
    EXPECT_EQ(headless::PresentCount(),
              static_cast<uint64_t>(frame - 3));  // the last one unpresented
    EXPECT_EQ(StartedSounds().back(), cases[i].lastSound);
    EXPECT_EQ(GameMode, GameModeKind::Endless);  // kept whichever way the scene is left
    EXPECT_EQ(BgmChoice, 2);
  }
}

TEST_F(ModeSelectTest, DescriptionsAndMusicTitles) {
  const char* lines[3][2] = {
      {"手軽に遊べるいつものモード", "2分以内にスコアを稼げ！"},
      {"時間制限無しのサバイバルモード", "限界にチャレンジせよ！"},
      {"泡1個でレベルアップする超高速モード", "このスピードについてこれるか!?"},
  };
  UnlockProgress = {2, 5};
  BgmChoice = 0;
  Tap(2, {key::Right});
  Tap(4, {key::Right});
  Tap(6, {key::Down});
  Tap(8, {key::Right});
  Tap(10, {key::Esc});
  Visit();
  auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 9u);
  for (int mode = 0; mode < 3; ++mode) {
    std::vector<headless::DrawCall> texts;
    for (const auto& call : frames[1 + 2 * mode]) {
      if (call.op == "DrawTextLine" && call.x1 == 10) texts.push_back(call);
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, ToShiftJis(lines[mode][0]));
    EXPECT_EQ(texts[1].text, ToShiftJis(lines[mode][1]));
    EXPECT_EQ(texts[0].x1, 10);
    EXPECT_EQ(texts[0].y1, 220);
    EXPECT_EQ(texts[1].y1, 240);
  }
  // No music: its title without the note; music 1: the note at (420, 272).
  EXPECT_TRUE(Images(frames[7], "data/graph/s_onpu.dat").empty());
  EXPECT_EQ(Images(frames[7], "data/graph/s_bgm0.dat").at(0).x1, 494);
  EXPECT_EQ(Images(frames[8], "data/graph/s_onpu.dat").at(0).x1, 420);
  EXPECT_EQ(Images(frames[8], "data/graph/s_bgm1.dat").at(0).x1, 464);
}

}  // namespace

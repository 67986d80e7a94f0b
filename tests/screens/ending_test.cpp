// Ending: the slots read from the ending text, the scroll and where it stops, the fades and
// when decide is taken, and the colour scale put back however the scene ends.
#include <cstdio>
#include <cstring>

#include "screens/ending_scene.h"
#include "tests/support/screen_fixture.h"

namespace {

using Slots = std::vector<std::string>;

// The slots that ReadEndingText makes of a text, the first `count` of them.
Slots ReadSlots(const std::string& text, int count) {
  static char lines[kEndingSlots][kEndingSlotBytes];
  for (char* slot : lines) std::strcpy(slot, " ");
  FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  ReadEndingText(file, lines);
  std::fclose(file);
  return Slots(lines, lines + count);
}

TEST(EndingTextTest, Slots) {
  const std::string a62(62, 'a'), a63(63, 'a'), a70(70, 'a');
  struct Case {
    std::string text;
    Slots want;
  };
  const Case cases[] = {
      {"", {" ", " "}},
      {a62 + "\n" + "b\n", {a62 + " ", "b ", " "}},
      {a63 + "\n" + "\n", {a63, " ", " ", " "}},  // the LF of a 63-byte line is a slot of its own
      {a70 + "\n", {a63, "aaaaaaa ", " "}},
      {"ab\r\ncd\r\n", {"ab ", "cd ", " "}},        // CR LF is read as LF
      {a62 + "\r\n" + "x", {a62 + " ", "x", " "}},  // a last line without a LF shows whole
      {"a\rb\n\r", {"a\rb ", "\r", " "}},           // a lone CR stays
      {"  x  \n", {"  x   ", " "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSlots(c.text, static_cast<int>(c.want.size())), c.want) << c.text;
  }
  std::string many;
  for (int i = 0; i < 300; ++i) many += "line " + std::to_string(i) + "\n";
  Slots all = ReadSlots(many, kEndingSlots);
  EXPECT_EQ(all.front(), "line 0 ");
  EXPECT_EQ(all.back(), "line 255 ");
}

class EndingTest : public ScreenTest {
 protected:
  // The colour scale in force: drawn with, and read back from, the draw log.
  static int ColourScaleNow() {
    headless::EnableDrawLog(true);
    DrawRectangle(0, 0, 1, 1, 0, 1);
    return headless::DrawLog().back().scaleR;
  }
  static int BackScale(const std::vector<headless::DrawCall>& frame) {
    for (const auto& call : frame) {
      if (call.op == "DrawImage" && call.x1 == 0 && call.y1 == 0 && call.flag == 0)
        return call.scaleR;
    }
    return -1;
  }
};

TEST_F(EndingTest, FadesAndDecide) {
  WriteBytes("data/dat/ed.dat", "Hello\r\n");
  Tap(20, {key::X});  // cancel does nothing here
  Tap(52, {key::Z});  // the frame that ends the fade-in does not read decide
  Tap(54, {key::Z});
  Tap(60, {key::Z});  // nor does the fade-out
  int next = 0;
  {
    EndingScene scene;
    next = scene.Run();
  }
  EXPECT_EQ(next, SceneId::Ranking);
  EXPECT_EQ(Frame(), 106);
  EXPECT_EQ(headless::PresentCount(), 105u);
  EXPECT_EQ(ColourScaleNow(), 255);
  auto music = MusicEvents();
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0].file, "data/bgm/ed.mp3");
  EXPECT_EQ(music[0].arg1, 3);
  EXPECT_EQ(music[1].arg1, 127);

  auto frames = DrawFrames();
  ASSERT_GE(frames.size(), 106u);
  const std::pair<int, int> scales[] = {{1, 0},    {2, 0},    {3, 5},    {52, 250},
                                        {53, 255}, {56, 255}, {57, 250}, {106, 5}};
  for (auto [frame, scale] : scales) EXPECT_EQ(BackScale(frames[frame - 1]), scale) << frame;
  std::vector<headless::DrawCall> texts;
  for (const auto& call : frames[0]) {
    if (call.op == "DrawTextLine" && call.x1 == 340) texts.push_back(call);
  }
  ASSERT_EQ(texts.size(), 256u);
  EXPECT_EQ(texts[0].text, "Hello ");
  EXPECT_EQ(texts[0].y1, 529);
  EXPECT_EQ(texts[1].text, " ");
  EXPECT_EQ(texts[255].y1, 529 + 20 * 255);
}

TEST_F(EndingTest, ScrollStopsAndEscLeavesFullBrightness) {
  // No ed.dat: every slot a single space; the scene runs as usual.
  Tap(2900, {key::Esc});
  std::vector<int32_t> scroll;
  int next = 0;
  {
    EndingScene scene;
    headless::OnPresent([&] {
      scroll.push_back(scene.scroll);
      headless::EnableDrawLog(false);
    });
    next = scene.Run();
    for (const char* slot : scene.lines) ASSERT_STREQ(slot, " ");
  }
  EXPECT_EQ(next, SceneId::Quit);
  ASSERT_EQ(scroll.size(), 2899u);
  EXPECT_EQ(scroll[0], 5292);
  EXPECT_EQ(scroll[2786], -16996);
  EXPECT_EQ(scroll[2787], -17004);  // stops 4 tenths past -17000, after 2788 frames
  EXPECT_EQ(scroll.back(), -17004);

  // Esc in the middle of a fade: the clean-up puts the colour scale back.
  Restart();
  Tap(30, {key::Esc});
  {
    EndingScene scene;
    EXPECT_EQ(scene.Run(), SceneId::Quit);
    EXPECT_LT(ColourScaleNow(), 255);
  }
  EXPECT_EQ(ColourScaleNow(), 255);
}

}  // namespace

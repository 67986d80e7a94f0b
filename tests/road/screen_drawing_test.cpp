// What the logo, title, option and key configuration screens draw in a frame, call by call
// from the headless log: each picture at its place with its blending and colour scale, over
// the menu backdrop and the frame-rate readout (which these tests leave out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "screens/key_config_scene.h"
#include "screens/logo_scene.h"
#include "screens/option_scene.h"
#include "screens/title_scene.h"
#include "shell/game_state.h"
#include "tests/road/road_fixture.h"

namespace {

// Turns the draw log into text, one line for each call, so that a test compares a whole frame with
// a list in drawing order. A missing, extra, moved or reordered call fails it, as does a changed
// blending or scale.
class ScreenDrawingTest : public RoadTest {
 protected:
  // One frame's own calls, each as "op file#cell x,y[,x2,y2] t<flag> b<mode>[/<param>] s<scale>",
  // without the backdrop's picture, boxes and circles and the readout at the top left.
  std::vector<std::string> Calls(const std::vector<headless::DrawCall>& frame) const {
    std::vector<std::string> calls;
    const ColorValue white = MakeColorValue(255, 255, 255);
    for (const headless::DrawCall& call : frame) {
      // Rectangles count as backdrop only with blend mode 3 and parameter 4. The logo's white
      // screen (mode 0) and the capture prompt's box (mode 3, parameter 64) therefore stay in the
      // list. Filled circles are dropped whatever their blending, so a screen's own circle would
      // go unseen here.
      const bool backdrop = call.file == "data/graph/g_bg.dat" || call.op == "DrawFilledCircle" ||
                            (call.op == "DrawRectangle" && call.blendMode == 3 &&
                             call.blendParam == 4);
      // Only text at exactly 0,0 is the readout; the restart notice at 0,460 shares its x and must
      // be kept.
      const bool readout = call.op == "DrawTextLine" && call.x1 == 0 && call.y1 == 0;
      if (backdrop || readout || call.op == "SetClipRect") continue;
      std::string line = call.op;
      // The name starts after the last slash. Without a slash, rfind gives npos, which wraps to 0
      // when 1 is added, so the whole name is kept.
      if (!call.file.empty()) line += " " + call.file.substr(call.file.rfind('/') + 1);
      if (call.cell >= 0) line += "#" + std::to_string(call.cell);
      line += " " + std::to_string(call.x1) + "," + std::to_string(call.y1);
      // Plain images and text have only one point. Other calls, such as rectangles, show their
      // second corner too.
      if (call.op != "DrawImage" && call.op != "DrawTextLine") {
        line += "," + std::to_string(call.x2) + "," + std::to_string(call.y2);
      }
      if (call.op != "DrawTextLine") line += " t" + std::to_string(call.flag);
      line += " b" + std::to_string(call.blendMode);  // mode 0 has no parameter
      if (call.blendMode != 0) line += "/" + std::to_string(call.blendParam);
      line += " s" + std::to_string(call.scaleR);
      // Only the red scale is written out. The mark shows that green or blue differs from it, so
      // an expected line ending in s255 also says that all three are 255.
      if (call.scaleG != call.scaleR || call.scaleB != call.scaleR) line += "!";
      if (call.op == "DrawRectangle" || call.op == "DrawTextLine") {
        // The colour is compared with white alone; every other colour reads the same in the list.
        line += call.color == white ? " white" : " colour";
      }
      if (!call.text.empty()) line += " \"" + call.text + "\"";
      calls.push_back(line);
    }
    return calls;
  }
};

TEST_F(ScreenDrawingTest, LogoFadesTheWhiteScreenAndTheLogoTogether) {
  // Esc in frame 56 leaves 55 frames: DrawFrames starts one at each ClearDrawTarget, and the frame
  // that reads Esc adds none. The other tests here count their frames in the same way.
  Tap(56, {key::Esc});
  {
    LogoScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 55u);
  // The scale set in a frame holds from the next one: frame 3 (t = 2) is drawn at 5, and the
  // first frame of the hold, the 53rd, at full brightness.
  const std::pair<size_t, int> scales[] = {{1, 0}, {3, 5}, {52, 250}, {53, 255}};
  // Frames are counted from 1, hence the index frame - 1. From frame 2 on, the scale is 5 * (frame
  // - 2): frame 52 gives 250 and frame 53 gives 255. Both calls are built from the same scale
  // text, so the rectangle and the logo cannot drift apart unnoticed.
  for (auto [frame, s] : scales) {
    const std::string scale = " b0 s" + std::to_string(s);
    EXPECT_EQ(Calls(frames[frame - 1]),
              (std::vector<std::string>{"DrawRectangle 0,0,640,480 t1" + scale + " white",
                                        "DrawImage g_logo.dat 240,160 t0" + scale}))
        << "frame " << frame;
  }
}

TEST_F(ScreenDrawingTest, TitleDrawsTheArtItsShadowAndTheRowsDimmedWithTheCursorRowOnTop) {
  // Row 1 is the ranking row, counted from 0, so s_ranking.dat is expected twice: dimmed among the
  // rows, then at full strength as the last call.
  titleCursor = 1;
  Tap(3, {key::Esc});
  {
    TitleScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 2u);
  // The shadow is the same picture as the art, 20 to the right and 10 down, and has to come first
  // so that the art covers it.
  EXPECT_EQ(Calls(frames[0]), (std::vector<std::string>{
                                  "DrawImage g_kopelu.dat 330,20 t1 b3/20 s255",
                                  "DrawImage g_kopelu.dat 310,10 t1 b0 s255",
                                  "DrawImage s_title.dat 5,30 t1 b0 s255",
                                  "DrawImage s_copyright.dat 520,450 t1 b0 s255",
                                  "DrawImage s_gamestart.dat 60,220 t1 b4/64 s255",
                                  "DrawImage s_ranking.dat 70,290 t1 b4/64 s255",
                                  "DrawImage s_option.dat 70,350 t1 b4/64 s255",
                                  "DrawImage s_quit.dat 110,410 t1 b4/64 s255",
                                  "DrawImage s_ranking.dat 70,290 t1 b0 s255",
                              }));
}

TEST_F(ScreenDrawingTest, OptionsDrawEveryRowDimmedTheCursorRowOnTopAndTheRestartNotice) {
  titleCursor = 2;
  // One volume has two digits and the other has one. Digits are drawn from the right: 50 is cell 0
  // at x 551, then cell 5 at 528, while 5 is a single cell without a leading zero. The two
  // switches below choose the cell of their pictures: 1 for full screen, 0 for the colour mode.
  GameSettings.seVolume = 50;
  GameSettings.bgmVolume = 5;
  GameSettings.fullScreen = 1;
  GameSettings.color32 = 0;
  // The cursor starts on the sound row; the press in frame 3 takes it to the music row and the one
  // in frame 5 to the full-screen row.
  Tap(3, {key::Down});
  Tap(5, {key::Down});
  Tap(7, {key::Esc});
  {
    OptionScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 6u);
  const std::vector<std::string> rows = {
      "DrawImage s_option2.dat 20,30 t1 b0 s255",
      "DrawImage s_sound.dat 364,100 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 551,100 t1 b4/0 s255",
      "DrawImage n_24r.dat#5 528,100 t1 b4/0 s255",
      "DrawImage s_bgm.dat 377,150 t1 b4/0 s255",
      "DrawImage n_24r.dat#5 529,150 t1 b4/0 s255",
      "DrawImage s_fullscreen.dat 289,200 t1 b4/0 s255",
      "DrawImage s_onoff.dat#1 502,200 t1 b4/0 s255",
      "DrawImage s_colormode.dat 303,250 t1 b4/0 s255",
      "DrawImage s_16bit32bit.dat#0 475,250 t1 b4/0 s255",
      "DrawImage s_reset.dat 332,300 t1 b4/0 s255",
      "DrawImage s_keyconfig.dat 263,350 t1 b4/0 s255",
      "DrawImage s_back.dat 305,420 t1 b4/0 s255",
  };
  // The cursor row is drawn again over its dimmed copy, label and digits alike. As the whole list
  // must match, this also proves that the sound row brings up no restart notice.
  std::vector<std::string> first = rows;
  first.insert(first.end(), {"DrawImage s_sound.dat 364,100 t1 b0 s255",
                             "DrawImage n_24r.dat#0 551,100 t1 b0 s255",
                             "DrawImage n_24r.dat#5 528,100 t1 b0 s255"});
  EXPECT_EQ(Calls(frames[0]), first);
  // Frame 5: the cursor on the full-screen row, which needs a restart.
  std::vector<std::string> fullScreen = rows;
  fullScreen.insert(
      fullScreen.end(),
      {"DrawImage s_fullscreen.dat 289,200 t1 b0 s255",
       "DrawImage s_onoff.dat#1 502,200 t1 b0 s255",
       "DrawTextLine 0,460 b0 s255 white \"\x82\xb1\x82\xcc\x8d\x80\x96\xda\x82\xcc\x90\xdd"
       "\x92\xe8\x94\xbd\x89\x66\x82\xc9\x82\xcd\x83\x51\x81\x5b\x83\x80\x82\xcc\x8d\xc4\x8b\x4e"
       "\x93\xae\x82\xaa\x95\x4b\x97\x76\x82\xc5\x82\xb7\""});
  // Index 4 is frame 5, the frame of the second press: the cursor has already moved when that
  // frame is drawn.
  EXPECT_EQ(Calls(frames[4]), fullScreen);
}

TEST_F(ScreenDrawingTest, KeyConfigurationDrawsEachAssignmentAndThePromptWhileCapturing) {
  Tap(3, {key::Z});  // a capture for Up; the key is let go, so nothing is captured
  Tap(6, {key::Esc});
  {
    KeyConfigScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 5u);
  // Directions show a word, while buttons show a two-digit number, drawn units first and with its
  // leading zero: cell 1 at x 510, then cell 0 at 487, reads 01. The last two calls are the cursor
  // row, Up, at full strength. They belong to the shared list because the cursor stays there
  // during the capture.
  const std::vector<std::string> rows = {
      "DrawImage s_keyconfig2.dat 20,20 t1 b0 s255",
      "DrawImage s_ue.dat 419,70 t1 b4/0 s255",       "DrawImage s_up.dat 531,70 t1 b4/0 s255",
      "DrawImage s_sita.dat 404,110 t1 b4/0 s255",    "DrawImage s_down.dat 502,110 t1 b4/0 s255",
      "DrawImage s_hidari.dat 370,150 t1 b4/0 s255",  "DrawImage s_left.dat 495,150 t1 b4/0 s255",
      "DrawImage s_migi.dat 378,190 t1 b4/0 s255",    "DrawImage s_right.dat 481,190 t1 b4/0 s255",
      "DrawImage s_jump.dat 230,230 t1 b4/0 s255",    "DrawImage n_24r.dat#1 510,230 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 487,230 t1 b4/0 s255",   "DrawImage s_shot.dat 220,270 t1 b4/0 s255",
      "DrawImage n_24r.dat#2 500,270 t1 b4/0 s255",   "DrawImage n_24r.dat#0 477,270 t1 b4/0 s255",
      "DrawImage s_speedup.dat 250,310 t1 b4/0 s255", "DrawImage n_24r.dat#3 490,310 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 467,310 t1 b4/0 s255",   "DrawImage s_pause2.dat 310,350 t1 b4/0 s255",
      "DrawImage n_24r.dat#4 480,350 t1 b4/0 s255",   "DrawImage n_24r.dat#0 457,350 t1 b4/0 s255",
      "DrawImage s_reset.dat 302,390 t1 b4/0 s255",   "DrawImage s_back.dat 295,430 t1 b4/0 s255",
      "DrawImage s_ue.dat 419,70 t1 b0 s255",       "DrawImage s_up.dat 531,70 t1 b0 s255",
  };
  EXPECT_EQ(Calls(frames[0]), rows);
  // The prompt is added after all the rows, the cursor row included, because its box and text must
  // lie on top of them.
  std::vector<std::string> capture = rows;
  capture.insert(capture.end(),
                 {"DrawRectangle 100,200,540,280 t1 b3/64 s255 white",
                  "DrawTextLine 120,230 b0 s255 white \"\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xe9"
                  "\x83\x7b\x83\x5e\x83\x93\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x89\xba\x82\xb3"
                  "\x82\xa2\""});
  // Index 3 is frame 4, one after the press of Z. The key is up again by then, and the prompt is
  // still waiting.
  EXPECT_EQ(Calls(frames[3]), capture);
}

}  // namespace

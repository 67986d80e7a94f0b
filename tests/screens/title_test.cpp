// The title: what it draws in a frame, and its menu run as a player would (the cursor, the music
// on the first visit, the row kept).
#include <string>
#include <vector>

#include "screens/title_scene.h"
#include "tests/screens/menu_scripts.h"
#include "tests/support/screen_fixture.h"

namespace {

// The drawing test runs a TitleScene directly and compares one frame's calls in order, because the
// bright cursor row must come after its dimmed copy. The other tests run the whole program on a
// script of taps and read its log lines. Tap returns the frame it used, so an expected line can be
// tied to the exact frame of its key.
TEST_F(ScreenDrawingTest, TitleDrawsTheArtItsShadowAndTheRowsDimmedWithTheCursorRowOnTop) {
  titleCursor = 1;
  Tap(3, {key::Esc});
  {
    TitleScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 2u);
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

TEST(TitleProgramTest, CursorMovesStopAtTheEndsAndQuitEndsTheProgram) {
  Script script;
  script.Tap("z");
  uint64_t up = script.Tap("up");  // row 0: nothing
  std::vector<uint64_t> moves;
  for (int i = 0; i < 3; ++i) moves.push_back(script.Tap("down"));
  uint64_t stuck = script.Tap("down");     // row 3: nothing
  // Down is handled before up. On the last row down is refused, so only the up moves, to row 2,
  // and the next down returns to row 3 for quitting.
  moves.push_back(script.Tap("down up"));  // row 3: only the move up
  moves.push_back(script.Tap("down"));
  uint64_t quit = script.Tap("z");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  for (uint64_t frame : moves) EXPECT_TRUE(Has(run, At(frame, kMove))) << frame;
  EXPECT_FALSE(Has(run, At(up, kMove)));
  EXPECT_FALSE(Has(run, At(stuck, kMove)));
  // The total of five also rules out a second move line on the frame with both keys.
  EXPECT_EQ(run.LinesWith(kMove).size(), moves.size());
  EXPECT_EQ(run.Lines().back(), At(quit, kDecide));
}

// From row 0, down goes to row 1 and up comes back, giving two move lines in one frame. The other
// order would give one, as up does nothing on row 0.
TEST(TitleProgramTest, DownAndUpTogetherMoveDownAndBack) {
  Script script;
  script.Tap("z");
  uint64_t both = script.Tap("down up");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0);
  EXPECT_EQ(run.LinesWith(At(both, kMove)).size(), 2u);
}

TEST(TitleProgramTest, MusicStartsOnlyOnTheFirstVisitAndTheRowIsKept) {
  Script script = ToOptions();
  uint64_t cancel = script.Tap("x");  // back to the title, still on the options row
  script.Tap("z");                    // options again
  uint64_t right = script.Tap("right");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(cancel, kCancel)));
  // This move and the saved 55 show that the second z opened the options again, so the row was
  // kept.
  EXPECT_TRUE(Has(run, At(right, kMove)));
  EXPECT_EQ(run.LinesWith(kTitleMusic).size(), 1u);
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{55, 50, 1, 1}));
}

}  // namespace

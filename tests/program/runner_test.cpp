// The headless runner's script: comments, blank lines and lines it cannot read.
#include <gtest/gtest.h>

#include "program_harness.h"

TEST(RunnerTest, CommentsAndBlankLinesAreSkipped) {
  ProgramRun run;
  EXPECT_EQ(run.Run("# skip the logo\n\n  1 hold z   # decide\n2 hold\n\n3 hold esc\n"), 0)
      << run.Stderr();
  ASSERT_FALSE(run.Lines().empty());
  EXPECT_EQ(run.Lines()[0], "1 music data/bgm/title.mp3 loop");
}

TEST(RunnerTest, ALineItCannotReadStopsItBeforeTheGameStarts) {
  for (const char* script : {"1 hold zz\n", "0 hold z\n", "x close\n", "5 shot\n", "5 close now\n",
                             "5 jump\n", "1 hold pad13\n", "1 hold pad01\n"}) {
    ProgramRun run;
    EXPECT_EQ(run.Run(script), 2) << script;
    EXPECT_TRUE(run.Lines().empty()) << script;
    EXPECT_NE(run.Stderr().find("script.txt:1"), std::string::npos) << script;
  }
}

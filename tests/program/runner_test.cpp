// The headless runner: its script's comments, blank lines and lines it cannot read, and its end on
// a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/support/program_harness.h"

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

// A long run ended from outside, as a harness or Ctrl-C does: the runner closes the window in the
// next frame, so the game ends as on a close and exits 0, its output whole: the same lines as a
// run of the same script closed right after the last of them.
TEST(RunnerTest, SigtermAndSigintEndItWithinASecondWithItsOutputWhole) {
  Script script;
  script.Tap("z");
  for (int move = 0; move < 2000; ++move) {
    script.Tap(move % 2 == 0 ? "down" : "up");
    script.Idle(8);
  }
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ProgramRun run;
    std::ofstream(run.Path("script.txt")) << script.Text();
    pid_t child = fork();
    if (child == 0) {
      if (chdir(run.Path().c_str()) != 0) _exit(127);
      int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      execl(PORUKANE_RUNNER, PORUKANE_RUNNER, "script.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Under way: past the title's first cursor moves.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (run.ReadText("stdout.txt").find(" sound ") == std::string::npos &&
           std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, signal);
    const auto sent = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(1)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (waitpid(child, &status, WNOHANG) == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "still running a second after the signal";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string text = run.ReadText("stdout.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const uint64_t last =
        std::strtoull(text.substr(text.rfind('\n', text.size() - 2) + 1).c_str(), nullptr, 10);
    ProgramRun closed;
    ASSERT_EQ(closed.Run(script.Text() + std::to_string(last + 1) + " close\n"), 0);
    std::string expected;
    for (const std::string& line : closed.Lines()) expected += line + "\n";
    EXPECT_EQ(text, expected);
  }
}

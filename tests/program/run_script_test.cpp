// ./run.sh as the README gives it: it builds and starts the real game, which runs until SIGTERM
// (a quit, as SDL delivers it), then exits 0 having written no saved file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct SavedFile {
  std::string bytes;
  fs::file_time_type written;
};

std::map<std::string, std::optional<SavedFile>> SavedFiles(const fs::path& dir) {
  std::map<std::string, std::optional<SavedFile>> files;
  for (const char* name : {"cfg.dat", "sav.dat", "scr.dat", "name", "key.dat"}) {
    fs::path path = dir / name;
    if (!fs::exists(path)) {
      files[name] = std::nullopt;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = SavedFile{bytes.str(), fs::last_write_time(path)};
  }
  return files;
}

// The program the process runs now: bash while run.sh builds, the game once it has exec'd it.
fs::path Executable(pid_t pid) {
  std::error_code error;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

// Waits for the process to end; false when it is still running after `seconds`.
bool WaitForExit(pid_t pid, int seconds, int* status) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(RunScript, StartsTheGameWhichEndsCleanlyOnSigterm) {
  const fs::path source = PORUKANE_SOURCE_DIR;
  const fs::path build = source / "build";
  const auto savedBefore = SavedFiles(build);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(source.c_str()) == 0) execl("./run.sh", "./run.sh", static_cast<char*>(nullptr));
    _exit(127);
  }

  // run.sh may have to build first; the game is running once the process is the game itself.
  int status = 0;
  bool exited = false;
  const auto givingUp = std::chrono::steady_clock::now() + std::chrono::minutes(20);
  while (!(exited = waitpid(pid, &status, WNOHANG) == pid) &&
         Executable(pid).filename() != "porukane") {
    ASSERT_LT(std::chrono::steady_clock::now(), givingUp) << "run.sh did not start the game";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(exited) << "run.sh ended before starting the game, status " << status;
  EXPECT_EQ(fs::weakly_canonical(Executable(pid)), fs::weakly_canonical(build / "porukane"));

  std::this_thread::sleep_for(std::chrono::seconds(2));
  exited = waitpid(pid, &status, WNOHANG) == pid;
  ASSERT_FALSE(exited) << "the game ended by itself within two seconds, status " << status;

  kill(pid, SIGTERM);
  if (!WaitForExit(pid, 30, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the game did not end on SIGTERM";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const auto savedAfter = SavedFiles(build);
  for (const auto& [name, before] : savedBefore) {
    SCOPED_TRACE(name);
    const auto& after = savedAfter.at(name);
    ASSERT_EQ(after.has_value(), before.has_value());
    if (before) {
      EXPECT_EQ(after->bytes, before->bytes);
      EXPECT_EQ(after->written, before->written);
    }
  }
}

}  // namespace

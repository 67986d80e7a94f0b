// When a saved file is written, as an ordinary user meets it: read-only files, a directory that
// takes no new file, links to a file kept elsewhere and a file that belongs to another user.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uid_t kNobody = 65534;

enum ChildExit { Saved = 0, Unbitten = 2, StillPrivileged = 3, KeptOldValue = 4 };

// Runs one save in a child process: as uid and gid 65534 when the test runs as root (for whom
// permissions do not bite), else as the user the test runs as. `bites` checks from inside the
// child, through access(), that the case's permissions hold for that user.
int SaveAsOrdinaryUser(const std::function<bool()>& bites) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(StillPrivileged);
    }
    if (!bites()) _exit(Unbitten);
    SaveSettings({90, 20, 1, 1});
    _exit(GameSettings.seVolume == 90 ? Saved : KeptOldValue);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Writable(const char* path) { return access(path, W_OK) == 0; }

struct stat StatOf(const std::filesystem::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status;
}

const std::vector<uint8_t> kOld = {10, 20, 1, 1};
const std::vector<uint8_t> kNew = {90, 20, 1, 1};

class SavedFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  // The modes of a case may keep even the owner out; put them back so the directory can go.
  void TearDown() override {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      if (entry.is_directory() && !entry.is_symlink()) chmod(entry.path().c_str(), 0700);
    }
    chmod(dir.Path().c_str(), 0700);
  }
  void Lay(const std::string& name, mode_t mode) {
    support::WriteFile(name, kOld);
    chmod(name.c_str(), mode);
  }
  // Skips the case when the user cannot be made to feel its permissions.
  bool Skipped(int exit) {
    if (exit == StillPrivileged) {
      ADD_FAILURE() << "could not become uid/gid 65534 to try the case as an ordinary user";
    }
    return exit == Unbitten;
  }
  support::TempWorkingDir dir;
};

TEST_F(SavedFileAccessTest, AReadOnlyFileStaysAsItIs) {
  chmod(dir.Path().c_str(), 0777);
  Lay("cfg.dat", 0444);
  int exit = SaveAsOrdinaryUser([] { return !Writable("cfg.dat") && Writable("."); });
  if (Skipped(exit)) GTEST_SKIP() << "this user may write a file of mode 444 (privileged)";
  EXPECT_EQ(exit, Saved);
  EXPECT_EQ(support::ReadFile("cfg.dat"), kOld);
  EXPECT_EQ(StatOf("cfg.dat").st_mode & 07777, 0444u);
  EXPECT_FALSE(std::filesystem::exists("cfg.dat.tmp"));
}

TEST_F(SavedFileAccessTest, AWritableFileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  Lay("cfg.dat", 0666);
  ino_t inode = StatOf("cfg.dat").st_ino;
  chmod(dir.Path().c_str(), 0555);
  int exit = SaveAsOrdinaryUser([] { return Writable("cfg.dat") && !Writable("."); });
  if (Skipped(exit)) GTEST_SKIP() << "this user may make files in a directory of mode 555";
  EXPECT_EQ(exit, Saved);
  EXPECT_EQ(support::ReadFile("cfg.dat"), kNew);
  EXPECT_EQ(StatOf("cfg.dat").st_ino, inode);
  EXPECT_EQ(StatOf("cfg.dat").st_mode & 07777, 0666u);
}

// The new contents replace the file a link points to, through a temporary file beside that
// file: with the link's own directory closed to new files, a fresh inode shows the rename.
TEST_F(SavedFileAccessTest, ALinkIsFollowedAndKept) {
  struct Case {
    const char* what;
    bool absolute;
    bool targetThere;
    mode_t linkDirectory;
  };
  const Case cases[] = {
      {"absolute link, both directories open", true, true, 0777},
      {"relative link, its directory closed", false, true, 0555},
      {"link to a file not made yet, its directory closed", false, false, 0555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chmod(dir.Path().c_str(), 0777);
    std::filesystem::remove_all("elsewhere");
    std::filesystem::remove("cfg.dat");
    std::filesystem::create_directory("elsewhere");
    chmod("elsewhere", 0777);
    if (c.targetThere) Lay("elsewhere/settings", 0666);
    if (c.targetThere && geteuid() == 0) chown("elsewhere/settings", kNobody, kNobody);  // theirs
    ino_t inode = StatOf("elsewhere/settings").st_ino;
    std::filesystem::path target = c.absolute ? dir.Path() / "elsewhere/settings"
                                              : std::filesystem::path("elsewhere/settings");
    std::filesystem::create_symlink(target, "cfg.dat");
    chmod(dir.Path().c_str(), c.linkDirectory);
    ResetGameState();
    bool closed = c.linkDirectory == 0555;
    int exit = SaveAsOrdinaryUser([closed] { return !closed || !Writable("."); });
    if (Skipped(exit)) GTEST_SKIP() << "this user may make files in a directory of mode 555";
    EXPECT_EQ(exit, Saved);
    EXPECT_TRUE(std::filesystem::is_symlink("cfg.dat"));
    if (std::filesystem::is_symlink("cfg.dat")) {
      EXPECT_EQ(std::filesystem::read_symlink("cfg.dat"), target);
    }
    EXPECT_EQ(support::ReadFile("elsewhere/settings"), kNew);
    if (c.targetThere) {
      EXPECT_NE(StatOf("elsewhere/settings").st_ino, inode);
      EXPECT_EQ(StatOf("elsewhere/settings").st_mode & 07777, 0666u);
    }
    EXPECT_FALSE(std::filesystem::exists("elsewhere/settings.tmp"));
    EXPECT_FALSE(std::filesystem::exists("cfg.dat.tmp"));
  }
}

// A replacement made by this user would belong to this user; written in place, the file keeps
// its owner and mode, as "wb" keeps them.
TEST_F(SavedFileAccessTest, AnotherUsersWritableFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "laying down a file of another user needs root";
  chmod(dir.Path().c_str(), 0777);
  Lay("cfg.dat", 0666);
  int exit = SaveAsOrdinaryUser([] { return Writable("cfg.dat") && getuid() == kNobody; });
  if (Skipped(exit)) GTEST_SKIP() << "the child did not run as uid 65534";
  EXPECT_EQ(exit, Saved);
  EXPECT_EQ(support::ReadFile("cfg.dat"), kNew);
  EXPECT_EQ(StatOf("cfg.dat").st_uid, 0u);
  EXPECT_EQ(StatOf("cfg.dat").st_gid, 0u);
  EXPECT_EQ(StatOf("cfg.dat").st_mode & 07777, 0666u);
}

}  // namespace

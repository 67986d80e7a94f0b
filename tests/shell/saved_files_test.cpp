// The five saved files: defaults, short files, exact layouts and writes that never lose the old
// file.
#include "shell/saved_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/program_harness.h"
#include "tests/support/temp_dir.h"

namespace {

// These tests pin down how the saved files are read and written. Each fixture test starts with
// reset globals in an empty working directory, since the files are named relative to it. It lays
// down raw bytes or sets globals, calls a load or save, then compares the globals or the exact
// bytes on disk. Interrupted saves run in a forked child, which shares the directory but has its
// own copy of the globals, so the parent judges them by the files. One test runs the whole program
// through ProgramRun instead.
class SavedFilesTest : public ::testing::Test {
 protected:
  // The dir member is built before SetUp runs, so the reset already happens inside the fresh
  // directory.
  void SetUp() override { ResetGameState(); }
  support::TempWorkingDir dir;
};

using support::Words;

TEST_F(SavedFilesTest, FirstStartWithoutFilesKeepsTheDefaults) {
  ScoreTable.scores[1][4] = 77;  // LoadProgress clears the table when scr.dat is missing
  // A mark that one of the three loads must put back to 0.
  PlayerName[3] = 9;
  LoadSettings();
  LoadProgress();
  LoadKeyConfig();
  EXPECT_EQ(GameSettings.seVolume, 50);
  EXPECT_EQ(GameSettings.bgmVolume, 50);
  EXPECT_EQ(GameSettings.fullScreen, 1);
  EXPECT_EQ(GameSettings.color32, 1);
  EXPECT_EQ(UnlockProgress.modesUnlocked, 0);
  EXPECT_EQ(UnlockProgress.bgmsUnlocked, 1);
  EXPECT_EQ(ScoreTable.scores[1][4], 0);
  EXPECT_EQ(PlayerName[3], 0);
  // Both tables share one index: entry 0 pairs mask 8 with scan code 200. The masks do not simply
  // rise with the index, so a shift by b cannot stand in for the table.
  const int32_t masks[8] = {8, 1, 2, 4, 16, 32, 64, 128};
  const int32_t codes[8] = {200, 208, 203, 205, 44, 45, 46, 30};
  for (int b = 0; b < 8; ++b) {
    EXPECT_EQ(KeyConfig.padMasks[b], masks[b]);
    EXPECT_EQ(keyScanCodes[b], codes[b]);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // reading creates nothing
}

TEST_F(SavedFilesTest, ShortFilesFillOnlyWhatTheyHold) {
  // Two of the four bytes: both volumes come from the file, and the two flags keep their reset
  // value of 1.
  support::WriteFile("cfg.dat", {30, 70});
  support::WriteFile("sav.dat", {2});
  support::WriteFile("key.dat", Words({256, 512}));
  support::WriteFile("name", {41, 5, 3});
  // scr.dat: the first result and one byte of the second.
  std::vector<uint8_t> scores = Words({123456});
  // Five bytes in all: one whole word and the low byte of the next.
  scores.push_back(0x07);
  support::WriteFile("scr.dat", scores);
  // The high byte must survive the load. Clearing the table first would give 0x0007 instead of
  // 0x0107.
  ScoreTable.scores[0][1] = 0x0100;

  LoadSettings();
  LoadProgress();
  LoadKeyConfig();
  EXPECT_EQ(GameSettings.seVolume, 30);
  EXPECT_EQ(GameSettings.bgmVolume, 70);
  EXPECT_EQ(GameSettings.fullScreen, 1);
  EXPECT_EQ(GameSettings.color32, 1);
  EXPECT_EQ(UnlockProgress.modesUnlocked, 2);
  EXPECT_EQ(UnlockProgress.bgmsUnlocked, 1);
  EXPECT_EQ(ScoreTable.scores[0][0], 123456);
  EXPECT_EQ(ScoreTable.scores[0][1], 0x0107);  // only its low byte came from the file
  EXPECT_EQ(PlayerName[0], 41);
  EXPECT_EQ(PlayerName[2], 3);
  EXPECT_EQ(PlayerName[3], 0);
  EXPECT_EQ(KeyConfig.padMasks[0], 256);
  EXPECT_EQ(KeyConfig.padMasks[1], 512);
  for (int b = 2; b < 8; ++b) EXPECT_EQ(KeyConfig.padMasks[b], 0) << b;  // no defaults first
}

TEST_F(SavedFilesTest, OutOfRangeValuesAreTakenAsTheyAre) {
  // Four settings are read; the fifth byte, 99, has nowhere to go and must not disturb them.
  support::WriteFile("cfg.dat", {255, 3, 7, 2, 99});
  support::WriteFile("sav.dat", {200, 0});
  LoadSettings();
  LoadProgress();
  EXPECT_EQ(GameSettings.seVolume, 255);
  EXPECT_EQ(GameSettings.bgmVolume, 3);
  EXPECT_EQ(GameSettings.fullScreen, 7);
  EXPECT_EQ(GameSettings.color32, 2);
  EXPECT_EQ(UnlockProgress.modesUnlocked, 200);
  EXPECT_EQ(UnlockProgress.bgmsUnlocked, 0);
}

TEST_F(SavedFilesTest, ScoreFileLayoutRoundTrips) {
  for (int m = 0; m < 3; ++m) {
    for (int r = 0; r < 10; ++r) {
      // The large base puts a different value in each byte position, so swapped bytes would show,
      // and the single -2 in the last cell checks the sign.
      ScoreTable.scores[m][r] = (m == 2 && r == 9) ? -2 : 1000 * m + r + 0x01020300;
      for (int i = 0; i < 8; ++i)
        ScoreTable.names[m][r][i] = static_cast<uint8_t>(m * 80 + r * 8 + i);
    }
  }
  SaveScoreTable();
  std::vector<uint8_t> bytes = support::ReadFile("scr.dat");
  // 3 modes of 10 rows: 120 bytes of 4-byte scores, then 240 bytes of 8-byte names.
  ASSERT_EQ(bytes.size(), 360u);
  int32_t value = 1000 * 1 + 4 + 0x01020300;  // mode 1, row 4 at offset 4 * 14
  EXPECT_EQ(bytes[56], value & 0xff);
  EXPECT_EQ(bytes[59], 0x01);
  EXPECT_EQ(bytes[116], 0xfe);  // -2, little-endian
  EXPECT_EQ(bytes[119], 0xff);
  // The names were filled with their own offset, at most 239, so byte 120 + n holds n.
  EXPECT_EQ(bytes[120 + 80 * 2 + 8 * 3 + 5], 2 * 80 + 3 * 8 + 5);

  ScoreTableData saved = ScoreTable;
  // Wiped so that a match can only come from the file.
  ScoreTable = ScoreTableData{};
  LoadProgress();
  EXPECT_EQ(std::memcmp(&saved, &ScoreTable, sizeof saved), 0);
}

TEST_F(SavedFilesTest, SmallFilesAreWrittenByteForByte) {
  UnlockProgress = {2, 5};
  SaveUnlockProgress();
  const uint8_t name[8] = {1, 2, 40, 79, 0, 0, 0, 36};
  std::memcpy(PlayerName, name, 8);
  SavePlayerName();
  // These values differ from the defaults, which matters because a save without changes writes
  // nothing.
  SaveSettings({15, 100, 0, 1});
  EXPECT_EQ(support::ReadFile("sav.dat"), (std::vector<uint8_t>{2, 5}));
  EXPECT_EQ(support::ReadFile("name"), std::vector<uint8_t>(name, name + 8));
  EXPECT_EQ(support::ReadFile("cfg.dat"), (std::vector<uint8_t>{15, 100, 0, 1}));
  EXPECT_EQ(GameSettings.seVolume, 15);
  EXPECT_EQ(GameSettings.fullScreen, 0);
}

TEST_F(SavedFilesTest, UnchangedSettingsAreNotWritten) {
  SaveSettings(GameSettings);
  EXPECT_FALSE(std::filesystem::exists("cfg.dat"));
}

TEST_F(SavedFilesTest, KeyFileIsEightyBytesAndOnlyItsMasksAreReadBack) {
  int32_t record[20];
  // Masks run from 16 to 2048, none equal to the default at its index. The other twelve words,
  // -1008 to -1019, are easy to spot if they leak into a load.
  for (int i = 0; i < 20; ++i) record[i] = (i < 8) ? (1 << (i + 4)) : -1000 - i;
  SaveKeyConfig(record);
  std::vector<uint8_t> bytes = support::ReadFile("key.dat");
  ASSERT_EQ(bytes.size(), 80u);
  std::vector<uint8_t> expected;
  for (int i = 0; i < 20; ++i) {
    auto word = Words({record[i]});
    expected.insert(expected.end(), word.begin(), word.end());
  }
  EXPECT_EQ(bytes, expected);

  // A mark that loading the key file must leave alone.
  InputState.padWord = 5;
  LoadKeyConfig();
  for (int b = 0; b < 8; ++b) EXPECT_EQ(KeyConfig.padMasks[b], 1 << (b + 4));
  EXPECT_EQ(keyScanCodes[0], 200);  // the fixed keys, not the words stored after the masks
  EXPECT_EQ(InputState.padWord, 5);
}

TEST_F(SavedFilesTest, ATemporaryFileThatCannotBeMadeKeepsTheOldFileAndTheNewValuesInMemory) {
  support::WriteFile("cfg.dat", {10, 20, 1, 1});
  LoadSettings();
  std::filesystem::create_directory("cfg.dat.tmp");  // the temporary file cannot be made
  SaveSettings({90, 20, 1, 1});
  EXPECT_EQ(GameSettings.seVolume, 90);
  EXPECT_EQ(support::ReadFile("cfg.dat"), (std::vector<uint8_t>{10, 20, 1, 1}));
}

// Runs `save` in a child process that may make files of at most `limit` bytes, the way a full
// disk stops a write part way; with `killed` the write past the limit kills the child, as a
// program killed in the middle of a save. Returns the child's wait status.
int SaveWithinFileSizeLimit(rlim_t limit, bool killed, void (*save)()) {
  pid_t child = fork();
  if (child == 0) {
    // The default action of SIGXFSZ dumps core, which would leave a stray file behind.
    const rlimit noCore = {0, 0};
    const rlimit size = {limit, limit};
    setrlimit(RLIMIT_CORE, &noCore);
    // Ignoring the signal makes a write past the limit fail with an error that the save has to
    // handle itself.
    signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
    // Status 3 makes the caller's check fail rather than let an unlimited save pass for a limited
    // one.
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(3);
    save();
    // _exit skips destructors; otherwise the child could delete the working directory the parent
    // still needs.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(SavedFilesTest, AFullDiskLeavesTheOldFileWhole) {
  support::WriteFile("name", {1, 2, 3, 4, 5, 6, 7, 8});
  // Set before the fork, so the child's copy has it too.
  PlayerName[0] = 60;
  int status = SaveWithinFileSizeLimit(4, false, SavePlayerName);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(support::ReadFile("name"), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(std::filesystem::exists("name.tmp"));  // the failed attempt is cleaned up
  // The parent has no limit, so the same save now goes through.
  SavePlayerName();
  EXPECT_EQ(support::ReadFile("name")[0], 60);
}

TEST_F(SavedFilesTest, AnImpossibleTemporaryFileLeavesTheOldFileWhole) {
  support::WriteFile("name", {1, 2, 3, 4, 5, 6, 7, 8});
  // Writing through the link would lose the bytes, and a rename would then put the link in place
  // of the old file.
  std::filesystem::create_symlink("/dev/null", "name.tmp");  // never written through
  PlayerName[0] = 60;
  SavePlayerName();
  EXPECT_EQ(support::ReadFile("name"), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(std::filesystem::is_symlink("name.tmp"));  // not ours to remove
}

// A program killed between making its temporary file and the rename leaves the old file whole
// and the temporary beside it; the next start removes that, and only our own temporaries.
TEST_F(SavedFilesTest, AKilledSaveLeavesTheOldFileAndTheNextStartRemovesItsTemporary) {
  support::WriteFile("cfg.dat", {10, 20, 1, 1});
  LoadSettings();
  // Byte 30 fits within the limit and going on raises the signal. The lambda captures nothing, so
  // it converts to a plain function pointer.
  int status = SaveWithinFileSizeLimit(1, true, [] { SaveSettings({30, 20, 1, 1}); });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(support::ReadFile("cfg.dat"), (std::vector<uint8_t>{10, 20, 1, 1}));
  ASSERT_EQ(support::ReadFile("cfg.dat.tmp"), std::vector<uint8_t>{30});  // cut off after one byte

  for (const char* name : {"sav.dat.tmp", "name.tmp", "key.dat.tmp"}) support::WriteFile(name, {1});
  std::filesystem::create_directory("elsewhere");
  // The link's target is never created; the temporary is still looked for beside the target, not
  // beside scr.dat.
  std::filesystem::create_symlink("elsewhere/scores", "scr.dat");
  support::WriteFile("elsewhere/scores.tmp", {1});  // beside the file the link points to
  // Near misses: a wrong stem, extra characters at the end, and a stranger in the linked folder.
  const char* others[] = {"notes.tmp", "cfg.tmp", "name.tmp~", "cfg.dat.tmp.1", "elsewhere/x.tmp"};
  for (const char* name : others) support::WriteFile(name, {1});
  std::filesystem::create_directory("key.dat.tmp.d");

  RemoveLeftoverTemporaries();
  for (const char* name :
       {"cfg.dat.tmp", "sav.dat.tmp", "name.tmp", "key.dat.tmp", "elsewhere/scores.tmp"}) {
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
  for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory("key.dat.tmp.d"));
  EXPECT_EQ(support::ReadFile("cfg.dat"), (std::vector<uint8_t>{10, 20, 1, 1}));
}

TEST(SavedFilesStartTest, TheProgramRemovesALeftoverTemporaryAtStart) {
  ProgramRun run;
  run.WriteFile("cfg.dat", {30, 70, 1, 1});
  run.WriteFile("cfg.dat.tmp", {99});
  run.WriteFile("notes.tmp", {99});
  Script script;
  // Frame 1 presses esc and frame 2 releases it, which is enough for the program to end with
  // status 0.
  script.Tap("esc");
  EXPECT_EQ(run.Run(script.Text()), 0);
  EXPECT_FALSE(run.Exists("cfg.dat.tmp"));
  EXPECT_TRUE(run.Exists("notes.tmp"));
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{30, 70, 1, 1}));
}

TEST_F(SavedFilesTest, AProcessKilledWhileWritingLeavesTheOldOrTheNewFileWhole) {
  int32_t a[20], b[20];
  for (int i = 0; i < 20; ++i) {
    a[i] = 0x11111111 * (i % 7 + 1);
    // Each word differs between the two records, so a file mixing them equals neither.
    b[i] = -a[i];
  }
  SaveKeyConfig(a);
  std::vector<uint8_t> oldBytes = support::ReadFile("key.dat");
  SaveKeyConfig(b);
  std::vector<uint8_t> newBytes = support::ReadFile("key.dat");
  for (int round = 0; round < 20; ++round) {
    pid_t child = fork();
    // Must come before kill: a failed fork returns -1, and kill(-1, SIGKILL) would hit every
    // process this user may signal.
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only SIGKILL ends this loop, so the child never runs on into the test code below.
      for (;;) {
        SaveKeyConfig(a);
        SaveKeyConfig(b);
      }
    }
    // From 2 ms up to 15.3 ms, so the kills fall at different points of a save.
    usleep(2000 + 700 * round);
    kill(child, SIGKILL);
    // Waits until the child is gone, so nothing changes the file while it is read.
    waitpid(child, nullptr, 0);
    std::vector<uint8_t> bytes = support::ReadFile("key.dat");
    EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "round " << round;
  }
}

}  // namespace

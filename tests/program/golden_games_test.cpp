// Each whole game of games.h, as played in this suite pass, against its golden file: the
// printed lines, a picture digest every 60 frames and the files left, naming the first frame
// that differs. When a change is meant, PORUKANE_REWRITE_GOLDEN=1 rewrites the files (HACKING.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "games.h"
#include "golden.h"

namespace {

class GoldenGame : public testing::TestWithParam<std::string> {};

TEST_P(GoldenGame, ReplaysAsRecorded) {
  const std::filesystem::path played =
      std::filesystem::path(PORUKANE_GAMES_DIR) / GetParam() / "record.txt";
  const std::filesystem::path stored =
      std::filesystem::path(PORUKANE_SOURCE_DIR) / "tests/program/golden" / (GetParam() + ".txt");
  ASSERT_TRUE(std::filesystem::exists(played)) << "the game was not played: " << played;
  const std::vector<std::string> record = golden::ReadLines(played);
  ASSERT_EQ(record.front(), "exit 0") << "the runner failed";
  if (std::getenv("PORUKANE_REWRITE_GOLDEN") != nullptr) {
    golden::WriteLines(stored, record);
    GTEST_SKIP() << "rewrote " << stored;
  }
  ASSERT_TRUE(std::filesystem::exists(stored)) << "no golden file " << stored;
  const std::string difference = golden::FirstDifference(golden::ReadLines(stored), record);
  EXPECT_EQ(difference, "") << GetParam() << ": " << difference;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, game] : WholeGames()) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(WholeGames, GoldenGame, testing::ValuesIn(Names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace

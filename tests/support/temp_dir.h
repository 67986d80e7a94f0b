// Temporary directories for tests: a fresh one under /tmp, made the working directory for a
// test or a whole suite, optionally seeing the generated game data as data/.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

// A new empty directory /tmp/porukane-TAG-XXXXXX.
inline std::filesystem::path MakeTempDir(const std::string& tag) {
  std::string pattern = "/tmp/porukane-" + tag + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("no temporary directory " + pattern);
  }
  return pattern;
}

// data/ in `dir` as one link to the generated game data.
inline void LinkData(const std::filesystem::path& dir) {
  std::filesystem::create_directory_symlink(PORUKANE_DATA_DIR, dir / "data");
}

// Whether a temporary working directory gets a link to the generated data.
namespace GameData {
enum Value : int { Without = 0, Linked = 1 };
}

// A fresh temporary directory that is the working directory for as long as this lives; the
// previous working directory comes back and the directory goes when it ends.
class TempWorkingDir {
 public:
  explicit TempWorkingDir(const std::string& tag = "test", GameData::Value data = GameData::Without)
      : path_(MakeTempDir(tag)), previous_(std::filesystem::current_path()) {
    if (data == GameData::Linked) LinkData(path_);
    std::filesystem::current_path(path_);
  }
  ~TempWorkingDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempWorkingDir(const TempWorkingDir&) = delete;
  TempWorkingDir& operator=(const TempWorkingDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace support

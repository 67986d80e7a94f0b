// A fresh temporary working directory for a test that touches the saved files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Keeps the process in a new directory under /tmp for the object's lifetime; the current directory
// is process-wide, so nested objects must end in reverse order.
class TempWorkingDir {
 public:
  TempWorkingDir() {
    // A writable array, because mkdtemp fills in the six X characters in place.
    char pattern[] = "/tmp/porukane-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempWorkingDir() {
    // Step out first, so the process is not left in a deleted directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline void WriteFileBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  // A missing file also gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

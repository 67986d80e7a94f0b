// Readers and writers of the five saved files: cfg.dat, sav.dat, scr.dat, name and key.dat.
#include "shell/saved_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/game_state.h"

void PutInt32(uint8_t* out, int32_t value) {
  uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetInt32(const uint8_t* in) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

bool ReadSavedBytes(const char* name, uint8_t* image, size_t size) {
  FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  std::fread(image, 1, size, file);
  std::fclose(file);
  return true;
}

bool ReadSavedInt32s(const char* name, int32_t* values, size_t count) {
  // A short file overwrites only the bytes it holds, so the current values go in first.
  uint8_t image[80];
  if (count * 4 > sizeof image) return false;
  for (size_t i = 0; i < count; ++i) PutInt32(image + 4 * i, values[i]);
  if (!ReadSavedBytes(name, image, count * 4)) return false;
  for (size_t i = 0; i < count; ++i) values[i] = GetInt32(image + 4 * i);
  return true;
}

namespace {

// The five saved files, for the start-up tidying of their temporaries.
constexpr const char* kSavedFileNames[] = {"cfg.dat", "sav.dat", "scr.dat", "name", "key.dat"};

// The file a name finally stands for: a saved file may be a link to one kept elsewhere, and it is
// that file the new contents replace, so the link goes on pointing at it.
std::string FollowLinks(const char* name) {
  std::string path = name;
  for (int hop = 0; hop < 40; ++hop) {
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) break;
    std::string link(target, static_cast<size_t>(length));
    if (link[0] == '/') {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
  }
  return path;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryFor(const std::string& path) { return path + ".tmp"; }

bool WriteAndClose(FILE* file, const uint8_t* bytes, size_t size) {
  bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
                 fsync(fileno(file)) == 0;
  return std::fclose(file) == 0 && written;
}

// The plain "wb" write: no crash safety, for a file whose directory takes no new file or whose
// owner the replacement could not keep.
bool WriteInPlace(const char* name, const uint8_t* bytes, size_t size) {
  FILE* file = std::fopen(name, "wb");
  return file != nullptr && WriteAndClose(file, bytes, size);
}

// Gives the temporary file the owner, group and mode of the file it replaces, as writing that file
// in place would keep them. False when the owner cannot be given (another user's file).
bool TakeOwnerAndMode(int temporary, const struct stat& old) {
  struct stat own;
  if (fstat(temporary, &own) != 0) return false;
  if ((own.st_uid != old.st_uid || own.st_gid != old.st_gid) &&
      fchown(temporary, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  return fchmod(temporary, old.st_mode & 07777) == 0;
}

// So that a power cut just after a save cannot undo the rename.
void SyncDirectory(const std::string& path) {
  int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  fsync(directory);
  close(directory);
}

void RemoveIfOurs(const std::string& temporary) {
  struct stat status;
  if (lstat(temporary.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(temporary.c_str());
}

}  // namespace

bool WriteSavedBytes(const char* name, const uint8_t* bytes, size_t size) {
  // Whether the file is written at all is the file's own answer, as with "wb": one that is
  // there but will not open for writing (read-only, say) stays exactly as it is.
  struct stat old;
  bool exists = stat(name, &old) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists) {
    int probe = open(name, O_WRONLY | O_CLOEXEC);
    if (probe < 0) return false;
    close(probe);
  }

  std::string path = FollowLinks(name);
  std::string temporary = TemporaryFor(path);
  int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    struct stat squatter;
    bool directoryRefuses =
        (errno == EACCES || errno == EPERM) && lstat(temporary.c_str(), &squatter) != 0;
    return directoryRefuses && WriteInPlace(name, bytes, size);
  }
  struct stat made;
  // A device or pipe under the temporary's name cannot become the saved file.
  if (fstat(descriptor, &made) != 0 || !S_ISREG(made.st_mode)) {
    close(descriptor);
    return false;
  }
  if (exists && !TakeOwnerAndMode(descriptor, old)) {
    close(descriptor);
    unlink(temporary.c_str());
    return WriteInPlace(name, bytes, size);
  }
  FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
    unlink(temporary.c_str());
    return false;
  }
  if (!WriteAndClose(file, bytes, size) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(path);
  return true;
}

void RemoveLeftoverTemporaries() {
  for (const char* name : kSavedFileNames) {
    RemoveIfOurs(TemporaryFor(name));
    RemoveIfOurs(TemporaryFor(FollowLinks(name)));
  }
}

namespace {

constexpr size_t kScoreFileSize = 360;

void EncodeScoreTable(uint8_t* image) {
  const int32_t* scores = &ScoreTable.scores[0][0];
  for (int i = 0; i < 30; ++i) PutInt32(image + 4 * i, scores[i]);
  std::memcpy(image + 120, ScoreTable.names, 240);
}

void DecodeScoreTable(const uint8_t* image) {
  int32_t* scores = &ScoreTable.scores[0][0];
  for (int i = 0; i < 30; ++i) scores[i] = GetInt32(image + 4 * i);
  std::memcpy(ScoreTable.names, image + 120, 240);
}

}  // namespace

void LoadSettings() {
  uint8_t image[4] = {GameSettings.seVolume, GameSettings.bgmVolume, GameSettings.fullScreen,
                      GameSettings.color32};
  if (!ReadSavedBytes("cfg.dat", image, sizeof image)) return;
  GameSettings = {image[0], image[1], image[2], image[3]};
}

void LoadProgress() {
  uint8_t unlocks[2] = {UnlockProgress.modesUnlocked, UnlockProgress.bgmsUnlocked};
  if (ReadSavedBytes("sav.dat", unlocks, sizeof unlocks)) {
    UnlockProgress = {unlocks[0], unlocks[1]};
  }

  uint8_t scores[kScoreFileSize];
  EncodeScoreTable(scores);
  if (ReadSavedBytes("scr.dat", scores, sizeof scores)) {
    DecodeScoreTable(scores);
  } else {
    ScoreTable = ScoreTableData{};
  }

  if (!ReadSavedBytes("name", PlayerName, sizeof PlayerName)) {
    std::memset(PlayerName, 0, sizeof PlayerName);
  }
}

void SaveSettings(const GameSettingsData& workingCopy) {
  if (workingCopy.seVolume == GameSettings.seVolume &&
      workingCopy.bgmVolume == GameSettings.bgmVolume &&
      workingCopy.fullScreen == GameSettings.fullScreen &&
      workingCopy.color32 == GameSettings.color32) {
    return;
  }
  GameSettings = workingCopy;
  const uint8_t image[4] = {GameSettings.seVolume, GameSettings.bgmVolume, GameSettings.fullScreen,
                            GameSettings.color32};
  WriteSavedBytes("cfg.dat", image, sizeof image);
}

void SaveUnlockProgress() {
  const uint8_t image[2] = {UnlockProgress.modesUnlocked, UnlockProgress.bgmsUnlocked};
  WriteSavedBytes("sav.dat", image, sizeof image);
}

void SaveScoreTable() {
  uint8_t image[kScoreFileSize];
  EncodeScoreTable(image);
  WriteSavedBytes("scr.dat", image, sizeof image);
}

void SavePlayerName() { WriteSavedBytes("name", PlayerName, sizeof PlayerName); }

void LoadKeyConfig() {
  std::memcpy(keyScanCodes, kKeyScanCodes, sizeof keyScanCodes);
  if (!ReadSavedInt32s("key.dat", KeyConfig.padMasks, 8)) {
    std::memcpy(KeyConfig.padMasks, kDefaultPadMasks, sizeof KeyConfig.padMasks);
  }
}

void SaveKeyConfig(const int32_t workingCopy[20]) {
  uint8_t image[80];
  for (int i = 0; i < 20; ++i) PutInt32(image + 4 * i, workingCopy[i]);
  WriteSavedBytes("key.dat", image, sizeof image);
}

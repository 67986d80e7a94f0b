// Readers and writers of the five saved files: cfg.dat, sav.dat, scr.dat, name and key.dat.
#include "shell/saved_files.h"

#include <unistd.h>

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

bool WriteSavedBytes(const char* name, const uint8_t* bytes, size_t size) {
  std::string temporary = std::string(name) + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
                 fsync(fileno(file)) == 0;
  if (std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), name) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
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
  const uint8_t image[4] = {GameSettings.seVolume, GameSettings.bgmVolume,
                            GameSettings.fullScreen, GameSettings.color32};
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

void SaveKeyConfig(const int32_t workingCopy[20]) {
  uint8_t image[80];
  for (int i = 0; i < 20; ++i) PutInt32(image + 4 * i, workingCopy[i]);
  WriteSavedBytes("key.dat", image, sizeof image);
}

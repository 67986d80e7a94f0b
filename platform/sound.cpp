// Sound and music on SDL_mixer: sounds with several voices used in turn, one music at a time, volumes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

constexpr int kMixerChannels = 64;

struct SoundEntry {
  Mix_Chunk* chunk = nullptr;
  std::string file;
  std::vector<int> voiceChannels;  // the mixer channel each voice plays on, -1 when idle
  int nextVoice = 0;
};

struct Audio {
  bool open = false;          // the mixer is open (on a device or the silent driver)
  bool audible = false;       // sounds are really played
  std::vector<std::unique_ptr<SoundEntry>> sounds;
  Mix_Music* music = nullptr;
  std::string musicFile;
  std::vector<SoundEntry*> channelOwner = std::vector<SoundEntry*>(kMixerChannels, nullptr);
};

// Never destroyed: sounds a program leaves loaded at exit stay reachable instead of leaking.
Audio& audio = *new Audio;

SoundEntry* Find(SoundHandle handle) {
  if (handle < 0 || handle >= static_cast<int>(audio.sounds.size())) return nullptr;
  return audio.sounds[handle].get();
}

void Log(const char* op, const std::string& file, int handle, int arg1 = 0, int arg2 = 0) {
  if (!kit::HeadlessOn()) return;
  headless::AudioEvent event;
  event.op = op;
  event.file = file;
  event.handle = handle;
  event.arg1 = arg1;
  event.arg2 = arg2;
  kit::HeadlessAudio(event);
}

int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

bool OpenMixer(bool silentDriver) {
  if (silentDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  return true;
}

void HaltVoices(SoundEntry* entry) {
  for (int& channel : entry->voiceChannels) {
    if (channel >= 0 && audio.channelOwner[channel] == entry) {
      Mix_HaltChannel(channel);
      audio.channelOwner[channel] = nullptr;
    }
    channel = -1;
  }
}

void FreeMusic() {
  if (audio.music != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(audio.music);
  }
  audio.music = nullptr;
  audio.musicFile.clear();
}

}  // namespace

namespace kit {

// Without an audio device the mixer runs on SDL's silent driver, so every file still decodes and
// every handle behaves; headless always does, and plays nothing.
void StartAudio() {
  audio = Audio{};
  if (HeadlessOn()) {
    audio.open = OpenMixer(true);
  } else {
    audio.open = OpenMixer(false);
    audio.audible = audio.open;
    if (!audio.open) audio.open = OpenMixer(true);
  }
}

void StopAudio() {
  if (!audio.open) return;
  FreeMusic();
  Mix_HaltChannel(-1);
  for (auto& entry : audio.sounds) {
    if (entry && entry->chunk != nullptr) Mix_FreeChunk(entry->chunk);
  }
  audio.sounds.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio = Audio{};
}

}  // namespace kit

SoundHandle LoadSoundFile(const char* path, int voices, int) {
  if (path == nullptr || !audio.open) return -1;
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (rw == nullptr) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) return -1;
  auto entry = std::make_unique<SoundEntry>();
  entry->chunk = chunk;
  entry->file = path;
  entry->voiceChannels.assign(std::max(voices, 1), -1);
  audio.sounds.push_back(std::move(entry));
  return static_cast<SoundHandle>(audio.sounds.size() - 1);
}

int StartSound(SoundHandle handle, int type, int restart) {
  SoundEntry* entry = Find(handle);
  Log("StartSound", entry != nullptr ? entry->file : "", handle, type, restart);
  if (entry == nullptr) return -1;
  int& channel = entry->voiceChannels[entry->nextVoice];
  entry->nextVoice = (entry->nextVoice + 1) % static_cast<int>(entry->voiceChannels.size());
  if (!audio.audible) return 0;
  bool busy = channel >= 0 && audio.channelOwner[channel] == entry && Mix_Playing(channel);
  if (busy && !restart) return 0;
  if (busy) Mix_HaltChannel(channel);
  int played = Mix_PlayChannel(busy ? channel : -1, entry->chunk, type == 3 ? -1 : 0);
  if (played < 0) {
    channel = -1;
    return -1;
  }
  if (audio.channelOwner[played] != nullptr && audio.channelOwner[played] != entry) {
    for (int& other : audio.channelOwner[played]->voiceChannels)
      if (other == played) other = -1;
  }
  audio.channelOwner[played] = entry;
  channel = played;
  return 0;
}

int HaltSound(SoundHandle handle) {
  SoundEntry* entry = Find(handle);
  Log("HaltSound", entry != nullptr ? entry->file : "", handle);
  if (entry == nullptr) return -1;
  HaltVoices(entry);
  return 0;
}

int SetSoundVolume(int volume, SoundHandle handle) {
  SoundEntry* entry = Find(handle);
  if (entry == nullptr) return -1;
  Mix_VolumeChunk(entry->chunk, MixerVolume(volume));
  return 0;
}

int ReleaseSound(SoundHandle handle, int) {
  SoundEntry* entry = Find(handle);
  Log("ReleaseSound", entry != nullptr ? entry->file : "", handle);
  if (entry == nullptr) return -1;
  HaltVoices(entry);
  Mix_FreeChunk(entry->chunk);
  audio.sounds[handle].reset();
  return 0;
}

int StartMusicFile(const char* path, int type) {
  std::string file = path != nullptr ? path : "";
  Log("StartMusicFile", file, -1, type);
  FreeMusic();
  if (path == nullptr || !audio.open) return -1;
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (rw == nullptr) return -1;
  audio.music = Mix_LoadMUS_RW(rw, 1);
  if (audio.music == nullptr) return -1;
  audio.musicFile = file;
  // Each music starts at full volume; SetMusicVolume then applies to it.
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  if (audio.audible && Mix_PlayMusic(audio.music, type == 3 ? -1 : 1) != 0) return -1;
  return 0;
}

int SetMusicVolume(int volume) {
  Log("SetMusicVolume", audio.musicFile, -1, volume);
  if (audio.music == nullptr) return -1;
  Mix_VolumeMusic(MixerVolume(volume));
  return 0;
}

int HaltMusic() {
  Log("HaltMusic", audio.musicFile, -1);
  FreeMusic();
  return 0;
}

// Sound and music on SDL_mixer: sounds with several voices used in turn, one music at a time,
// volumes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <map>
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
  std::vector<int> voiceChannels;  // the mixer channel each voice owns, -1 when none
  int nextVoice = 0;
};

// A channel belongs to the voice that last started a play on it, until another voice's play
// takes it: a voice never halts a play it did not start.
struct ChannelOwner {
  SoundEntry* entry = nullptr;
  int voice = -1;
};

struct Audio {
  bool open = false;  // the mixer is open, on a device or on the silent driver
  std::map<SoundHandle, std::unique_ptr<SoundEntry>> sounds;
  Mix_Music* music = nullptr;
  std::string musicFile;
  std::vector<ChannelOwner> channelOwner = std::vector<ChannelOwner>(kMixerChannels);
};

// Never destroyed: sounds a program leaves loaded at exit stay reachable instead of leaking.
Audio& audio = *new Audio;

// Handle numbers are not given twice, also across a restart of the kit, so a handle kept past
// ReleaseSound plays nothing, never another sound.
SoundHandle nextSoundHandle = 0;

SoundEntry* Find(SoundHandle handle) {
  auto found = audio.sounds.find(handle);
  return found != audio.sounds.end() ? found->second.get() : nullptr;
}

SoundHandle NewSoundHandle() {
  SoundHandle handle = nextSoundHandle;
  while (audio.sounds.count(handle) != 0)
    handle = handle == INT_MAX ? 0 : handle + 1;  // after a wrap
  nextSoundHandle = handle == INT_MAX ? 0 : handle + 1;
  return handle;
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

void Disown(int channel) {
  ChannelOwner& owner = audio.channelOwner[channel];
  if (owner.entry != nullptr) owner.entry->voiceChannels[owner.voice] = -1;
  owner = ChannelOwner{};
}

void HaltVoices(SoundEntry* entry) {
  for (int channel : entry->voiceChannels) {
    if (channel < 0) continue;
    Mix_HaltChannel(channel);
    Disown(channel);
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

// Without an audio device the mixer runs on SDL's silent driver, which mixes in real time as a
// device would, so every file still decodes and every voice behaves; headless always does.
void StartAudio() {
  audio = Audio{};
  audio.open = (!HeadlessOn() && OpenMixer(false)) || OpenMixer(true);
}

void StopAudio() {
  if (!audio.open) return;
  FreeMusic();
  Mix_HaltChannel(-1);
  for (auto& [handle, entry] : audio.sounds) Mix_FreeChunk(entry->chunk);
  audio.sounds.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio = Audio{};
}

size_t SoundSlots() { return audio.sounds.size(); }

int ChannelsPlaying() { return audio.open ? Mix_Playing(-1) : 0; }

int ChannelsPlaying(SoundHandle handle) {
  const SoundEntry* entry = Find(handle);
  if (entry == nullptr) return 0;
  int playing = 0;
  for (int channel = 0; channel < kMixerChannels; ++channel)
    playing += Mix_Playing(channel) && Mix_GetChunk(channel) == entry->chunk;
  return playing;
}

int MusicMixerVolume() { return audio.open ? Mix_VolumeMusic(-1) : 0; }
bool MusicPlaying() { return audio.open && Mix_PlayingMusic() != 0; }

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
  const SoundHandle handle = NewSoundHandle();
  audio.sounds[handle] = std::move(entry);
  return handle;
}

int StartSound(SoundHandle handle, int type, int restart) {
  SoundEntry* entry = Find(handle);
  Log("StartSound", entry != nullptr ? entry->file : "", handle, type, restart);
  if (entry == nullptr) return -1;
  const int voice = entry->nextVoice;
  entry->nextVoice = (voice + 1) % static_cast<int>(entry->voiceChannels.size());
  const int channel = entry->voiceChannels[voice];
  const bool busy = channel >= 0 && Mix_Playing(channel);
  if (busy && !restart) return 0;
  if (busy) Mix_HaltChannel(channel);
  const int played = Mix_PlayChannel(busy ? channel : -1, entry->chunk, type == 3 ? -1 : 0);
  if (channel >= 0) Disown(channel);
  if (played < 0) return -1;
  Disown(played);
  audio.channelOwner[played] = ChannelOwner{entry, voice};
  entry->voiceChannels[voice] = played;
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
  audio.sounds.erase(handle);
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
  if (Mix_PlayMusic(audio.music, type == 3 ? -1 : 1) != 0) return -1;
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

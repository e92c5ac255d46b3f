#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unordered_map>

#include "platform/files.h"
#include "platform/window.h"

namespace {
// Mixer channels are handed out one per open sound; the table is fixed so that the
// mixer's thread can read it while the main thread hands channels out.
constexpr int32_t MAX_MIXER_CHANNELS = 2048;
constexpr int32_t FIRST_CHANNEL_ALLOCATION = 16;
constexpr int32_t OUTPUT_RATE = 44100;
constexpr int32_t OUTPUT_CHANNELS = 2;
constexpr int32_t OUTPUT_BUFFER_FRAMES = 1024;

enum SoundState : int32_t { SOUND_AT_START, SOUND_PLAYING, SOUND_PAUSED, SOUND_ENDED };

std::atomic<PlatformSound*> gChannelSounds[MAX_MIXER_CHANNELS];
int32_t gAllocatedChannels = 0;
bool gOutputOpen = false;
bool gOutputFailed = false;

// Sound files found missing, each with the change time of its folder then. The screens'
// loops ask for a missing background sound on every pass; a search of the folder each
// time would cost more than the pass itself. A file added to the folder changes the
// folder's time, so it is looked for again.
std::unordered_map<std::string, timespec> gMissingSounds;

bool GetFolderChangeTime(std::string path, timespec* time) {
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string folder = std::filesystem::path(path).parent_path().string();
  struct stat st;
  if (::stat(ResolvePlatformPath(folder.empty() ? "." : folder).c_str(), &st) != 0) return false;
  *time = st.st_mtim;
  return true;
}

bool IsKnownMissing(const std::string& path) {
  const auto it = gMissingSounds.find(path);
  if (it == gMissingSounds.end()) return false;
  timespec now{};
  if (GetFolderChangeTime(path, &now) && now.tv_sec == it->second.tv_sec && now.tv_nsec == it->second.tv_nsec)
    return true;
  gMissingSounds.erase(it);
  return false;
}
}  // namespace

struct PlatformSound {
  Mix_Chunk* chunk = nullptr;
  std::vector<int16_t> samples;  // the chunk's data when the sound was made from samples
  int32_t channel = -1;
  int32_t volume = 0;
  std::atomic<int32_t> state{SOUND_AT_START};
  // Set around halts the owner asks for, so that they are not taken for an end.
  std::atomic<bool> halting{false};
  // Raised at every start from the beginning; an end carries the value it ended in,
  // so an end that a rewind overtook is recognised and dropped.
  std::atomic<uint32_t> generation{0};
  std::atomic<uint32_t> endedGeneration{0};
  std::atomic<uint32_t> notifyCode{0};
  std::atomic<int64_t> notifyValue{0};
};

namespace {
// Runs on the mixer's thread for a natural end, and on the caller's thread inside
// a halt (which `halting` marks).
void HandleChannelFinished(int channel) {
  if (channel < 0 || channel >= MAX_MIXER_CHANNELS) return;
  PlatformSound* sound = gChannelSounds[channel].load();
  if (!sound || sound->halting.load()) return;
  sound->state.store(SOUND_ENDED);
  sound->endedGeneration.store(sound->generation.load());
  const uint32_t code = sound->notifyCode.load();
  if (code == 0) return;
  PlatformMessage message;
  message.type = PlatformMessageType::Application;
  message.code = code;
  message.lParam = sound->notifyValue.load();
  PostPlatformMessage(message);
}

int32_t TakeChannel(PlatformSound* sound) {
  for (int32_t i = 0; i < gAllocatedChannels; ++i) {
    PlatformSound* expected = nullptr;
    if (gChannelSounds[i].compare_exchange_strong(expected, sound)) return i;
  }
  if (gAllocatedChannels >= MAX_MIXER_CHANNELS) return -1;
  int32_t wanted = gAllocatedChannels < FIRST_CHANNEL_ALLOCATION ? FIRST_CHANNEL_ALLOCATION : gAllocatedChannels * 2;
  if (wanted > MAX_MIXER_CHANNELS) wanted = MAX_MIXER_CHANNELS;
  const int32_t first = gAllocatedChannels;
  gAllocatedChannels = Mix_AllocateChannels(wanted);
  if (gAllocatedChannels <= first) return -1;
  gChannelSounds[first].store(sound);
  return first;
}

void HaltQuietly(PlatformSound* sound) {
  sound->halting.store(true);
  Mix_HaltChannel(sound->channel);
  sound->halting.store(false);
}

uint32_t NextGeneration(PlatformSound* sound) {
  uint32_t g = sound->generation.load() + 1;
  if (g == 0) g = 1;  // 0 means "no end waiting"
  sound->generation.store(g);
  return g;
}

int MixerVolume(int32_t volume) {
  if (volume >= 0) return MIX_MAX_VOLUME;
  if (volume <= -10000) return 0;
  const double gain = std::pow(10.0, volume / 2000.0);
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

PlatformSound* AdoptChunk(PlatformSound* sound) {
  const int32_t channel = TakeChannel(sound);
  if (channel < 0) {
    Mix_FreeChunk(sound->chunk);
    delete sound;
    return nullptr;
  }
  sound->channel = channel;
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return sound;
}
}  // namespace

bool OpenSoundOutput() {
  if (gOutputOpen) return true;
  if (gOutputFailed) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound output unavailable: %s\n", SDL_GetError());
    gOutputFailed = true;
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, OUTPUT_BUFFER_FRAMES) != 0) {
    std::fprintf(stderr, "sound output unavailable: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOutputFailed = true;
    return false;
  }
  gAllocatedChannels = Mix_AllocateChannels(0);
  Mix_ChannelFinished(HandleChannelFinished);
  gOutputOpen = true;
  return true;
}

void CloseSoundOutput() {
  if (gOutputOpen) {
    for (int32_t i = 0; i < MAX_MIXER_CHANNELS; ++i) ClosePlatformSound(gChannelSounds[i].load());
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gOutputOpen = false;
  gOutputFailed = false;
  gAllocatedChannels = 0;
}

bool GetSoundOutputFormat(int32_t* rate, int32_t* channels) {
  if (!OpenSoundOutput()) return false;
  int frequency = 0, count = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &count) == 0 || format != AUDIO_S16SYS) return false;
  *rate = frequency;
  *channels = count;
  return true;
}

PlatformSound* OpenPlatformSound(const std::string& path) {
  if (!OpenSoundOutput() || IsKnownMissing(path)) return nullptr;
  // The folder's time is read before the look, so a file written in between is not
  // taken for missing the next time.
  timespec folderTime{};
  const bool timed = GetFolderChangeTime(path, &folderTime);
  const std::string onDisk = ResolvePlatformPath(path);
  if (!DoesPlatformFileExist(onDisk)) {
    // A folder changed within the last second may change again within the same tick of
    // the file system's clock, unseen: it is not trusted yet.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (timed && now.tv_sec - folderTime.tv_sec > 1) gMissingSounds[path] = folderTime;
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFile(onDisk.c_str(), "rb");
  if (!file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (!chunk) return nullptr;
  auto* sound = new PlatformSound;
  sound->chunk = chunk;
  return AdoptChunk(sound);
}

PlatformSound* OpenPlatformSoundSamples(std::vector<int16_t> samples) {
  if (samples.empty() || !OpenSoundOutput()) return nullptr;
  auto* sound = new PlatformSound;
  sound->samples = std::move(samples);
  // The chunk points into the sound's own samples, which live as long as it does.
  sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                   static_cast<Uint32>(sound->samples.size() * sizeof(int16_t)));
  if (!sound->chunk) {
    delete sound;
    return nullptr;
  }
  return AdoptChunk(sound);
}

void ClosePlatformSound(PlatformSound* sound) {
  if (!sound) return;
  HaltQuietly(sound);
  // After the halt the mixer's thread no longer looks at this channel.
  gChannelSounds[sound->channel].store(nullptr);
  Mix_FreeChunk(sound->chunk);
  delete sound;
}

void SetPlatformSoundNotify(PlatformSound* sound, uint32_t messageCode, int64_t messageValue) {
  if (!sound) return;
  sound->notifyValue.store(messageValue);
  sound->notifyCode.store(messageCode);
}

bool RunPlatformSound(PlatformSound* sound) {
  if (!sound) return false;
  int32_t paused = SOUND_PAUSED;
  if (sound->state.load() == SOUND_PAUSED) {
    Mix_Resume(sound->channel);
    sound->state.compare_exchange_strong(paused, SOUND_PLAYING);
    return true;
  }
  if (sound->state.load() != SOUND_AT_START) return true;  // playing, or at its end
  HaltQuietly(sound);
  NextGeneration(sound);
  // Set before the start: a very short sound may end before the call returns.
  sound->state.store(SOUND_PLAYING);
  if (Mix_PlayChannel(sound->channel, sound->chunk, 0) < 0) {
    sound->state.store(SOUND_AT_START);
    return false;
  }
  return true;
}

void PausePlatformSound(PlatformSound* sound) {
  if (!sound) return;
  Mix_Pause(sound->channel);
  // An end that came first wins: the sound stays at its end.
  int32_t playing = SOUND_PLAYING;
  sound->state.compare_exchange_strong(playing, SOUND_PAUSED);
}

void RewindPlatformSound(PlatformSound* sound) {
  if (!sound) return;
  HaltQuietly(sound);
  NextGeneration(sound);
  sound->state.store(SOUND_AT_START);
}

void StopPlatformSound(PlatformSound* sound) { RewindPlatformSound(sound); }

void SetPlatformSoundVolume(PlatformSound* sound, int32_t volume) {
  if (!sound) return;
  sound->volume = volume;
  Mix_Volume(sound->channel, MixerVolume(volume));
}

int32_t GetPlatformSoundVolume(const PlatformSound* sound) { return sound ? sound->volume : 0; }

bool IsPlatformSoundAtEnd(const PlatformSound* sound) { return sound && sound->state.load() == SOUND_ENDED; }

bool TakePlatformSoundEvent(PlatformSound* sound, int32_t* code) {
  if (!sound) return false;
  const uint32_t ended = sound->endedGeneration.exchange(0);
  if (ended == 0 || ended != sound->generation.load()) return false;
  if (code) *code = SOUND_EVENT_COMPLETE;
  return true;
}

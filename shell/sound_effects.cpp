/*
 * Turns sound numbers into "<number>.sfx" files and plays them at levels taken from the player's
 * preferences. Effects, the streamed sound and the background loops run on gSoundTrackPlayer, and
 * music volume goes to gLoopTrackPlayer. The ScreenNotices methods forward to free functions here
 * or elsewhere. Queued effects wait in gSoundQueue until PlayQueuedSounds sends them through the
 * same path as immediate ones.
 */
#include "shell/sound_effects.h"

#include <array>
#include <cstdio>

#include "engine/clock.h"
#include "engine/engine_startup.h"
#include "engine/track_player.h"
#include "screens/units/screen_background.h"
#include "shell/front_end.h"
#include "shell/screen_notices.h"
#include "world/player_notices.h"
#include "world/preferences.h"

// Chooses the loop in PlayBackgroundLoop: 1016 is the front end's, any other value gives the
// game's.
int32_t gBackgroundLoopId = 1016;

namespace {

constexpr int32_t FRONT_END_LOOP = 1016;
constexpr int32_t FRONT_END_LOOP_TRACK = 0;
constexpr int32_t GAME_LOOP_TRACK = 1;
constexpr int32_t STREAMED_SOUND_TRACK = 2;
constexpr int32_t FIRST_OWN_TRACK_SOUND = 1001;
constexpr int32_t LAST_OWN_TRACK_SOUND = 1999;
// Sounds 1001 to 1999 map to tracks 11 to 1009, clear of the loop and streaming tracks 0 to 2.
constexpr int32_t OWN_TRACK_OFFSET = 990;
constexpr int32_t SOUND_QUEUE_SLOTS = 100;

// The channel doubles as the mark of a taken slot, so a sound to be queued needs a nonzero
// channel.
struct QueuedSound {
  int32_t channel;  // 0: free
  int32_t sound;
  int32_t limit;
};
std::array<QueuedSound, SOUND_QUEUE_SLOTS> gSoundQueue{};

struct SoundFile {
  char name[32];
  explicit SoundFile(int32_t sound) { std::snprintf(name, sizeof name, "%d.sfx", sound); }
};

// Upper bounds are inclusive: 20 gives the first level and 21 the second. Zero or less is silent,
// and anything above 80 gets the last level.
int32_t LevelFromTable(int32_t volume, const int32_t (&levels)[5]) {
  if (volume <= 0) return TRACK_SILENT_VOLUME;
  if (volume <= 20) return levels[0];
  if (volume <= 40) return levels[1];
  if (volume <= 60) return levels[2];
  if (volume <= 80) return levels[3];
  return levels[4];
}

constexpr int32_t SHARED_LEVELS[5] = {-2000, -1000, -500, -100, 0};
constexpr int32_t UNIT_SOUND_LEVELS[5] = {-1000, -500, -250, -50, 0};

}  // namespace

void NoOpHook(int32_t) {}
void NoOpReconHook(int32_t) {}

int32_t MusicLevel(int32_t volume) { return LevelFromTable(volume, SHARED_LEVELS); }
int32_t MainLevel(int32_t volume) { return LevelFromTable(volume, SHARED_LEVELS); }
int32_t BackgroundLevel(int32_t volume) { return LevelFromTable(volume, SHARED_LEVELS); }
int32_t UnitSoundLevel(int32_t volume) { return LevelFromTable(volume, UNIT_SOUND_LEVELS); }

void SetMenuMusicVolume() {
  if (gPreferences.musicVolume == 0)
    gLoopTrackPlayer.StopTrack(0);
  else
    gLoopTrackPlayer.SetTrackVolume(0, MusicLevel(gPreferences.musicVolume));
}

void ApplySoundVolumes() {
  // A straight line rather than the step tables: volume 100 gives 0, 60 gives -1000 and 0 gives
  // -2500.
  SetDefaultSoundVolume((gPreferences.mainVolume - 100) * 25);
  gLoopTrackPlayer.SetTracksVolume((gPreferences.musicVolume - 100) * 25);
}

void PlaySoundEffectNow(int32_t channel, int32_t sound, int32_t limit) {
  TickUserInterface();
  // The limit counts tracks already playing on the channel, so a limit of 0 plays nothing.
  if (gSoundTrackPlayer.CountPlayingTracks(channel) >= limit) return;
  if (gPreferences.mainVolume == 0) return;
  const SoundFile file(sound);
  const int32_t level = MainLevel(gPreferences.mainVolume);
  if (sound >= FIRST_OWN_TRACK_SOUND && sound <= LAST_OWN_TRACK_SOUND) {
    const int32_t track = sound - OWN_TRACK_OFFSET;
    // A sound with its own track is not started when this check returns 1, the same test
    // PlayBackgroundLoop uses.
    if (gSoundTrackPlayer.IsTrackFinished(track, 0) != 1)
      gSoundTrackPlayer.PlayTrack(track, file.name, level, channel, false, 0);
  } else {
    gSoundTrackPlayer.PlayTrackFile(file.name, level, channel, false, 0);
  }
  SleepMilliseconds(0);
  TickUserInterface();
}

void ScreenNotices::PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit) {
  PlaySoundEffectNow(channel, sound, limit);
}

void ScreenNotices::PlaySoundEffectIfQuiet(int32_t channel, int32_t sound) { PlaySoundEffectNow(channel, sound, 1); }

// Ambient sounds belong to a game being played, not to the front end.
void ScreenNotices::PlayAmbientSound() { PlayAmbientSoundNow(gInGame != 0); }

void PlayStreamedSound(int32_t, int32_t sound) {
  // The sound number serves as its channel, which shows whether this sound is already streaming.
  // The test comes before the stop, or a repeated request would start it over.
  if (gSoundTrackPlayer.CountPlayingTracks(sound) > 0) return;
  gSoundTrackPlayer.StopTrack(STREAMED_SOUND_TRACK);
  const SoundFile file(sound);
  gSoundTrackPlayer.PlayTrack(STREAMED_SOUND_TRACK, file.name, UnitSoundLevel(gPreferences.unitSoundVolume), sound,
                              true, TRACK_REPEAT_FOREVER);
}

// Takes the first free slot; when all 100 are taken, the sound is dropped without notice.
void QueueSoundEffectNow(int32_t channel, int32_t sound, int32_t limit) {
  for (QueuedSound& slot : gSoundQueue) {
    if (slot.channel != 0) continue;
    slot = QueuedSound{channel, sound, limit};
    return;
  }
}

void ScreenNotices::QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit) {
  QueueSoundEffectNow(channel, sound, limit);
}

void PlayQueuedSounds() {
  for (QueuedSound& slot : gSoundQueue) {
    if (slot.channel == 0) continue;
    const QueuedSound sound = slot;
    // The slot is freed before the play, which ticks the interface, so a sound queued meanwhile
    // can use it and is not wiped afterwards. A sound over its limit is dropped, not kept for
    // later.
    slot = QueuedSound{};
    PlaySoundEffectNow(sound.channel, sound.sound, sound.limit);
  }
}

void ClearSoundQueue() { gSoundQueue.fill(QueuedSound{}); }

// Starts or refreshes the loop on its own track, 0 or 1, without stopping the other one.
void PlayBackgroundLoop() {
  const bool frontEnd = gBackgroundLoopId == FRONT_END_LOOP;
  const int32_t track = frontEnd ? FRONT_END_LOOP_TRACK : GAME_LOOP_TRACK;
  // The hook runs on every button press: a loop that plays already keeps playing
  // rather than starting over.
  if (gSoundTrackPlayer.IsTrackFinished(track, 0) != 1)
    gSoundTrackPlayer.PlayTrack(track, frontEnd ? "1016.sfx" : "1017.sfx", BackgroundLevel(gPreferences.backgroundVolume),
                                0, true, TRACK_REPEAT_FOREVER);
  gSoundTrackPlayer.SetTrackRepeat(track, true);
  // Applied on every call, so a changed volume preference also reaches a loop that is already
  // running.
  gSoundTrackPlayer.SetTrackVolume(track, BackgroundLevel(gPreferences.backgroundVolume));
}

// The loop repeats forever here too.
void PlayBackgroundLoopOnce() { PlayBackgroundLoop(); }

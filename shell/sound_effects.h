#pragma once

#include <cstdint>

// Sound effects of the screens: one-shot effects, the queue of effects kept for the
// next safe point, the streamed unit sound, the background loops, and the volume
// levels of the four volume preferences (hundredths of a decibel, 0 full, -10000
// silent).

// The background sound loop of gBackgroundLoopId (1016 front end, 1017 game): the
// engine's input-event hook, so it is checked on every button press.
extern int32_t gBackgroundLoopId;
void PlayBackgroundLoop();
// Starts the background loop again (a map point was handled, or start-up).
void PlayBackgroundLoopOnce();
// Does nothing with its argument.
void NoOpHook(int32_t value);
void NoOpReconHook(int32_t value);

// The volume level of a preference of 0-100: the music, main and background volumes
// share one table, the unit sounds have their own.
int32_t MusicLevel(int32_t volume);
int32_t MainLevel(int32_t volume);
int32_t BackgroundLevel(int32_t volume);
int32_t UnitSoundLevel(int32_t volume);
// The menu music (track 0 of the loop player) at the music volume; a volume of 0 stops it.
void SetMenuMusicVolume();
// The engine's default sound volume and the music player's volume from the preferences.
void ApplySoundVolumes();

// Plays "%d.sfx" of the id on the channel unless `limit` tracks already play there:
// ids 1001-1999 on their own track (id - 990), the others on a free automatic track.
void PlaySoundEffectNow(int32_t channel, int32_t sound, int32_t limit);
// Plays "%d.sfx" looping on track 2 at the unit-sound level unless it plays already.
void PlayStreamedSound(int32_t ignored, int32_t sound);
// Keeps an effect in the first of 100 free slots (none free: dropped); the kept ones
// play in slot order at PlayQueuedSounds.
void QueueSoundEffectNow(int32_t channel, int32_t sound, int32_t limit);
void PlayQueuedSounds();
// Empties the queue (a new game).
void ClearSoundQueue();

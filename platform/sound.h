#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sound output through the system mixer. Every opened sound is decoded whole and
// keeps a mixer channel of its own until it is closed, so sounds play side by side.
// Its end comes back as a posted window message (an Application message with the
// code and value the owner registered), so that the owner handles it on the main
// thread in its message pump. Main thread only, except where said.
//
// With no audio device the system's dummy driver (SDL_AUDIODRIVER=dummy) plays
// silently at the real pace and still reports every end.

struct PlatformSound;

// Event codes read back from a sound.
constexpr int32_t SOUND_EVENT_COMPLETE = 1;

// Opens the audio output when it is not open yet. False when no output can be had.
bool OpenSoundOutput();
// Closes the audio output, for the end of the run once every owner has closed its
// sounds: any sound still open is freed here, and its handle is then invalid.
void CloseSoundOutput();
// The output's sample rate and channel count; samples are signed 16-bit in the
// machine's byte order. False when no output can be had.
bool GetSoundOutputFormat(int32_t* rate, int32_t* channels);

// Decodes the file (the format is found from its content: WAV, OGG, MP3, FLAC …, as
// the mixer supports). Null when the file is missing or cannot be decoded, when no
// output can be had or when every mixer channel is taken.
PlatformSound* OpenPlatformSound(const std::string& path);
// A sound from samples already in the output format.
PlatformSound* OpenPlatformSoundSamples(std::vector<int16_t> samples);
// Stops the sound and frees it; its end is not reported. Null is ignored.
void ClosePlatformSound(PlatformSound* sound);

// Asks that the end of the sound be posted as an Application message with this code
// and value (wParam 0, lParam value). A code of 0 turns the message off.
void SetPlatformSoundNotify(PlatformSound* sound, uint32_t messageCode, int64_t messageValue);

// Plays from the current position: from the start after opening or rewinding, on
// from where a pause left it. False when the mixer refuses.
bool RunPlatformSound(PlatformSound* sound);
void PausePlatformSound(PlatformSound* sound);
// Back to the start, not playing. An end reached before the rewind is not reported.
void RewindPlatformSound(PlatformSound* sound);
// Halts the sound where it is; its end is not reported.
void StopPlatformSound(PlatformSound* sound);
// Volume in hundredths of a decibel: 0 full, −10000 silent (the gain is
// 10^(volume / 2000)); values above 0 play at full volume.
void SetPlatformSoundVolume(PlatformSound* sound, int32_t volume);
int32_t GetPlatformSoundVolume(const PlatformSound* sound);
// True when the sound has played to its end (and was not rewound since).
bool IsPlatformSoundAtEnd(const PlatformSound* sound);
// Takes the next event waiting on the sound; false when none waits. An end that
// happened before the last rewind or run from the start is dropped.
bool TakePlatformSoundEvent(PlatformSound* sound, int32_t* code);

#pragma once

#include <cstdint>

// Sound effects of the screens.


// The background sound loop of gBackgroundLoopId (1016 front end, 1017 game): the
// engine's input-event hook, so it is checked on every button press.
extern int32_t gBackgroundLoopId;
void PlayBackgroundLoop();
// Starts the loop once at start-up.
void PlayBackgroundLoopOnce();
// Does nothing with its argument.
void NoOpHook(int32_t value);
// The volume of a music track for a preference of 0-100, in hundredths of a decibel.
int32_t GetMusicVolumeLevel(int32_t volume);

#pragma once
#include <cstdint>

// Sound and music track players.
struct TrackPlayer;

// The player of the looping background music (one track).
extern TrackPlayer* gLoopTrackPlayer;

// Stops and releases one track of the player.
void StopTrack(TrackPlayer* player, int32_t track);

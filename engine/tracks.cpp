/*
 * Defines the shared track player pointer, which starts out null.
 */
#include "engine/tracks.h"

TrackPlayer* gLoopTrackPlayer;

void StopTrack(TrackPlayer*, int32_t) {}

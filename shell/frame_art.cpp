/*
 * Returns at once and leaves the current frame art unchanged.
 */
#include "shell/frame_art.h"

void SelectFrameArtByDate() {}

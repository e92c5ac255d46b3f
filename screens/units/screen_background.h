#pragma once

#include <cstdint>

#include "engine/surface.h"

// Draws the background picture of a screen at its place, on the target (null: the work
// surface).
void DrawScreenBackground(int32_t screen, Surface* target);

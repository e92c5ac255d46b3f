#pragma once

#include <cstdint>

// The strategic inset as full-screen screens draw it beside their lists.

// Draws the inset with the view outlined and, when a location is given, its place marked.
void DrawMapInset(int16_t markedLocation = 0);

#pragma once
#include <cstdint>

// The orders phase of the human side in turn (the strategic map's input loop); it
// returns at once for a side the computer plays.
void RunOrdersPhase();

// Set to have the orders map and its panels rebuilt on the next pass.
extern uint8_t gRedrawScreen;

// The mouse routine of panel 1, the main map.
int32_t HoverMainMap(int32_t panel, int32_t x, int32_t y, int32_t arg);

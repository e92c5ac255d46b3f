#pragma once
#include <cstdint>

// The orders phase of the human side in turn (the strategic map's input loop); it
// returns at once for a side the computer plays.
void RunOrdersPhase();

// Set to have the orders map and its panels rebuilt on the next pass.
extern uint8_t gRedrawScreen;

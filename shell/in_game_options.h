#pragma once

#include <cstdint>

// The in-game options screen and the map's hot-key display toggles.

// Cleared by the space key to cut a running combat animation short.
extern uint8_t gCombatAnimationRunning;

// The modal options screen of the orders phase; returns when "Done" is clicked. In an
// e-mail game the options both players share are shown greyed and cannot be changed.
void RealismOptionsScreen();
// Shows the large strategic map (panel 27), or hides it when it is showing; only while
// an orders phase runs.
void ToggleStrategicMap();

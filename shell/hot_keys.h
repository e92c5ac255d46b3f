#pragma once
#include <cstdint>

// The map display toggles bound to hot keys, and the switches they keep.

// 1 while the map view draws every hexside in the colour of its class; each game
// starts from the hexside-details preference.
extern uint8_t gHexsideDisplay;
// Which task forces of the acting side the map leaves out: 0 none, 1 those the
// computer controls, 2 those a person controls.
extern uint8_t gTaskForceFilter;

// The draw routine of panel 2: binds the map display toggles to their hot keys.
void BindMapHotKeys(int32_t panel, int32_t redraw);

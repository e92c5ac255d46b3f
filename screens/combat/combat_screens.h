#pragma once

#include <cstdint>

#include "engine/button.h"

// The combat panels shown while a turn is resolved: naval-air combat (20), the combat
// text (21), the naval-air result (22), surface combat (23), the combat summary (24) and
// the ground combat and bombardment result (25). Each is (panel index, redraw level).
void DrawNavalAirCombatScreen(int32_t panel, int32_t redraw);
void DrawCombatTextPanel(int32_t panel, int32_t redraw);
void DrawNavalAirResultScreen(int32_t panel, int32_t redraw);
void DrawSurfaceCombatScreen(int32_t panel, int32_t redraw);
void DrawAirCombatSummaryScreen(int32_t panel, int32_t redraw);
void DrawGroundCombatResultScreen(int32_t panel, int32_t redraw);
// A combat panel's Done: the close box at (x, y) with the word beside it; a click on
// either runs the handler with the close code.
void CreateCombatDoneButton(int32_t x, int32_t y, ButtonCallback handler);
void DrawCombatDoneWord(int32_t x, int32_t y);
// The summary panel's Done: clears the tallies and closes the panel.
void HandleAirCombatSummaryScreen(int32_t code);
// The close code 100000000 (the space key, 32, on panels 20 and 23: go on).
void HandleNavalAirCombatScreen(int32_t code);
void HandleCombatTextPanel(int32_t code);
void HandleNavalAirResultScreen(int32_t code);
void HandleSurfaceCombatScreen(int32_t code);
void HandleGroundCombatResultScreen(int32_t code);

// Set when a combat panel is closed, so that the waiting combat routine goes on.
extern int32_t gCombatScreenClosed;
// Cleared by the space key on the naval-air and surface panels.
extern uint8_t gCombatPaused;
// Set once the naval-air result has been shown.
extern uint8_t gNavalAirResultShown;
// The step of an air action the naval-air panel shows once and then clears: the line,
// the aircraft type whose icons are hit, the one firing, the one shown in the second
// highlight, and flak (above 0).
constexpr int32_t COMBAT_ACTION_TEXT_SIZE = 256;
extern char gCombatActionText[COMBAT_ACTION_TEXT_SIZE];
extern int32_t gCombatAttackerType;
extern int32_t gCombatTargetType;
extern int32_t gCombatFiringType;
extern int32_t gCombatFlakShown;

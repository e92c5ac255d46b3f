#pragma once

#include <cstdint>

// The combat panels shown while a turn is resolved: naval-air combat (20), the combat
// text (21), the naval-air result (22), surface combat (23), the combat summary (24) and
// the ground combat and bombardment result (25). Each is (panel index, redraw level).
void DrawNavalAirCombatScreen(int32_t panel, int32_t redraw);
void DrawCombatTextPanel(int32_t panel, int32_t redraw);
void DrawNavalAirResultScreen(int32_t panel, int32_t redraw);
void DrawSurfaceCombatScreen(int32_t panel, int32_t redraw);
void DrawAirCombatSummaryScreen(int32_t panel, int32_t redraw);
void DrawGroundCombatResultScreen(int32_t panel, int32_t redraw);
// The summary panel's Done: clears the tallies and closes the panel.
void HandleAirCombatSummaryScreen(int32_t code);

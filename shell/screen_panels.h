#pragma once

#include <cstdint>

#include "engine/image_store.h"
#include "screens/units/screen_background.h"

// Draw routines of the game's screen panels and the shared services of the air, naval,
// unit, base and report screens that start-up and the front end call. Each draw routine
// is called by the panel passes as (panel index, redraw level). The hint line and
// message panels are the screens' own (screen_background.h).

void DrawAirGroupDetailScreen(int32_t panel, int32_t redraw);
void DrawAirUnitListScreen(int32_t panel, int32_t redraw);
void DrawAirMissionListScreen(int32_t panel, int32_t redraw);
void DrawBaseDetailScreen(int32_t panel, int32_t redraw);
void DrawBaseListScreen(int32_t panel, int32_t redraw);
void DrawGroundUnitDetailScreen(int32_t panel, int32_t redraw);
void DrawGroundUnitListScreen(int32_t panel, int32_t redraw);
void DrawActiveShipsScreen(int32_t panel, int32_t redraw);
void DrawPortShipsScreen(int32_t panel, int32_t redraw);
void DrawShipDetailScreen(int32_t panel, int32_t redraw);
void DrawNavalAirCombatScreen(int32_t panel, int32_t redraw);
void DrawCombatTextPanel(int32_t panel, int32_t redraw);
void DrawNavalAirResultScreen(int32_t panel, int32_t redraw);
void DrawSurfaceCombatScreen(int32_t panel, int32_t redraw);
void DrawAirCombatSummaryScreen(int32_t panel, int32_t redraw);
void DrawGroundCombatResultScreen(int32_t panel, int32_t redraw);
void DrawIndustryScreen(int32_t panel, int32_t redraw);

// Loads the frames of explosion animation n once; the number of its frames.
int32_t LoadExplosionFrames(int32_t n);
// Turns the pixels of a picture whose colour passes the ship art's ratio test into its
// key colour.
void ApplyColourKey(ImageEntry* image);


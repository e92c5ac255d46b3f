#pragma once

#include <cstdint>

// The air unit lists: land-based or naval groups (panels 12, 13) and the land-based
// groups at the base the base panel shows (panel 14).
void DrawAirUnitListScreen(int32_t panel, int32_t redraw);
void DrawAirMissionListScreen(int32_t panel, int32_t redraw);

// Set just before the land-based list opens for one headquarters' groups (the shown
// air group's); cleared when that list closes.
extern uint8_t gShowHqAirGroups;

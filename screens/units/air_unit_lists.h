#pragma once

#include <cstdint>

#include "engine/button.h"

// The air unit lists: land-based or naval groups (panels 12, 13) and the land-based
// groups at the base the base panel shows (panel 14).
void DrawAirUnitListScreen(int32_t panel, int32_t redraw);
void HandleAirUnitListScreen(int32_t code);
void DrawBaseAirUnitsScreen(int32_t panel, int32_t redraw);
void HandleBaseAirUnitsScreen(int32_t code);
// The base air units panel under the name the shell registers it by.
inline void DrawAirMissionListScreen(int32_t panel, int32_t redraw) { DrawBaseAirUnitsScreen(panel, redraw); }

// Whether an aircraft kind passes the filter of the list being drawn (by gAirListKind)
// or of the base's list, for gAiActingSide.
bool IsAirKindShownOnUnitList(int32_t kind);
bool IsAirKindShownAtBase(int32_t kind);
// True unless the list shows one headquarters' groups (gListSameHqFilter); then true for
// the groups of gPanelAirGroup's headquarters, and for split groups (rows from 2400)
// whose parent belongs to it.
bool IsAirGroupOfShownHq(int16_t airGroup);

// The groups of the last drawn list, in row order before sorting.
int32_t AirUnitListRowCount();
int16_t AirUnitListRow(int32_t row);

// The aircraft kind filters' buttons ("All Types", then the eleven kind groups of
// AircraftKindFilterOf), shared by the air lists and the aircraft reinforcement schedule.
constexpr int32_t AIRCRAFT_KIND_FILTERS = 11;
struct AircraftKindFilterText {
  const char* label;
  const char* hint;
};
extern const AircraftKindFilterText gAircraftKindFilterTexts[AIRCRAFT_KIND_FILTERS + 1];
// Their buttons from allCode on, button k at x0 + x[k] on the line at y, in font 2 while
// its flag is set; font 5 afterwards. A label that would run into the one before it (or
// into the text before the line, which ends at `after`) moves right past it. The
// handler may be null.
void DrawAircraftKindFilters(const uint8_t* table, int32_t side, int32_t allCode, const int32_t* x, int32_t x0,
                             int32_t y, int32_t after, ButtonCallback handler);

extern int32_t gAirListSortColumn;
extern int32_t gAirListSortDescending;
extern int32_t gAirBaseListSortColumn;
extern int32_t gAirBaseListSortDescending;

#pragma once

#include <cstdint>

// What the orders map tells the ground unit, air unit and industry panels before it
// opens them (the task force list's mode is gTaskForceListAll, world/list_filters.h).

// Ground unit list (panel 10): 1 every unit of the side, 0 the units of one hex.
extern uint8_t gUnitListAll;
// Air unit list: 0 the land-based groups (panel 12), 1 the naval ones (panel 13); the
// list's draw routine sets it from the panel it draws.
extern int32_t gAirListKind;
// The same-headquarters filters of the base, air unit and ground unit lists: while set,
// the list shows only the records of one headquarters. Closing every panel clears them.
extern uint8_t gListSameHqFilter[3];
// The air unit list's entry: it shows the groups of gPanelAirGroup's headquarters.
constexpr int32_t AIR_LIST_SAME_HQ = 1;
// The ground unit list's entry; the list itself reads gUnitListSameHq, which is set and
// cleared with it.
constexpr int32_t GROUND_LIST_SAME_HQ = 2;
// Industry panel (panel 26): 0 all industry, 1-11 one kind; and the row whose
// conversion choices it lists (0 none).
extern int32_t gIndustryView;
extern int16_t gIndustrySelectedRow;

#pragma once

#include <cstdint>

// What the orders map tells the ground unit, air unit and industry panels before it
// opens them (the task force list's mode is gTaskForceListAll, world/list_filters.h).

// Ground unit list (panel 10): 1 every unit of the side, 0 the units of one hex.
extern uint8_t gUnitListAll;
// Air unit list: 0 the land-based groups (panel 12), 1 the naval ones (panel 13).
extern int32_t gAirListKind;
// Industry panel (panel 26): 0 all industry, 1-11 one kind; and the row whose
// conversion choices it lists (0 none).
extern int32_t gIndustryView;
extern int16_t gIndustrySelectedRow;

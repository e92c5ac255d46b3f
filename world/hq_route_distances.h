#pragma once
#include <cstdint>

constexpr int32_t HQ_ROUTE_ROWS = 15;
constexpr int32_t HQ_ROUTE_ENTRIES = 15;

// Per theatre (1-14), the ports a side's forces move along, running outward from the
// side's home port; 0 ends a row. Rows 0, 6, 7, 13 and 14 are empty.
extern const int16_t gTheatrePortChains[HQ_ROUTE_ROWS][HQ_ROUTE_ENTRIES];

// Per theatre, the route length in hexes from the previous friendly port of its chain
// to each port of the chain; built when a campaign starts.
extern int16_t gHqRouteDistance[HQ_ROUTE_ROWS][HQ_ROUTE_ENTRIES];

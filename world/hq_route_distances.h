#pragma once
#include <cstdint>

constexpr int32_t HQ_ROUTE_ROWS = 15;
constexpr int32_t HQ_ROUTE_ENTRIES = 15;

// Per theatre, the route length in hexes from the previous friendly port of its chain
// to each port of the chain; built when a campaign starts.
extern int16_t gHqRouteDistance[HQ_ROUTE_ROWS][HQ_ROUTE_ENTRIES];

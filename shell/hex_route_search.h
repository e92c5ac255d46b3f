#pragma once
#include <cstdint>

constexpr int MAX_ROUTE_POINTS = 200;

struct RoutePoint {
  int32_t x;
  int32_t y;
};

// The last route found: point 0 is the goal, the last point the start.
extern RoutePoint gHexRoute[MAX_ROUTE_POINTS];
// Points of the last route a search completed.
extern int32_t gHexRouteLength;

// Searches a route between two hexes (mode 0 over sea and coast, 1 over land and
// coast) and returns its number of points, 0 when there is none.
int32_t FindHexRoute(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut,
                     int32_t spare, int32_t mode);

#pragma once

#include <cstdint>

constexpr int MAX_ROUTE_POINTS = 200;
constexpr int ROUTE_GRID_SIZE = 160;

struct RoutePoint {
  int32_t x;
  int32_t y;
};

// The last route found: point 0 is the goal, the last point the start.
extern RoutePoint gHexRoute[MAX_ROUTE_POINTS];
// Points of the last route a search completed (0 when its backtrack failed).
extern int32_t gHexRouteLength;
// Budget left on arrival in each hex of the last search, x * 160 + y, once
// SettleRouteScratch has been called: a search answered from the memo below writes it only
// then. Code that fills it itself calls NoteRouteScratchOverwritten first: searches clear
// only what they wrote.
extern int32_t gRouteScratch[ROUTE_GRID_SIZE * ROUTE_GRID_SIZE];
void SettleRouteScratch();
void NoteRouteScratchOverwritten();

// Settings of the next search.
extern int16_t gRouteSide;          // whose bases, minefields and enemy air count
extern int16_t gRouteTaskForce;     // the task force routed (0 none): its orders may shun coasts
extern uint8_t gRouteAvoidAirPower;  // 1: sea routes pay for the enemy's air power
extern uint8_t gRouteShortSearch;    // 1: a margin of 150 and no air-power rule

// Whether a route in the mode (0 sea, 1 land) crosses from (x, y) in the direction into
// its neighbour (nx, ny): both hexes must allow the crossing of their shared side.
bool CanRouteCross(int32_t x, int32_t y, int32_t direction, int32_t nx, int32_t ny, int32_t mode);

// Searches a route between two hexes (mode 0 over sea and coast, 1 over land and
// coast) and returns its number of points, 0 when there is none. A route longer than
// gHexRoute holds is none too: a mover never gets a route that ends short of its goal.
// budgetCut and spare are 0 for every caller.
int32_t FindHexRoute(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut,
                     int32_t spare, int32_t mode);

// While one is open (they nest), a search asked again with the same settings is answered
// from its last run, leaving everything as a run would, when nothing it read has changed.
// Only for stretches that leave the hex map and the map grid's shape alone, such as the
// game's days.
class RouteSearchMemoScope {
 public:
  RouteSearchMemoScope();
  ~RouteSearchMemoScope();
  RouteSearchMemoScope(const RouteSearchMemoScope&) = delete;
  RouteSearchMemoScope& operator=(const RouteSearchMemoScope&) = delete;
};

// Forgets the last route and puts the search settings back to their defaults, so the
// first search of a turn never depends on the one before it.
void ResetRouteSearches();

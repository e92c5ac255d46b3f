#pragma once

#include <cstdint>

#include "world/hex_route_search.h"

// The route a task force follows, as the naval movement last planned it. Point
// pointCount − 1 is the hex it started from and point 0 the end; moving forward goes
// from point i to point i − 1. Not saved: routes are planned afresh every turn, so a
// loaded turn sails like one the game ran into.
struct TaskForceRoute {
  int32_t pointCount;
  int32_t index;  // the point the task force stands on
  RoutePoint points[MAX_ROUTE_POINTS];
};

constexpr int TASK_FORCE_ROUTE_COUNT = 2000;

// One entry per task-force row, indexed by task-force id − 7000.
extern TaskForceRoute gTaskForceRouteCache[TASK_FORCE_ROUTE_COUNT];

// The route entry of a task force, or null for an id outside the task-force rows.
TaskForceRoute* FindTaskForceRoute(int16_t taskForce);
// Forgets every route, stored points included.
void ClearTaskForceRoutes();

#pragma once
#include <cstdint>

#include "shell/hex_route_search.h"

// The route a task force follows, as the naval movement last planned it. Point
// pointCount − 1 is the hex it started from and point 0 the end; moving forward goes
// from point i to point i − 1. Not saved: routes are planned again after a load.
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

// Sails the task force along its route toward its move hex (Location.destX, destY)
// until its moves are used, it arrives or it is stopped. The main phase chooses the
// search mode itself (chooseSearchMode); the following task forces take the mode the
// main phase left.
void SailTaskForceRoute(int16_t taskForce, bool chooseSearchMode);

// Settles the task force's move hex and the route point where it stops this pulse
// (Location.routeTarget, 0 = the route's end): retreat, return home, cover.
void PlanTaskForceMove(int16_t taskForce);
// The first friendly Surface Combat or Bombardment task force in the hex; 0 when none.
int16_t FindFriendlySurfaceTaskForceInHex(int16_t taskForce);
// An enemy surface force seen heading for the same goal, which a transport should
// avoid; 0 when none.
int16_t FindThreateningSurfaceTaskForce(int16_t taskForce);

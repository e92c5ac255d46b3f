#pragma once

#include <cstdint>

#include "world/task_force_route_cache.h"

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

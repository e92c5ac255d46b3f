/*
 * Keeps planned routes in one fixed table, found by task-force id and zeroed together.
 */
#include "world/task_force_route_cache.h"

#include <cstring>

#include "world/record_ids.h"

TaskForceRoute gTaskForceRouteCache[TASK_FORCE_ROUTE_COUNT];

TaskForceRoute* FindTaskForceRoute(int16_t taskForce) {
  // With 2000 rows from 7000, ids 7000 to 8999 pass.
  if (taskForce < FIRST_TF_ID || taskForce >= FIRST_TF_ID + TASK_FORCE_ROUTE_COUNT) {
    return nullptr;
  }
  return &gTaskForceRouteCache[taskForce - FIRST_TF_ID];
}

void ClearTaskForceRoutes() { std::memset(gTaskForceRouteCache, 0, sizeof gTaskForceRouteCache); }

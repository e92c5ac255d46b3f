/*
 * Defines the route buffer and its length; the search returns 0 and leaves both untouched.
 */
#include "shell/hex_route_search.h"

RoutePoint gHexRoute[MAX_ROUTE_POINTS];
int32_t gHexRouteLength = 0;

int32_t FindHexRoute(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return 0;
}

#pragma once
#include <cstdint>

// The whole-theatre plans: fixed base lists scanned for the next base the enemy holds,
// with fixed units driven toward it, for theatre headquarters 7, 13 and 14 and the
// eastern branch of theatre 12. Each returns the last target it chose, 0 when none.

int16_t RunHq7PlanFrom1944();
int16_t RunHq7PlanBefore1944();
int16_t RunHq13TheatrePlan();
int16_t RunHq14PlanFromJune1945();
int16_t RunHq14PlanEarly();
// Headquarters 105's drive along its two lists, walked up to count1 and count2 entries;
// acts only when one of the walked bases is lost or has the enemy in its hex. The second
// list's target, 0 when it did nothing.
int16_t RunHq12TheatrePlan(int16_t count1, int16_t count2);

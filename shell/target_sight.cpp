/*
 * Ignores its four arguments and draws nothing on the map.
 */
#include "shell/target_sight.h"

void DrawTargetSight(int32_t, int32_t, int32_t, int32_t) {}

/*
 * Answers false for every location, without looking at the map.
 */
#include "turn/enemy_ground_forces.h"

bool HasEnemyGroundForceInHex(int16_t) { return false; }

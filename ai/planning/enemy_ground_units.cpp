#include "ai/planning/enemy_ground_units.h"

bool HasEnemyGroundUnitAtHex(int16_t, int16_t, int16_t) { return false; }

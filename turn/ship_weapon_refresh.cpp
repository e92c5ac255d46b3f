/*
 * A call returns at once and leaves the ship's record unchanged.
 */
#include "turn/ship_weapon_refresh.h"

void RefreshShipWeaponsFromClass(int16_t) {}

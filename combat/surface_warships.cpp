/*
 * Warship test by type number, inclusive from 4 through 8.
 */
#include "combat/surface_warships.h"

#include "world/display_names.h"

bool IsSurfaceWarshipType(int16_t ship) {
  const int16_t type = GetShipType(ship);
  return type >= 4 && type <= 8;
}

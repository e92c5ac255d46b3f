/*
 * Sorts hexes into seven theatre boxes by column and row, then shifts the box by side to get a
 * location's area.
 */
#include "world/location_theatre.h"

#include "world/game_sides.h"
#include "world/location.h"

int16_t GetHexTheatreBox(int32_t a, int32_t b) {
  if (a >= 72 && b <= 37) return 1;
  // The boxes overlap, so the order of the tests decides: (90, 100) also meets the next condition
  // but is box 2.
  if ((a > 61 && b > 37 && b < 90) || (a > 85 && b > 37 && b < 108)) return 2;
  if ((a >= 62 && a <= 85 && b >= 90) || (a > 85 && b > 107) || (a > 50 && b > 80) || (a < 50 && b >= 90)) {
    return 3;
  }
  if (a <= 36 && b <= 50) return 5;
  if (a < 37 || a > 55 || b > 41) return (a > 55 && a < 72 && b <= 37) ? 7 : 4;
  return 6;
}

int16_t GetLocationTheatreForSide(int16_t location, int16_t side) {
  if (location < 0 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  int16_t box = GetHexTheatreBox(row.x, row.y);
  // Box 3 becomes area 10 for side 1; any other side value keeps 3.
  return static_cast<int16_t>(side == 1 ? box + 7 : box);
}

int16_t GetLocationTheatre(int16_t location) { return GetLocationTheatreForSide(location, gAiActingSide); }

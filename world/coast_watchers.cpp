#include "world/coast_watchers.h"

#include "world/game_sides.h"
#include "world/location.h"

namespace {
// Inclusive hex rectangle; negative bounds are open.
struct WatchArea {
  int16_t xMin, xMax, yMin, yMax;
};
constexpr int16_t OPEN = -1;

constexpr WatchArea ALLIED_AREAS[] = {
    {0, 74, 82, OPEN},   {74, 103, 98, OPEN}, {108, 116, 66, 72}, {104, OPEN, OPEN, 52}, {1, 31, OPEN, 26},
    {37, 39, 41, 42},    {28, 35, 43, 46},    {34, 47, 37, 42},   {38, 57, 30, 42},
};
constexpr WatchArea JAPANESE_AREAS[] = {
    {57, 67, 40, 44},
    {66, 74, 35, 43},
    {57, 63, 30, 39},
    {47, 50, 43, 45},
};

// Where coast watchers of either side report from the shores around a friendly base.
constexpr WatchArea BASE_AREAS[] = {
    {0, 74, 82, OPEN},  {74, 103, 98, OPEN}, {108, 116, 66, 72}, {104, OPEN, OPEN, 52}, {1, 31, OPEN, 26},
    {57, 67, 40, 44},   {66, 74, 35, 43},    {57, 63, 30, 39},   {37, 39, 41, 42},      {47, 50, 43, 45},
    {28, 35, 43, 46},   {34, 48, 37, 43},    {38, 57, 30, 42},
};

bool Inside(const WatchArea& a, int16_t x, int16_t y) {
  return (a.xMin == OPEN || x >= a.xMin) && (a.xMax == OPEN || x <= a.xMax) && (a.yMin == OPEN || y >= a.yMin) &&
         (a.yMax == OPEN || y <= a.yMax);
}
}  // namespace

bool IsCoastWatcherArea(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return false;
  const Location& place = gLocations[location];
  if (place.side != SIDE_JAPANESE && place.side != SIDE_ALLIED) return false;
  // With both sides in view (two people, or the computer on both sides) each side's
  // watchers report the other's forces; read as the view side alone, no side would
  // ever be watched in those games.
  const int16_t watcher = gViewingSide == SIDE_JAPANESE || gViewingSide == SIDE_ALLIED
                              ? gViewingSide
                              : static_cast<int16_t>(1 - place.side);
  if (place.side != 1 - watcher) return false;
  const int16_t x = place.x, y = place.y;
  if (x == 57 && y == 32) return watcher == SIDE_JAPANESE;
  if (watcher == SIDE_ALLIED) {
    for (const WatchArea& a : ALLIED_AREAS)
      if (Inside(a, x, y)) return true;
    return false;
  }
  for (const WatchArea& a : JAPANESE_AREAS)
    if (Inside(a, x, y)) return true;
  return false;
}

bool IsCoastWatcherBaseArea(int16_t base) {
  if (base < 1 || base >= MAX_LOCATIONS) return false;
  const Location& place = gLocations[base];
  for (const WatchArea& a : BASE_AREAS)
    if (Inside(a, place.x, place.y)) return true;
  return false;
}

#pragma once
#include <cstdint>

#include "world/location.h"

class HexOccupancy;

// The hex and side tests that every subsystem asks of two locations, and the scans of
// one hex for an enemy, a friendly air group or unit. Ids are location ids.

// True for a location and itself (any id); otherwise both must be rows of the table,
// on the map (x and y at least 1) and in the same hex. Inline: the big scans ask it of
// every row.
inline bool IsSameHex(int16_t a, int16_t b) {
  if (a == b) return true;
  if (static_cast<uint16_t>(a) >= MAX_LOCATIONS || static_cast<uint16_t>(b) >= MAX_LOCATIONS) return false;
  const Location& first = gLocations[a];
  const Location& second = gLocations[b];
  if (first.x < 1 || first.y < 1 || second.x < 1 || second.y < 1) return false;
  return first.x == second.x && first.y == second.y;
}

constexpr int16_t SIDE_DIFFERENT = 0;
constexpr int16_t SIDE_SAME = 1;
// Either location is missing (an id below 1); callers that test the result as a truth
// value read it as the same side.
constexpr int16_t SIDE_UNKNOWN = 2;
// SIDE_SAME, SIDE_DIFFERENT, or SIDE_UNKNOWN when either id is below 1. An id beyond
// the table is not a location of any side: SIDE_DIFFERENT.
inline int16_t IsSameSide(int16_t a, int16_t b) {
  if (a < 1 || b < 1) return SIDE_UNKNOWN;
  if (a >= MAX_LOCATIONS || b >= MAX_LOCATIONS) return SIDE_DIFFERENT;
  return gLocations[a].side == gLocations[b].side ? SIDE_SAME : SIDE_DIFFERENT;
}

// True when an enemy base or ground unit stands in the location's hex. Stale enemy
// records of other kinds met before the first enemy are taken off the map.
bool IsEnemyInHex(int16_t location);
// The same, with the rows of the hex looked up in a current index.
bool IsEnemyInHex(int16_t location, const HexOccupancy& occupancy);
// An air group at a friendly base, airfield or secondary airfield in the same hex.
int16_t FindAirGroupAtHexBase(int16_t location);
// The first friendly ground unit or headquarters in the same hex.
int16_t FindGroundUnitInHex(int16_t location);
// A friendly location of the same hex drawn at random, weighted by load cost; 0 when
// there is none. Always takes one draw of the dice.
int16_t PickUnitInHexByLoadCost(int16_t location);

// Ground-unit kinds: AA unit, headquarters, infantry, armour, artillery, engineers and
// coastal defence.
bool IsGroundUnitType(int32_t type);

/*
 * Answers what shares a hex with a given location, from rows 1-6999 of gLocations or a shorter
 * candidate list. Both forms of IsEnemyInHex check the location first, then hand the candidates to
 * IsEnemyAmong, which stops at the first enemy and may clear stale records on the way. The
 * friendly searches test rows with IsSameHex and IsSameSide and write no record themselves.
 */
#include "world/location_queries.h"

#include <span>
#include <vector>

#include "world/air_group.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location_places.h"
#include "world/map_icon_index.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

bool IsGroundUnitType(int32_t type) {
  switch (type) {
    case LOC_TYPE_AA_UNIT:
    case LOC_TYPE_HQ:
    case LOC_TYPE_INFANTRY:
    case LOC_TYPE_ARMORED:
    case LOC_TYPE_ARTILLERY:
    case LOC_TYPE_ENGINEER:
    case LOC_TYPE_COASTAL_DEFENSE:
      return true;
    default:
      return false;
  }
}

namespace {

// IsEnemyInHex over `candidates`: every row 1-6999 that may stand in the hex, ascending.
bool IsEnemyAmong(int16_t location, std::span<const int16_t> candidates) {
  const Location& here = gLocations[location];
  for (int16_t i : candidates) {
    Location& other = gLocations[i];
    // Equal coordinates only: records standing off the map are met too.
    if (other.x != here.x || other.y != here.y) continue;
    if (IsSameSide(i, location) != SIDE_DIFFERENT) continue;
    int16_t type = other.type;
    if (IsBaseId(i) && (type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE ||
                        type == LOC_TYPE_PRIMARY_AIRFIELD)) {
      return true;
    }
    if (type >= LOC_TYPE_BASE && type <= LOC_TYPE_COASTAL_DEFENSE) return true;
    // Kinds from 1 up to the task forces that passed neither test above are left as they stand:
    // they count neither as an enemy nor as a leftover.
    if (type < 1 || type >= LOC_TYPE_TASK_FORCE) {
      // A leftover of a kind that does not belong among bases and units.
      gMapIcons[i].slotX = 0;
      gMapIcons[i].slotY = 0;
      other.slotY = 0;
      other.slotX = 0;
      other.y = 0;
      other.x = 0;
      // Within a MapIconPass a later rebuild rereads only noted rows and unsettled base icons, so
      // without this note the icon index would keep the old x.
      NoteMapIconChanged(i);
    }
  }
  return false;
}

}  // namespace

bool IsEnemyInHex(int16_t location) {
  if (!IsLocationValid(location)) return false;
  const Location& here = gLocations[location];
  return IsEnemyAmong(location, LandLocationsMaybeAt(here.x, here.y));
}

bool IsEnemyInHex(int16_t location, const HexOccupancy& occupancy) {
  if (!IsLocationValid(location)) return false;
  const Location& here = gLocations[location];
  // IsEnemyAmong compares coordinates again, so a row cleared after the index was built does not
  // count for a hex on the map.
  return IsEnemyAmong(location, occupancy.At(here.x, here.y));
}

int16_t FindAirGroupAtHexBase(int16_t location) {
  for (int16_t i = 1; i < FIRST_TF_ID; ++i) {
    int16_t type = gLocations[i].type;
    if (type != LOC_TYPE_BASE && type != LOC_TYPE_PRIMARY_AIRFIELD &&
        type != LOC_TYPE_SECONDARY_AIRFIELD) {
      continue;
    }
    if (!IsSameHex(i, location) || IsSameSide(i, location) == SIDE_DIFFERENT) continue;
    // A base without a group does not end the search; the next friendly base in the hex is tried.
    for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
      if (gAirGroups[group].locationId == i) return group;
    }
  }
  return 0;
}

int16_t FindGroundUnitInHex(int16_t location) {
  // IsSameHex holds for a location and itself, so a ground unit that asks can get its own id back.
  for (int16_t i = 1; i < FIRST_TF_ID; ++i) {
    if (!IsGroundUnitType(gLocations[i].type)) continue;
    if (IsSameHex(i, location) && IsSameSide(i, location) != SIDE_DIFFERENT) return i;
  }
  return 0;
}

int16_t PickUnitInHexByLoadCost(int16_t location) {
  struct Candidate {
    int16_t id;
    int32_t cost;
  };
  std::vector<Candidate> candidates;
  int32_t total = 0;
  for (int16_t j = 1; j < FIRST_TF_ID; ++j) {
    if (!IsSameHex(j, location) || IsSameSide(j, location) == SIDE_DIFFERENT) continue;
    int32_t cost = CalcUnitLoadCost(j);
    candidates.push_back({j, cost});
    total += cost;
  }
  int32_t draw = RollRandom(total);
  int32_t running = 0;
  for (const Candidate& candidate : candidates) {
    // The running sum gives each candidate a share as wide as its cost: with costs 3 and 5 a draw
    // of 3 picks the first, a draw of 4 the second.
    running += candidate.cost;
    if (running >= draw) return candidate.id;
  }
  return 0;
}

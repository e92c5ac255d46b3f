#include "ai/operations/ground_strength_queries.h"

#include <span>
#include <vector>

#include "ai/planning/planning_services.h"
#include "combat/base_capture.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/command_range.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_GROUND_ID = 6999;
constexpr int32_t HEAVY_STRIKE_LOAD = 4999;
constexpr int32_t LONG_RANGE = 75;
constexpr int32_t CLOSE_STRIKE = 11;
constexpr int32_t FEW_FIGHTERS = 10;

// Anti-aircraft, infantry, armour, artillery, engineer and coastal units hold a hex.
bool HoldsGround(int16_t type) {
  return type == LOC_TYPE_AA_UNIT || (type >= LOC_TYPE_INFANTRY && type <= LOC_TYPE_COASTAL_DEFENSE);
}

int32_t LandSkill(int32_t leader) { return IsLeaderId(leader) ? gLeaders[leader].land : 0; }

bool HasDestinationHex(const Location& unit) { return unit.destX > 0 && unit.destY > 0; }
bool IsBoundForHexOf(const Location& unit, const Location& place) {
  return HasDestinationHex(unit) && unit.destX == place.x && unit.destY == place.y;
}

// A unit carried by a task force whose destination is the place itself.
bool IsAtSeaBoundFor(const Location& unit, int16_t place) {
  if (!IsShipId(unit.carryingShip)) return false;
  const int16_t taskForce = gShips[unit.carryingShip].taskForceId;
  return IsTaskForceId(taskForce) && gLocations[taskForce].destination == place;
}

enum class HexSum { OWN_IN_HEX, OWN_BOUND, ENEMY_BOUND };

int32_t SumHexFamily(int16_t place, HexSum member) {
  if (!IsLocationId(place)) return 0;
  const Location& here = gLocations[place];
  int32_t total = 0;
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (!HoldsGround(unit.type)) continue;
    const bool ownSide = unit.side == here.side;
    if (member == HexSum::ENEMY_BOUND ? ownSide : !ownSide) continue;
    const bool inHex = IsSameHex(id, place);
    bool counted = false;
    bool atSeaCounts = false;
    switch (member) {
      case HexSum::OWN_IN_HEX:
        counted = inHex;
        break;
      case HexSum::OWN_BOUND:
        // A unit heading elsewhere counts nowhere, not even at sea.
        counted = HasDestinationHex(unit) ? IsBoundForHexOf(unit, here) : inHex;
        atSeaCounts = !HasDestinationHex(unit);
        break;
      case HexSum::ENEMY_BOUND:
        counted = inHex || IsBoundForHexOf(unit, here);
        atSeaCounts = true;
        break;
    }
    if (counted) {
      total += WeighWithHeadquarters(id, unit.assault);
    } else if (atSeaCounts && IsAtSeaBoundFor(unit, place)) {
      total += unit.assault;
    }
  }
  return total;
}

// How much of the unit's defence its state, training and supply leave.
int32_t WornDefence(const Location& unit, int32_t defence) {
  if (RollRandom(80) > LandSkill(unit.leader)) defence /= 2;
  if (unit.readiness < 75) defence /= 2;
  if (unit.fatigue > 65) defence /= 2;
  if (unit.morale < 30 && RollRandom(100) > unit.morale) defence /= 2;
  if (unit.experience < 30) {
    if (RollRandom(100) > unit.experience) {
      defence /= 4;
    } else if (RollRandom(100) > unit.experience) {
      defence /= 2;
    }
  } else if (unit.experience < 50 && RollRandom(100) > unit.experience) {
    defence /= 2;
  }
  if (unit.supply < 1) defence /= 6;
  return defence;
}

bool IsStrikeBomberKind(int32_t kind) {
  return kind == KIND_FIGHTER_BOMBER || kind == KIND_DIVE_BOMBER || kind == KIND_LEVEL_BOMBER ||
         kind == KIND_TORPEDO_BOMBER;
}


// The enemy unit with the highest assault value in the place's hex or, for a base,
// marching on it; the later unit wins a tie. 0 when none.
int16_t FindStrongestEnemyUnit(int16_t place, int16_t ref) {
  const Location& here = gLocations[place];
  const int16_t refSide = gLocations[ref].side;
  int32_t best = 0;
  int16_t chosen = 0;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.side == refSide) continue;
    if (!IsSameHex(id, place) && !(IsBaseId(place) && IsBoundForHexOf(unit, here))) continue;
    if (unit.assault >= best) {
      best = unit.assault;
      chosen = id;
    }
  }
  return chosen;
}

// A group set on a ground target that has no enemy left goes back to airfield attacks.
void ReleaseStaleGroundTarget(AirGroup& group, const AircraftType& type) {
  if (group.target <= 0 || group.secondaryMission != AIR_MISSION_GROUND_ATTACK) return;
  if (IsLocationId(group.target) && IsEnemyInHex(group.target)) return;
  group.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
  group.target = 0;
  if (type.maxLoad > HEAVY_STRIKE_LOAD) group.mission = AIR_MISSION_AIRFIELD_ATTACK;
}

int32_t BaseFighters(int16_t base) {
  if (!IsLocationId(base)) return 0;
  return gLocations[base].planesByKind[KIND_FIGHTER] + gLocations[base].planesByKind[KIND_FIGHTER_BOMBER];
}

}  // namespace

int32_t WeighWithHeadquarters(int16_t id, int32_t value) {
  if (!IsLocationId(id)) return value;
  const Location& unit = gLocations[id];
  if (IsLocationId(unit.hq) && IsSameHex(id, unit.hq) && RollRandom(100) > gLocations[unit.hq].rDamage) {
    value = value * 12 / 10;
  }
  if (IsInCommandOrCorpsHqRange(id)) value = value * 11 / 10;
  return value;
}

int32_t WeighByCommanders(int16_t id, int32_t value) {
  if (!IsLocationId(id)) return value;
  const Location& unit = gLocations[id];
  const bool inRange = IsInCommandOrCorpsHqRange(id);
  const int16_t hqId = inRange ? FindNearestCommandOrCorpsHq(id) : unit.hq;
  // A unit without a headquarters still makes the draws, against an empty record that
  // neither damage nor a leader fills: the draws after it come out the same.
  const Location& hq = gLocations[IsLocationId(hqId) ? hqId : 0];
  if (inRange) {
    if (RollRandom(100) > hq.rDamage && RollRandom(100) < LandSkill(hq.leader)) value = value * 11 / 10;
    if (RollRandom(100) < hq.readiness && IsLocationId(hqId) && IsLocationId(hq.target) &&
        IsSameHex(hqId, static_cast<int16_t>(hq.target))) {
      value = value * 11 / 10;
    }
  } else if (RollRandom(100) > hq.rDamage && RollRandom(200) < LandSkill(hq.leader)) {
    value = value * 105 / 100;
  }
  return value;
}

int32_t OwnGroundStrengthInHex(int16_t place) { return SumHexFamily(place, HexSum::OWN_IN_HEX); }

int32_t OwnGroundStrengthBoundForHex(int16_t place) { return SumHexFamily(place, HexSum::OWN_BOUND); }

int32_t EnemyGroundStrengthBoundForHex(int16_t place) { return SumHexFamily(place, HexSum::ENEMY_BOUND); }

int32_t EnemyDefenceStrengthInHex(int16_t place, int16_t ref) {
  if (!IsLocationId(place) || !IsLocationId(ref)) return 0;
  const int16_t refSide = gLocations[ref].side;
  const int16_t forts = gLocations[place].forts;
  int32_t total = 0;
  int32_t assaultSum = 0;
  // Only rows in the place's hex count: they are read from those that may stand there
  // (off the map the place is in a hex of its own), in the order of a scan.
  const Location& here = gLocations[place];
  std::vector<int16_t> rows;
  if (here.x >= 1 && here.y >= 1) {
    const std::span<const int16_t> maybe = LandLocationsMaybeAt(here.x, here.y);
    rows.assign(maybe.begin(), maybe.end());
  } else {
    rows.push_back(place);
  }
  for (const int16_t id : rows) {
    // Bases do not defend by themselves here.
    if (id < FIRST_HQ_ID || id > LAST_GROUND_ID || (id >= FIRST_BASE_ID && id < FIRST_UNIT_ID)) continue;
    const Location& unit = gLocations[id];
    if (!IsSameHex(id, place) || unit.side == refSide) continue;
    assaultSum += GroundUnitAssaultValue(id);
    int32_t defence = (125 - unit.rDamage) * WeighByCommanders(id, unit.assault) / 125;
    if (forts > 2) {
      defence *= 3;
    } else if (forts == 2) {
      defence *= 2;
    }
    total += WornDefence(unit, defence);
  }
  return total + assaultSum / 10;
}

void FindMainEnemyUnitAt(int16_t place, int16_t ref) {
  if (!IsLocationId(place) || !IsLocationId(ref)) return;
  if (!IsInActiveModule(gLocations[place].controlTag)) return;
  const int16_t chosen = FindStrongestEnemyUnit(place, ref);
  if (chosen == 0) return;
  const int16_t targetBase = BaseAtLocationHex(chosen);
  const int16_t refSide = gLocations[ref].side;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (!IsInActiveModule(group.computerControl) || type == nullptr || !IsStrikeBomberKind(type->kind)) continue;
    if (group.side != refSide || group.arrivalTurn >= 1 || type->range >= LONG_RANGE) continue;
    // A rule: where a carrier group flies from does not hang on what the orders map picks.
    const int16_t home = GetAirGroupPlace(id);
    ReleaseStaleGroundTarget(group, *type);
    if (home < 1 || !IsLocationValid(home)) continue;
    if (group.target >= FIRST_UNIT_ID && IsSameHex(group.target, chosen)) continue;
    const int32_t distance = LocationDistance(home, chosen);
    if (distance > type->range / 4) continue;
    if (distance >= CLOSE_STRIKE && IsSameSide(targetBase, home) == SIDE_DIFFERENT &&
        BaseFighters(targetBase) >= FEW_FIGHTERS) {
      continue;
    }
    group.secondaryMission = AIR_MISSION_GROUND_ATTACK;
    group.target = chosen;
    if (type->maxLoad > HEAVY_STRIKE_LOAD) group.mission = AIR_MISSION_GROUND_ATTACK;
  }
}

void SetCombatUnitsModeAtHex(int16_t place, int16_t stance) {
  if (!IsLocationId(place)) return;
  const int16_t side = gLocations[place].side;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    Location& unit = gLocations[id];
    const bool fights = unit.type == LOC_TYPE_INFANTRY || unit.type == LOC_TYPE_ARMORED || unit.type == LOC_TYPE_ENGINEER;
    if (!fights || unit.assault < 1 || unit.side != side || !IsSameHex(id, place)) continue;
    unit.stance = stance;
  }
}

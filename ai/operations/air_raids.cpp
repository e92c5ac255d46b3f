/*
 * Chooses one enemy base for a headquarters and orders nearby friendly air groups to strike it.
 * PlanAirRaid first wipes the old targets, then asks ChooseRaidTarget for a base and hands each
 * qualifying source base to RaidFrom, which decides for that base alone whether it is strong
 * enough. Nothing flies here: the result is the target, mission, altitude and search level left in
 * gAirGroups.
 */
#include "ai/operations/air_raids.h"

#include "ai/planning/planning_services.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t RAID_REACH = 18;
// The test is strict, so a source base may lie at most 5 hexes from the target.
constexpr int16_t SOURCE_REACH = 6;
constexpr int16_t FRONT_DEPTH = 9;
constexpr int16_t WRECKED = 50;
constexpr int16_t HEAVY_LOAD = 5000;
// Counted after heavy types are doubled, so 10 ready heavy bombers are enough.
constexpr int32_t LEAST_BOMBERS = 20;
constexpr uint8_t LONG_RANGE_CAP = 101;


bool IsEscortKind(uint8_t kind) { return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER; }
bool IsBomberKind(uint8_t kind) {
  return kind == KIND_DIVE_BOMBER || kind == KIND_LEVEL_BOMBER || kind == KIND_TORPEDO_BOMBER;
}

// Hexes to the staging base; never in reach without one.
int16_t DistanceToStage(int16_t base, int16_t stage) {
  return IsLocationId(stage) ? LocationDistance(base, stage) : NO_ROUTE;
}

// A busy base full of planes, else (while nothing better is known) one full of ships.
int16_t ChooseRaidTarget(int16_t hq) {
  const int16_t side = gLocations[hq].side;
  const int16_t stage = gLocations[hq].hqBase;
  int16_t target = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.side == side || !IsLocationValid(base)) continue;
    // The bar is redrawn for each base and starts at 40, so a base with 40 planes or fewer can
    // qualify only by its ships.
    const int32_t crowd = 40 + RollRandom(40);
    if (row.planeCount > crowd && row.sDamage < WRECKED && row.rearDepth < FRONT_DEPTH &&
        RollRandom(200) < row.planeCount && DistanceToStage(base, stage) < RAID_REACH) {
      // A later base overwrites an earlier pick, be it a port or an airfield, so the last one to
      // pass wins rather than the fullest.
      target = base;
    } else if (target == 0) {
      if (row.shipCount > RollRandom(50) && row.rearDepth < FRONT_DEPTH && DistanceToStage(base, stage) < RAID_REACH) {
        target = base;
      }
    }
  }
  return target;
}

// A type with range 15 serves targets up to 5 hexes away.
bool Reaches(const AircraftType& type, int32_t distance) { return type.range >= 3 * distance; }

// Orders the groups of one source base onto the target when its free escorts and
// bombers outnumber the target's fighters.
void RaidFrom(int16_t hq, int16_t source, int16_t target, int32_t defenders) {
  // Works in two passes over the groups: the first adds up strength and changes nothing, the
  // second gives the orders, so a base that is too weak keeps its groups as they were.
  const int16_t side = gLocations[hq].side;
  const int32_t distance = LocationDistance(source, target);
  int32_t escorts = 0;
  int32_t bombers = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (group.locationId != source || !type || !Reaches(*type, distance) || group.searchPercent >= LONG_RANGE_CAP) {
      continue;
    }
    // Another headquarters' group already busy against the enemy is not counted on.
    const bool free = gLocations[source].hq == hq || group.target == 0 ||
                      (IsLocationId(group.target) && gLocations[group.target].side == side);
    if (!free) continue;
    if (IsEscortKind(type->kind)) escorts += group.readyCount;
    if (IsBomberKind(type->kind)) bombers += group.readyCount * (type->maxLoad >= HEAVY_LOAD ? 2 : 1);
  }
  // Equal numbers are enough: 25 defenders need 25 escorts and 25 bomber points. With no defenders
  // no escort is needed, but 20 bomber points still are.
  if (escorts < defenders || bombers < defenders || bombers < LEAST_BOMBERS) return;
  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(target, 0, "Aircraft from %.20s will RAID %.20s (%d)", gLocations[source].name,
                     gLocations[target].name, distance);
  }
  // Drawn once for each source base, so its bombers share one height and its escorts fly 1000
  // above them.
  const int16_t altitude = static_cast<int16_t>(1000 * (10 + RollRandom(3)));
  const Location& goal = gLocations[target];
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (group.locationId != source || !type || !Reaches(*type, distance) || group.searchPercent >= LONG_RANGE_CAP) {
      continue;
    }
    if (IsEscortKind(type->kind)) {
      group.target = target;
      group.mission = AIR_MISSION_ESCORT;
      group.searchPercent = 0;
      group.altitude = static_cast<int16_t>(altitude + 1000);
      continue;
    }
    // Both draws come before the bomber test, so a group of another kind uses them up too; moving
    // the test would shift the random sequence.
    const int32_t shipsDraw = RollRandom(goal.shipCount);
    const int32_t planesDraw = RollRandomOneTo(goal.planeCount);
    if (!IsBomberKind(type->kind)) continue;
    group.target = target;
    group.mission = shipsDraw > planesDraw ? AIR_MISSION_PORT_ATTACK : AIR_MISSION_AIRFIELD_ATTACK;
    group.searchPercent = 0;
    group.altitude = altitude;
  }
}

}  // namespace

void PlanAirRaid(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  // The wipe comes before the checks below, so the groups lose their targets even on a day without
  // a raid. Groups aboard ships keep theirs.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (IsLocationId(group.locationId) && group.locationId < SHIP_ID_BASE && gLocations[group.locationId].hq == hq) {
      group.target = 0;
    }
  }
  const Location& command = gLocations[hq];
  if (command.operationTaskForce > 0 && RollRandom(100) > 33) return;
  const int16_t target = ChooseRaidTarget(hq);
  if (target == 0) return;
  const Location& goal = gLocations[target];
  // Each source base must match this whole number by itself; strength is not pooled between bases.
  const int32_t defenders = goal.planesByKind[KIND_FIGHTER] + goal.planesByKind[KIND_FIGHTER_BOMBER] +
                            goal.planesByKind[KIND_JET_FIGHTER] + goal.planesByKind[KIND_FLOAT_FIGHTER];
  for (int16_t source = FIRST_BASE_ID; source < FIRST_UNIT_ID; ++source) {
    const Location& row = gLocations[source];
    if (!IsInActiveModule(row.controlTag) || row.side != command.side || !IsLocationValid(source)) continue;
    if (row.sDamage >= WRECKED || LocationDistance(source, target) >= SOURCE_REACH) continue;
    // A fuller base joins more often: one with 30 planes passes roughly 30 times in 100.
    if (RollRandom(100) >= row.planeCount) continue;
    RaidFrom(hq, source, target, defenders);
  }
}

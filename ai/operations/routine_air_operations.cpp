/*
 * Plans one headquarters' air day, step by step: supply flights, fighter balance between bases,
 * CAP, withdrawal of worn-out groups, raids, bomber supply runs and night missions. The steps
 * share no plan object. They write orders straight into the group records, and later steps read or
 * overwrite what earlier ones left there. A group's target and search percent carry most of this:
 * the target marks a fighter as taken, and the percent decides how much it adds to the CAP over
 * its own hex. Planes sent to a cover point are tallied in that point's pulse count, which the
 * task force step uses to decide when to stop.
 */
#include "ai/operations/routine_air_operations.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/air_raids.h"
#include "ai/planning/planning_services.h"
#include "combat/air_phases.h"
#include "combat/air_transfers.h"
#include "combat/strike_targets.h"
#include "turn/ground_movement.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_group_replacements.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Returned as a distance when there is no carrier or cover point. It is large enough to pass each
// "carriers are far" test and to fail the reach tests.
constexpr int16_t NOWHERE = 9999;
// Starting distance for a group whose place belongs to another headquarters. It stays in force
// unless the group qualifies, so the reach test turns the group down.
constexpr int16_t OTHER_COMMAND = 999;
// One above a full 100 percent, so LocalCapStrength, which skips values from 100 up, no longer
// counts the group over its own hex.
constexpr uint8_t LONG_RANGE_CAP = 101;
constexpr int32_t HEADING_KIND = 9;
constexpr int32_t ORDER_KIND = 0;
constexpr int16_t CARRIER_FORCE_PLANES = 50;
constexpr int16_t CARRIERS_CLOSE = 8;
constexpr int16_t BADLY_DAMAGED = 50;
constexpr int32_t CITY_BOMBER_TYPE = 201;
constexpr int16_t FIRST_CITY_BOMBER_BASE = 664;
constexpr int16_t LAST_CITY_BOMBER_BASE = 666;
constexpr int16_t LAST_CITY_BOMBER_YEAR = 44;
constexpr int16_t INDUSTRY_POPULATION = 1;

// The base each nationality's worn-out groups fall back on (0: none).
constexpr std::array<int16_t, 17> REAR_BASE = {0, 342, 342, 0, 852, 852, 852, 766, 775,
                                               473, 766, 766, 413, 887, 473, 473, 852};

bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

bool IsFighterKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_FLOAT_FIGHTER;
}

const AircraftType* TypeOf(const AirGroup& group) { return FindAircraftType(group.aircraftType); }

// The tally holds at its limits: a wrapped count would turn a crowded cover point's
// CAP negative and draw yet more fighters to it.
void AddPlanes(int16_t& tally, int32_t planes) {
  tally = static_cast<int16_t>(std::clamp<int32_t>(tally + planes, INT16_MIN, INT16_MAX));
}

int16_t StagingRow(int16_t hq) { return gLocations[hq].hqBase; }

void Announce(int16_t hq, const char* heading) { ShowEventMessage(StagingRow(hq), HEADING_KIND, heading); }

// Puts the group on long-range CAP over the point and counts its planes there.
void FlyLongRangeCap(int16_t id, int16_t point, bool namePoint) {
  AirGroup& group = gAirGroups[id];
  // A target of 1 or more makes FindCapGroup pass over the group, so repeated searches find a
  // different group each time and their loops come to an end.
  group.target = point;
  group.searchPercent = LONG_RANGE_CAP;
  AddPlanes(gLocations[point].pulseCount, group.readyCount);
  if (!ComputerPlaysBoth()) return;
  const char* typeName = gAircraftTypes[group.aircraftType].name;
  if (namePoint) {
    ShowEventMessage(point, ORDER_KIND, "%d x %.20s flying CAP over %.20s", static_cast<int32_t>(group.readyCount),
                     typeName, gLocations[point].name);
  } else {
    ShowEventMessage(point, ORDER_KIND, "%d x %.20s flying CAP over TF %d", static_cast<int32_t>(group.readyCount),
                     typeName, TaskForceNumber(point));
  }
}

// The free fighter group of the headquarters best placed to fly CAP over the point:
// most ready planes less distance, among groups with local CAP to spare. 0 when none.
struct CapScan {
  // The place to be covered, either a task force or an objective; distances are measured to it or
  // to its next stop.
  int16_t point;
  // Local CAP needed in the hex before a group may leave it: this limit applies to groups sitting
  // on a task force, the next one to groups elsewhere.
  int32_t taskForceLimit;
  int32_t baseLimit;
  bool toRouteStop;  // measure to the point's next route stop, else to the point
};

// Relies on SetCapLevels having cleared the targets of this headquarters' fighters, as a group
// with a target is skipped. The search changes nothing; the caller must pass the winner to
// FlyLongRangeCap before searching again, or it gets the same group back.
int16_t FindCapGroup(int16_t hq, const CapScan& scan) {
  const int16_t side = gLocations[hq].side;
  int32_t best = 0;
  int16_t winner = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (!IsInActiveModule(group.computerControl) || group.side != side || group.target >= 1) continue;
    // A group of another headquarters is still considered when its location id lies above the ship
    // base, that is, when it is carried on a ship.
    if (group.hq != hq && group.locationId <= SHIP_ID_BASE) continue;
    const AircraftType* type = TypeOf(group);
    if (!type || !IsFighterKind(type->kind)) continue;
    const int32_t cap = LocalCapStrength(id);
    const int16_t place = GetAirGroupLocation(id);
    const int32_t limit = IsTaskForceId(place) ? scan.taskForceLimit : scan.baseLimit;
    int32_t distance = OTHER_COMMAND;
    if (IsLocationId(place) && IsLocationValid(place) && FindTopHeadquarters(place) == hq && cap >= limit) {
      distance = scan.toRouteStop ? std::max<int32_t>(1, GetDistanceToTaskForceNextStop(place, scan.point))
                                  : LocationDistance(place, scan.point);
    }
    // The group must lie within a quarter of its type's range and make up less than 60 percent of
    // the CAP at its own place, so that some cover stays behind. With a local CAP of 90, a group
    // of 50 may go (540 against 500), but one of 54 may not (540 against 540).
    if (distance > type->range / 4 || cap < limit || cap * 6 <= group.readyCount * 10) continue;
    // Only a value above 0 can win, so 12 ready planes at distance 12 are never sent, while 30
    // planes at distance 10 score 20.
    const int32_t value = group.readyCount - distance;
    if (value > best) {
      best = value;
      winner = id;
    }
  }
  return winner;
}

// The patrol level of a fighter group of the headquarters from the CAP already over it,
// the enemy carriers near and its base's safety.
uint8_t CapLevelFor(int16_t place, int32_t cap, int32_t carrierDistance) {
  const bool base = IsBaseId(place);
  const Location& row = gLocations[place];
  const bool carriersFar = carrierDistance >= CARRIERS_CLOSE;
  if (cap >= 100 && base && carriersFar && row.shipCount < 5 && row.airBalance > 99 && row.recentAttacks < 10) {
    return 25;
  }
  if (cap >= 50 && base && carriersFar && (row.airBalance > 49 || row.shipCount < 10)) return 50;
  if (cap < 50) return 55;
  return cap >= 100 ? 75 : 65;
}

// Whether the base can start a bomber supply run: far from enemy carriers, deep in the
// rear, seldom attacked, with supplies to spare.
bool CanFlySuppliesFrom(int16_t base) {
  if (!IsBaseId(base)) return false;
  const Location& row = gLocations[base];
  // The stock must exceed the base's own requirement by more than 5000: a base requiring 3000
  // needs over 8000 before bombers carry supplies away. The sum is made in 64 bits so that a large
  // requirement cannot overflow.
  return NearestEnemyCarrierDistance(base) > 14 && row.rearDepth > 6 && row.recentAttacks < row.airfield &&
         row.supply > static_cast<int64_t>(row.suppliesRequired) + 5000;
}

// Fits a 64-bit amount into the 32-bit bound of a random draw; negative amounts become 0 and
// larger ones stop at the maximum.
int32_t DrawBoundFor(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

// Gives level bombers and patrol planes at the source a supply run to a base within half their
// range. The caller must have checked the source with CanFlySuppliesFrom, since its stock and
// safety are not tested here.
void AssignBomberSuppliesFrom(int16_t hq, int16_t source) {
  const int16_t side = gLocations[hq].side;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.locationId != source || !IsInActiveModule(group.computerControl)) continue;
    const AircraftType* type = TypeOf(group);
    if (!type || (type->kind != KIND_LEVEL_BOMBER && type->kind != KIND_PATROL)) continue;
    const int32_t half = type->range / 2;
    // A draw of 75 or more leaves the group on its present mission, so some bombers stay
    // available. The source must also lie deeper in the rear than half the type's range.
    if (RollRandom(99) >= 75 || gLocations[source].rearDepth <= half) continue;
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      const Location& row = gLocations[base];
      if (row.side != side || row.airfield <= 0 || row.rDamage >= BADLY_DAMAGED) continue;
      // A base short of supplies more often the more it needs.
      const int32_t need = RollRandom(DrawBoundFor(2 * static_cast<int64_t>(row.suppliesRequired)));
      // With 4000 required, the draw runs up to about 8000: a base holding 6000 is picked only on
      // a draw above that, an empty one nearly every time. The scan goes on after a match and a
      // later one replaces it, so the highest-numbered matching base is the final target.
      if (row.supply < need && LocationDistance(source, base) <= half) {
        group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
        group.target = base;
        group.searchPercent = 0;
      }
    }
  }
}

// All three conditions must hold: the aircraft type, a place within the inclusive base range, and
// a campaign year above 44.
bool IsCityBomberOverHomeIslands(const AirGroup& group, int16_t place) {
  return group.aircraftType == CITY_BOMBER_TYPE && place >= FIRST_CITY_BOMBER_BASE && place <= LAST_CITY_BOMBER_BASE &&
         gCampaignState.year > LAST_CITY_BOMBER_YEAR;
}

}  // namespace

// The order of steps matters because they write to the same fields. Night missions come last and
// may replace the supply mission a level bomber has just received, or the search percent that
// SetCapLevels gave a fighter.
void RunRoutineAirOperations(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Announce(hq, "ROUTINE AIR OPERATIONS");
  SetTraceCode(3100);
  AssignAirSupplyRuns(hq);
  SetTraceCode(3100);
  Announce(hq, "checking base aircraft ratios");
  CheckBaseAircraftRatios(hq);
  SetTraceCode(3103);
  Announce(hq, "setting CAP levels");
  SetCapLevels(hq);
  SetTraceCode(3104);
  // Disbanding is left to the player's screens; the heading keeps the day's log complete.
  Announce(hq, "disbanding depleted air units");
  SetTraceCode(3105);
  Announce(hq, "withdrawing depleted air units");
  WithdrawDepletedAirGroups(hq);
  SetTraceCode(3106);
  SetTraceCode(3107);
  Announce(hq, "planning major raids");
  PlanAirRaid(hq);
  SetTraceCode(3108);
  Announce(hq, "assigning bombers to transport duty");
  AssignBombersToSupplyRuns(hq);
  SetTraceCode(3109);
  Announce(hq, "assigning night missions");
  AssignNightMissions(hq);
  Announce(hq, "ROUTINE AIR OPERATIONS COMPLETE");
}

void AssignAirSupplyRuns(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  const Location& command = gLocations[hq];
  // Works only for a side the computer plays; when it plays both, each headquarters passes.
  if (command.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH) return;
  const int16_t source = command.hqPlanBase;
  int16_t destination = command.hqObjective;
  const int16_t span = LocationDistance(destination, source);
  const int16_t forward = command.forwardAirBase;
  // A usable forward air base takes the place of the objective as destination: it needs an
  // airfield and damage below 50.
  if (IsLocationId(forward) && gLocations[forward].airfield > 0 && gLocations[forward].rDamage < BADLY_DAMAGED) {
    destination = forward;
  }
  if (!IsLocationId(source) || !IsLocationId(destination) || source == destination) return;
  const Location& to = gLocations[destination];
  // Nothing is flown to a destination without an airfield or with more than it requires; a stock
  // exactly equal to the requirement still lets the flights go on.
  if (to.airfield < 1 || to.supply > to.suppliesRequired) return;
  const Location& from = gLocations[source];
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.locationId != source || !IsInActiveModule(group.computerControl)) continue;
    const AircraftType* type = TypeOf(group);
    if (!type) continue;
    const int32_t half = type->range / 2;
    const bool transport = type->kind == KIND_TRANSPORT;
    if (transport) {
      const int16_t unit = group.missionTarget;
      // Transports already lifting a unit out of this hex to a base keep that order, as long as
      // the unit is still here and can be carried. Without this test the supply order below would
      // cancel the airlift.
      if (group.mission == AIR_MISSION_TROOP_TRANSPORT && IsLocationId(unit) && IsSameHex(unit, source) &&
          !IsAirliftTargetUnusable(id, unit) && IsBaseId(group.target)) {
        continue;
      }
      // With more planes damaged than ready, a transport group is put on training: 5 ready and 6
      // damaged stands down, 6 and 6 flies on.
      if (group.readyCount < group.damagedCount) {
        group.mission = AIR_MISSION_TRAINING;
        group.searchPercent = 0;
        continue;
      }
    }
    const int16_t target = group.target;
    // A supply run whose target is still short is kept, for bombers as well as transports. Only a
    // target beyond half the type's range is exchanged for today's destination.
    if (IsLocationId(target) && group.mission == AIR_MISSION_SUPPLY_TRANSPORT &&
        gLocations[target].supply < gLocations[target].suppliesRequired) {
      if (LocationDistance(target, source) > half) {
        group.target = destination;
        group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      }
      continue;
    }
    // Only transports start a new run here, and only while the source holds more than it requires
    // itself.
    if (transport && from.supply > from.suppliesRequired && span <= half) {
      group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      group.target = destination;
    }
  }
}

void CheckBaseAircraftRatios(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  // The tallies by aircraft kind read below must be fresh, since groups may have moved or lost
  // planes since the last count.
  RecountBaseAircraft();
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (!IsInActiveModule(row.controlTag) || !IsLocationValid(base)) continue;
    if (FindTopHeadquarters(base) != hq && row.hq != hq) continue;
    const int32_t fighters = row.planesByKind[KIND_FIGHTER];
    const int32_t bombers = row.planesByKind[KIND_DIVE_BOMBER] + row.planesByKind[KIND_TORPEDO_BOMBER] +
                            row.planesByKind[KIND_LEVEL_BOMBER];
    const int32_t transports = row.planesByKind[KIND_TRANSPORT];
    // From 10 long-range bombers on, at least half as many escorts are wanted: 10 bombers with 4
    // escorts count as unescorted, with 5 they do not.
    const bool longRangeUnescorted = row.longRangeBombers > 9 && 2 * row.longRangeEscorts < row.longRangeBombers;
    // Fighters should be at least half the number of bombers and transports together. 10 fighters
    // against 15 bombers and 6 transports fail (20 against 21). Otherwise a base with 16 or more
    // fighters and fewer than 20 bombers is treated as having cover to spare.
    if (2 * fighters < transports + bombers || longRangeUnescorted) {
      ShiftAirGroupsToFrontBase(base, hq);
    } else if (2 * fighters > 30 && bombers < 20) {
      ShiftAirGroupsForCover(base, hq);
    }
  }
}

// The first pass sets each fighter group's own CAP level and looks for the best group to cover the
// operation. The second sends fighters from that group's place. The routine and objective CAP
// steps then draw on what is left, so they depend on the levels and cleared targets set here.
void SetCapLevels(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  const Location& command = gLocations[hq];
  const int16_t side = command.side;
  // The operation's task force is covered first. Without one, the target is covered only if the
  // enemy holds it with ground forces; otherwise the cover point is 0 and no long-range CAP is
  // chosen in this pass.
  int16_t cover = command.operationTaskForce;
  if (cover < 1) {
    const int16_t objective = static_cast<int16_t>(command.target);
    const bool enemyHeld = IsLocationId(objective) && gLocations[objective].side != side;
    cover = enemyHeld && HasEnemyGroundForceInHex(objective) ? objective : 0;
  }
  if (!IsLocationId(cover)) cover = 0;

  int32_t limit = 0;
  int32_t best = 0;
  int16_t winner = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!IsInActiveModule(group.computerControl) || group.side != side) continue;
    if (group.hq != hq && group.locationId <= SHIP_ID_BASE) continue;
    const AircraftType* type = TypeOf(group);
    if (!type || !IsFighterKind(type->kind)) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (!IsLocationId(place) || !IsLocationValid(place)) continue;
    const int32_t maxPlanes = GetAirGroupMaxPlanes(id);
    const int32_t carrierDistance = NearestEnemyCarrierDistance(place);
    // Read before this group's level changes, but after those of lower-numbered groups have been
    // set, so the result depends on the order of the scan.
    const int32_t cap = LocalCapStrength(id);
    const int32_t reach = type->range / 4;
    int32_t distance = OTHER_COMMAND;
    if (FindTopHeadquarters(place) == hq) {
      // With no cover point nothing is in reach: measured to row 0, a group could win the
      // long-range CAP and be sent to fly it over no place, its planes counted on row 0.
      distance = cover > 0 ? std::max<int32_t>(1, GetDistanceToTaskForceNextStop(place, cover)) : NOWHERE;
      uint8_t level = CapLevelFor(place, cap, carrierDistance);
      // Small groups, with room for fewer than 10 planes, skip the stand-down below and sometimes
      // go to a full 100 percent instead.
      if (maxPlanes < 10) {
        if (RollRandom(100) < 25 && type->kind == KIND_FIGHTER) level = 100;
      } else if (type->kind == KIND_FLOAT_FIGHTER) {
        level = 100;
      } else {
        const Location& row = gLocations[place];
        // Deep in the rear and with no carrier near, a fighter group may rest entirely. The more
        // recent attacks the base has had, the less likely this is; with 6 or more it cannot
        // happen.
        if (RollRandom(6) > row.recentAttacks && row.rearDepth > 6 && carrierDistance >= CARRIERS_CLOSE &&
            type->kind == KIND_FIGHTER) {
          level = 0;
        }
      }
      group.searchPercent = level;
      // Releases the group from an earlier cover point; FindCapGroup would otherwise never choose
      // it again.
      group.target = 0;
    }
    const bool onTaskForce = IsTaskForceId(place);
    limit = onTaskForce ? 72 : 36;
    // The group must be less than half of the local CAP, so that more than half stays behind. At a
    // base, 40 ready planes at distance 10 score 30; on a task force the score is divided by 3 and
    // becomes 10, which favours land-based fighters.
    if (distance <= reach && cap >= limit && group.readyCount < cap / 2) {
      int32_t value = group.readyCount - distance;
      if (onTaskForce) value /= 3;
      if (value > best) {
        best = value;
        winner = id;
      }
    }
  }

  if (winner > 0) {
    const int16_t source = GetAirGroupLocation(winner);
    const int32_t distance = GetDistanceToTaskForceNextStop(source, cover);
    // Taken once, before anyone leaves: each group sent gets a search percent of 101 and drops out
    // of LocalCapStrength.
    int32_t remaining = LocalCapStrength(winner);
    int32_t sent = 0;
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      const AirGroup& group = gAirGroups[id];
      if (!IsInActiveModule(group.computerControl) || group.side != side) continue;
      const AircraftType* type = TypeOf(group);
      if (!type || !IsFighterKind(type->kind) || GetAirGroupLocation(id) != source) continue;
      if (type->range / 4 <= distance || group.readyCount < 1 || group.readyCount >= remaining / 2) continue;
      FlyLongRangeCap(id, cover, false);
      sent += group.readyCount;
      remaining -= sent;
      // The source's own cover is spent: no routine CAP today.
      if (remaining < limit) return;
    }
  }

  RecountBaseAircraft();
  Announce(hq, "setting routine CAP missions");
  SetRoutineCapOverTaskForces(hq);
  Announce(hq, "setting CAP over objective");
  SetCapOverObjective(hq);
}

// Covers this headquarters' task forces that are under way, have fewer than 20 planes of their own
// and in cover together, and face an enemy air threat.
void SetRoutineCapOverTaskForces(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  for (int16_t force = FIRST_TF_ID; force < MAX_LOCATIONS; ++force) {
    const Location& row = gLocations[force];
    if (!IsInActiveModule(row.controlTag) || FindTopHeadquarters(force) != hq) continue;
    if (row.destination < 1 || row.type != LOC_TYPE_TASK_FORCE) continue;
    if (row.planeCount + row.pulseCount >= 20 || row.moveGroup >= 1 || row.mission >= TF_MISSION_SUB_PATROL) continue;
    // The draw is weighed against the value of the ships, so richer task forces are covered more
    // often.
    if (RollRandom(100) >= ShipTargetValueAtLocation(force) || !IsUnderEnemyAirThreat(force, hq)) continue;
    const CapScan scan{force, 90, 30, true};
    const int16_t destination = row.destination;
    do {
      const int16_t group = FindCapGroup(hq, scan);
      if (group < 1) break;
      FlyLongRangeCap(group, force, false);
    } while (row.pulseCount < 2 * row.shipCount && IsLocationId(destination) &&
             gLocations[destination].recentAttacks > 0);
  }
  RecountBaseAircraft();
}

void SetCapOverObjective(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  const Location& command = gLocations[hq];
  const int16_t objective = static_cast<int16_t>(command.target);
  // Without an objective there is nothing to cover.
  if (!IsLocationId(objective)) return;
  const Location& row = gLocations[objective];
  // An objective already held with an airfield above size 1 gets no distant cover, nor does an
  // enemy one without ground forces.
  if (row.side == command.side && row.airfield > 1) return;
  if (row.side != command.side && !HasEnemyGroundForceInHex(objective)) return;
  const CapScan scan{objective, 100, 30, false};
  // At most three groups are sent, and fewer when the search runs out.
  for (int pass = 0; pass < 3; ++pass) {
    const int16_t group = FindCapGroup(hq, scan);
    if (group < 1) break;
    FlyLongRangeCap(group, objective, true);
  }
  RecountBaseAircraft();
}

void WithdrawDepletedAirGroups(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!TypeOf(group) || !IsInActiveModule(group.computerControl)) continue;
    const int16_t place = GetAirGroupLocation(id);
    // The nationality is checked against the table's size before it is used as an index; one
    // outside the table gets 0, meaning no rear base.
    const int16_t rear = group.nationality < REAR_BASE.size() ? REAR_BASE[group.nationality] : 0;
    if (!IsLocationId(place) || place >= FIRST_TF_ID || !IsLocationValid(place)) continue;
    if (FindTopHeadquarters(place) != hq) continue;
    const int32_t planes = group.readyCount + group.reserveCount + group.damagedCount;
    if (group.locationId == rear || group.distanceLoad >= 1 || !IsBaseId(group.locationId)) continue;
    // Last, as a carrier group's maximum counts the groups of its ship.
    if (planes >= GetAirGroupMaxPlanes(id) / 6 + 1) continue;
    // A group with no planes at all is refilled where it stands rather than moved, and the pass
    // then ends, so one call rebuilds at most one group.
    if (planes == 0) {
      if (ComputerPlaysBoth()) ShowEventMessage(place, ORDER_KIND, "%.20s is withdrawn for REBUILDING", group.name);
      ResupplyAirGroupPlanes(id, group.aircraftType);
      return;
    }
    WithdrawAirGroupToRear(id, rear);
  }
}

// Moves the group one hop toward the rear base, to the first base by number that can take it, not
// the nearest or best. When none fits, the group stays where it is and can be tried again on a
// later call.
void WithdrawAirGroupToRear(int16_t id, int16_t rearBase) {
  // A nationality without a rear base has nowhere to fall back to.
  if (!IsAirGroupId(id) || !IsBaseId(rearBase)) return;
  AirGroup& group = gAirGroups[id];
  const AircraftType* type = TypeOf(group);
  const int16_t place = GetAirGroupLocation(id);
  if (!type || !IsLocationId(place)) return;
  const int16_t groupHq = FindTopHeadquarters(group.hq);
  const int32_t toRear = LocationDistance(place, rearBase);
  // The longest hop varies between half and the full range: for a range of 20, from about 10 to 20
  // hexes.
  const int32_t hop = type->range / 2 + RollRandom(type->range / 2);
  // Bombers and transports need a larger airfield than other kinds, and the draw varies the size
  // asked for; level bombers with a range above 60 may ask for more still.
  int32_t minAirfield = 1;
  if (type->kind == KIND_LEVEL_BOMBER) {
    minAirfield = 4 + RollRandom(type->range > 60 ? 6 : 3);
  } else if (type->kind == KIND_TRANSPORT) {
    minAirfield = 4 + RollRandom(3);
  }
  const int16_t side = gLocations[place].side;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (!IsInActiveModule(row.controlTag) || row.side != side || row.airfield < minAirfield) continue;
    if (row.rDamage >= BADLY_DAMAGED || row.aviationSupportTotal <= row.aviationSupportRequired + 1) continue;
    if (FindTopHeadquarters(base) != groupHq || row.supply <= row.suppliesRequired) continue;
    // The new base must be closer to the rear base than the group is now, so repeated withdrawals
    // cannot move it back toward the front.
    if (LocationDistance(place, base) >= hop || LocationDistance(base, rearBase) >= toRear) continue;
    // The transfer call takes no argument, so the destination must be in the group record before
    // it is made.
    group.transferTarget = base;
    TransferAirGroupPlanes();
    return;
  }
}

// Bombers at the home base are tried first, then those at either the supply base or the link base.
// The second step is dropped when the home base is one of those two, so its groups are not drawn
// for twice.
void AssignBombersToSupplyRuns(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  const Location& command = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  if (CanFlySuppliesFrom(home)) AssignBomberSuppliesFrom(hq, home);
  const int16_t supplyBase = command.hqPlanBase;
  const int16_t linkBase = command.linkBase;
  if (home == linkBase || home == supplyBase) return;
  const int32_t supplyDraw = RollRandom(IsLocationId(supplyBase) ? gLocations[supplyBase].supply : 0);
  const int32_t linkDraw = RollRandom(IsLocationId(linkBase) ? gLocations[linkBase].supply : 0);
  // Each draw is bounded by the base's stock, so the fuller base usually wins; a tie goes to the
  // supply base. An invalid id can still come out here and is turned down by CanFlySuppliesFrom.
  const int16_t source = linkDraw > supplyDraw ? linkBase : supplyBase;
  if (CanFlySuppliesFrom(source)) AssignBomberSuppliesFrom(hq, source);
}

void AssignNightMissions(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  const int16_t side = gLocations[hq].side;
  // Both lists are indexed by base number and limit each base to one drawn night raid and one
  // extra night CAP group per call. Each index must follow an IsBaseId test, as task force numbers
  // lie beyond the end.
  std::vector<bool> raiding(FIRST_UNIT_ID, false);
  std::vector<bool> nightCap(FIRST_UNIT_ID, false);
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!IsInActiveModule(group.computerControl) || group.mission == AIR_MISSION_ATOMIC_ATTACK) continue;
    const AircraftType* type = TypeOf(group);
    const int16_t place = GetAirGroupLocation(id);
    if (!type || !IsLocationId(place) || gLocations[place].side != side || FindTopHeadquarters(place) != hq) continue;
    bool capTest = false;
    if (type->kind == KIND_NIGHT_FIGHTER) {
      group.nightCapable = 1;
      group.searchPercent = 75;
      capTest = true;
    } else {
      // Cleared on every pass, so a day group flies at night only if it is chosen again below.
      group.nightCapable = 0;
      if (type->kind == KIND_LEVEL_BOMBER) {
        if (IsCityBomberOverHomeIslands(group, place)) {
          group.searchPercent = 0;
          group.mission = AIR_MISSION_CITY_ATTACK;
          group.industryTarget = INDUSTRY_POPULATION;
          group.nightCapable = 1;
        } else if (IsBaseId(place) && !raiding[place] && RollRandom(100) < 20) {
          group.nightCapable = 1;
          group.searchPercent = 0;
          raiding[place] = true;
          // Only Imperial Japanese Navy groups can draw a naval raid, about one time in four; the
          // others attack airfields.
          const bool navalRaid = RollRandom(100) >= 75 && group.nationality == NATIONALITY_IJ_NAVY;
          group.mission = navalRaid ? AIR_MISSION_NAVAL_ATTACK : AIR_MISSION_AIRFIELD_ATTACK;
        }
      } else {
        capTest = type->kind == KIND_FIGHTER || type->kind == KIND_FIGHTER_BOMBER || type->kind == KIND_JET_FIGHTER;
      }
    }
    // The draw must exceed the ready planes, so weak groups are taken for night duty more often,
    // and a group of 30 or more never is. A night fighter chosen here goes from 75 to 100 percent.
    if (capTest && IsBaseId(place) && !nightCap[place] && IsNightBomberInRange(place) &&
        RollRandom(30) > group.readyCount) {
      group.searchPercent = 100;
      nightCap[place] = true;
      group.nightCapable = 1;
    }
  }
}

// Adds up the fighters kept on CAP by this side's groups in the same hex, whether based on land or
// on ships. Each share is rounded down by itself: 40 ready planes at 50 percent give 20, and 9 at
// 55 percent give 4. Groups at 100 percent or more, or still to arrive, add nothing.
int16_t LocalCapStrength(int16_t id) {
  if (!IsAirGroupId(id)) return 0;
  const int16_t place = GetAirGroupLocation(id);
  if (!IsLocationId(place)) return 0;
  const int16_t side = gAirGroups[id].side;
  int32_t planes = 0;
  for (int16_t other = 1; other < MAX_AIR_GROUPS; ++other) {
    const AirGroup& group = gAirGroups[other];
    if (group.side != side || group.searchPercent >= 100 || group.arrivalTurn >= 1) continue;
    const AircraftType* type = TypeOf(group);
    if (!type || !IsFighterKind(type->kind)) continue;
    const int16_t at = GetAirGroupLocation(other);
    if (!IsLocationId(at) || !IsSameHex(at, place)) continue;
    planes += group.searchPercent * group.readyCount / 100;
  }
  // Holds at the largest count rather than wrapping: a wrapped sum would read as no CAP
  // at all over the most crowded hexes.
  return static_cast<int16_t>(std::min<int32_t>(planes, INT16_MAX));
}

// Counts only enemy air combat task forces that have been detected and carry at least 50 planes. A
// result of 9999 therefore means that none is known, not that none exists.
int16_t NearestEnemyCarrierDistance(int16_t location) {
  if (!IsLocationId(location)) return NOWHERE;
  const int16_t side = gLocations[location].side;
  int16_t nearest = NOWHERE;
  for (int16_t force = FIRST_TF_ID; force < MAX_LOCATIONS; ++force) {
    if (!IsLocationValid(force)) continue;
    const Location& row = gLocations[force];
    if (row.mission != TF_MISSION_AIR_COMBAT || row.planeCount < CARRIER_FORCE_PLANES || row.side == side ||
        row.peakDetectionLevel < 1) {
      continue;
    }
    // Measured from the location to the carrier force's next stop: only a task force has a
    // route, so measuring the other way round would find every base out of the carriers' reach.
    nearest = std::min(nearest, GetDistanceToTaskForceNextStop(location, force));
  }
  return nearest;
}

bool IsNightBomberInRange(int16_t location) {
  if (!IsLocationId(location)) return false;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.nightCapable != 1 || group.searchPercent >= 100) continue;
    const AircraftType* type = TypeOf(group);
    if (!type) continue;
    const uint8_t kind = type->kind;
    if (kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_NIGHT_FIGHTER || kind == KIND_JET_FIGHTER) {
      continue;
    }
    const int16_t place = GetAirGroupLocation(id);
    // A third of the type's range is the limit, inclusive: a range of 60 reaches a location 20
    // hexes away.
    if (IsLocationId(place) && LocationDistance(place, location) <= type->range / 3) return true;
  }
  return false;
}

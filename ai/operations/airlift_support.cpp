/*
 * Puts transport groups to work for a headquarters' operation and sends fighters to cover the
 * landing. SupportOperationByAirlift picks a unit at the staging base, gathers transports there,
 * orders the lift, and then lets PlanAirSupportForOperation employ the transports that are left.
 * Orders are written straight into gAirGroups, and the plane and support tallies of the receiving
 * base in gLocations are raised along with them. IsBusyTransport ties the steps together: it keeps
 * a later step from taking a group off a troop lift to a base that an earlier step ordered, so the
 * lift has to be ordered first.
 */
#include "ai/operations/airlift_support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "ai/operations/routine_air_operations.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/planning_services.h"
#include "combat/air_phases.h"
#include "combat/air_transfers.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// This headquarters never stages airlifts.
constexpr int16_t NO_AIRLIFT_HQ = 2;
// Farthest an operation's objective may lie from its staging base for an airlift.
constexpr int16_t MAX_AIRLIFT_SPAN = 24;
// A drop goes only this close to the field it leaves from.
constexpr int16_t MAX_DROP_DISTANCE = 7;
// Below this many planes ordered, one more transport group is called up.
constexpr int32_t WANTED_LIFT_PLANES = 20;
// A unit of this map symbol may be dropped by air.
constexpr int16_t AIRBORNE_SYMBOL = 13;
// The patrol level that marks long-range combat air patrol over the group's target.
constexpr uint8_t LONG_RANGE_CAP = 101;
// The ground units the searches walk: the units proper, and the loading fragments.
constexpr int16_t LAST_UNIT_ID = FIRST_FREE_UNIT_ID - 1;
constexpr int16_t LAST_FRAGMENT_ID = FIRST_TF_ID - 1;
// A unit's load that no lift can carry.
constexpr int32_t UNLIFTABLE_LOAD = 9999;
constexpr int32_t CAP_PASSES = 3;
// Stands for out of reach. Only a type whose range / 4 comes to 999 or more, a range of at least
// 3996, would still pass the distance test with it.
constexpr int16_t NO_DISTANCE = 999;

bool ModuleAllowsGroup(const AirGroup& group) {
  return IsInActiveModule(group.computerControl);
}
bool ModuleAllowsLocation(const Location& place) {
  return IsInActiveModule(place.controlTag);
}

const AircraftType* GroupType(const AirGroup& group) { return FindAircraftType(group.aircraftType); }

// LocalCapStrength of the groups of one side, by the place they stand at: it reads the
// groups and the hexes of their places, which a pass of the cover search does not write
// but for a place check that empties a leftover task-force row (the caller forgets all
// then). Each answer would otherwise scan every group again.
class CapStrengthMemo {
 public:
  // A negative entry means not asked yet.
  CapStrengthMemo() { known_.fill(-1); }
  ~CapStrengthMemo() { Forget(); }
  CapStrengthMemo(const CapStrengthMemo&) = delete;
  CapStrengthMemo& operator=(const CapStrengthMemo&) = delete;

  // The answer is kept by place and not by group, so one memo must serve groups of a single side.
  // A group without a proper place is counted afresh each time.
  int32_t Of(int16_t group, int16_t place) {
    if (!IsLocationId(place)) return LocalCapStrength(group);
    int32_t& known = known_[place];
    if (known < 0) {
      known = LocalCapStrength(group);
      asked_.push_back(place);
    } else if (IndexChecksEnabled() && known != LocalCapStrength(group)) {
      FailIndexCheck("CapStrengthMemo", "Of", group);
    }
    return known;
  }

  // Resets just the entries that were filled, which spares a sweep of the whole array on each
  // pass.
  void Forget() {
    for (const int16_t place : asked_) known_[place] = -1;
    asked_.clear();
  }

 private:
  std::array<int32_t, MAX_LOCATIONS> known_;
  std::vector<int16_t> asked_;
};

bool IsTransportGroup(const AirGroup& group) {
  const AircraftType* type = GroupType(group);
  return type != nullptr && type->kind == KIND_TRANSPORT;
}

// A group without an aircraft type gets range 0, so it fails the range tests for any place at a
// distance.
int32_t GroupRange(const AirGroup& group) {
  const AircraftType* type = GroupType(group);
  return type != nullptr ? type->range : 0;
}

bool IsComputerSideLocation(const Location& place) {
  return place.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
}

// A group already lifting a unit from its field to a base keeps that job.
bool IsBusyTransport(int16_t id) {
  // The job counts only while the unit still shares the group's hex, remains usable and is bound
  // for a base. A group on a supply run is not busy in this sense and may be given a new order.
  const AirGroup& group = gAirGroups[id];
  if (group.committed != 0 || group.mission != AIR_MISSION_TROOP_TRANSPORT || group.missionTarget < 1) return false;
  if (!IsSameHex(group.missionTarget, GetAirGroupLocation(id))) return false;
  if (IsAirliftTargetUnusable(id, group.missionTarget)) return false;
  return IsBaseId(group.target);
}

void OrderTroopLift(AirGroup& group, int16_t unit, int16_t destination) {
  group.missionTarget = unit;
  group.target = destination;
  group.mission = AIR_MISSION_TROOP_TRANSPORT;
  // The unit waits at the group's own field: nothing is to be fetched.
  group.pickupMode = 0;
}

void OrderSupplyRun(AirGroup& group, int16_t destination) {
  group.target = destination;
  group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  // A supply run flies only without a unit to lift.
  group.missionTarget = 0;
  group.pickupMode = 0;
}

// The plane tallies hold at their limits rather than wrapping to a negative count.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// A unit that neither waits for a pick-up, nor is held for a base, nor is bound to a
// transport already.
bool IsUnitFree(int16_t unit, bool mayBeHeld) {
  // With mayBeHeld set, a unit assigned to a base still passes; the pick-up and commitment tests
  // apply either way.
  if (FindUnitPickup(unit) >= 1) return false;
  if (!mayBeHeld && gLocations[unit].assignedBase >= 1) return false;
  return !IsGroundUnitCommitted(unit);
}

bool IsInHexOf(int16_t unit, int16_t place) { return IsLocationValid(unit) && IsSameHex(unit, place); }

// The home-and-link rule: the transports of the headquarters' rear fields stay home
// in the first half of each month unless the field holds plenty of them.
bool MayLeaveRearField(int16_t id, int16_t place, int16_t home, int16_t link) {
  // The rule binds just the home and link bases. A group with 12 ready planes may leave early if
  // the field holds at least 25 transports; otherwise it waits until turn % 30 reaches 15, so it
  // stays on turn 44 and may go on turn 45.
  if (place != home && place != link) return true;
  const AirGroup& group = gAirGroups[id];
  if (gLocations[place].planesByKind[KIND_TRANSPORT] > 2 * group.readyCount) return true;
  return gCampaignState.turn % 30 > 14;
}

}  // namespace

void SupportOperationByAirlift(int16_t hq) {
  if (hq == NO_AIRLIFT_HQ || !IsHeadquartersId(hq)) return;
  const Location& command = gLocations[hq];
  const int16_t stage = command.hqBase;
  // The forward air base takes precedence; the headquarters' target serves when none is set.
  const int16_t destination = command.forwardAirBase > 0 ? command.forwardAirBase : static_cast<int16_t>(command.target);
  if (!IsLocationId(destination) || !IsLocationId(stage)) return;
  const Location& objective = gLocations[destination];
  if (objective.airfield < 1 || IsSameSide(destination, hq) != SIDE_SAME) return;
  if (LocationDistance(stage, destination) > MAX_AIRLIFT_SPAN) return;
  // The unit is chosen before any transport moves, so without a liftable unit no group is called
  // to the staging base.
  const int16_t unit = ChooseUnitForAirlift(stage, hq);
  if (unit == 0) return;
  // Each call moves at most one group, so up to five gather here.
  for (int32_t call = 0; call < 5; ++call) MoveTransportGroupToBase(stage, hq);
  // This must precede the general planning, which would otherwise hand the same transports other
  // work before the chosen unit gets its lift.
  AssignAirTransport(hq, unit, destination);
  PlanAirSupportForOperation(destination, hq);
}

int16_t ChooseUnitForAirlift(int16_t place, int16_t hq) {
  if (!IsLocationId(place) || !IsHeadquartersId(hq)) return 0;
  int16_t chosen = 0;
  // The comparison below is strict, so a unit whose load is 9999 or more is never picked, and of
  // two equal loads the lower id wins.
  int32_t lightest = UNLIFTABLE_LOAD;
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_UNIT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (!ModuleAllowsLocation(row) || !IsInHexOf(unit, place)) continue;
    if (FindUnitPickup(unit) >= 1 || row.assignedBase >= 1 || row.type != LOC_TYPE_INFANTRY) continue;
    // The strength bar is redrawn for each unit, and an assault value of 9 or less does not pass.
    // The same units can therefore give a different choice on another call.
    if (row.assault <= 9 + RollRandom(9) || IsGroundUnitCommitted(unit)) continue;
    const int32_t load = CalcUnitHeavyLoad(unit);
    if (load < lightest) {
      lightest = load;
      chosen = unit;
    }
  }
  return chosen;
}

int16_t ChooseAirborneUnit(int16_t place, int16_t hq) {
  if (!IsLocationId(place) || !IsHeadquartersId(hq)) return 0;
  int16_t chosen = 0;
  // Starting at 9 makes an assault value of 10 the least that qualifies. Unlike the airlift
  // choice, the strongest unit wins here, and one held for a base may be taken.
  int32_t strongest = 9;
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_UNIT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (!ModuleAllowsLocation(row) || !IsInHexOf(unit, place)) continue;
    if (row.iconKind != AIRBORNE_SYMBOL || row.type != LOC_TYPE_INFANTRY || !IsUnitFree(unit, true)) continue;
    if (row.assault > strongest) {
      strongest = row.assault;
      chosen = unit;
    }
  }
  return chosen;
}

int16_t FindAirborneUnitAt(int16_t place, int16_t hq) {
  if (!IsLocationId(place) || !IsHeadquartersId(hq)) return 0;
  // Takes the first match by id, loading fragments included, with no test of strength or of
  // whether the unit is free. It can thus find a unit that ChooseAirborneUnit turned down.
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_FRAGMENT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (IsSameHex(unit, place) && row.side == gLocations[hq].side && row.iconKind == AIRBORNE_SYMBOL &&
        row.type == LOC_TYPE_INFANTRY) {
      return unit;
    }
  }
  return 0;
}

// Tries its sources in a fixed order and returns the first hit: a part of the destination's own
// base force at the field, a unit already pending for the destination, an engineer unit at the
// field with a counterpart at the destination, then a fresh engineer unit. The order favours
// joining units already split between the two places over sending a new one.
int16_t FindAviationSupportUnit(int16_t destination, int16_t place, int16_t hq) {
  if (!IsLocationId(destination) || !IsLocationId(place) || !IsHeadquartersId(hq)) return 0;
  const Location& target = gLocations[destination];
  const Location& field = gLocations[place];
  if (IsLocationId(target.baseForceUnit)) {
    const int16_t part = FindUnitAtHex(target.baseForceUnit, field.x, field.y);
    // This lookup and the next decide alone; the tests for pick-ups and commitments belong to the
    // loops further down.
    if (part > 0) return part;
  }
  const int16_t pending = FindPendingAirliftUnit(destination);
  if (pending > 0) return pending;
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_UNIT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (!IsInHexOf(unit, place) || row.assignedBase >= 1 || FindUnitPickup(unit) >= 1) continue;
    if (row.type != LOC_TYPE_ENGINEER || row.aviationSupport <= 0) continue;
    if (FindUnitAtHex(unit, target.x, target.y) > 0 && !IsGroundUnitCommitted(unit)) return unit;
  }
  // A fresh unit must bring at least 20 aviation support and must not be held for a base, while
  // the loop above accepts any amount above zero because part of the unit is already forward.
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_UNIT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (!IsLocationValid(unit) || row.type != LOC_TYPE_ENGINEER || row.aviationSupport <= 19) continue;
    if (IsSameHex(unit, place) && IsUnitFree(unit, false)) return unit;
  }
  // Loading fragments are considered on this one route only. There the bar drops to 10 aviation
  // support, and a fragment held for a base may go.
  const bool fromHomeToSupplyBase = destination == gLocations[hq].hqPlanBase && place == GetHomeBase(hq);
  if (!fromHomeToSupplyBase) return 0;
  for (int16_t unit = FIRST_FREE_UNIT_ID; unit <= LAST_FRAGMENT_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (!IsLocationValid(unit) || row.type != LOC_TYPE_ENGINEER || row.aviationSupport <= 9) continue;
    if (IsSameHex(unit, place) && IsUnitFree(unit, true)) return unit;
  }
  return 0;
}

bool IsUndefendedEnemyAirfield(int16_t hq, int16_t location) {
  if (!IsLocationId(hq) || !IsLocationId(location)) return false;
  const Location& field = gLocations[location];
  // A garrison value of up to 9 still counts as undefended.
  if (IsSameSide(hq, location) != SIDE_DIFFERENT || field.airfield <= 0 || field.garrisonValue > 9) return false;
  // Any fighter kind on the field rules out a drop; planes of other kinds do not matter.
  for (uint8_t kind : {KIND_FIGHTER, KIND_FIGHTER_BOMBER, KIND_JET_FIGHTER, KIND_FLOAT_FIGHTER}) {
    if (field.planesByKind[kind] > 0) return false;
  }
  return true;
}

void MoveTransportGroupToBase(int16_t base, int16_t hq) {
  if (!IsBaseId(base) || !IsHeadquartersId(hq)) return;
  Location& field = gLocations[base];
  // The damage allowed grows with the field: size 4 accepts up to 5 * 13 = 65. A field below size
  // 2 or with less than 10 aviation support takes no transports at all.
  if (field.rDamage > 5 * (field.airfield + 9) || field.airfield < 2 || field.aviationSupportTotal < 10) return;
  const int16_t home = GetHomeBase(hq);
  const int16_t link = gLocations[hq].linkBase;
  const int16_t command = FindTopHeadquarters(hq);
  // The first group that fits is taken in id order, not the nearest or the largest.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.committed != 0 || !IsTransportGroup(group) || IsBusyTransport(id)) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (!IsLocationId(place) || place >= FIRST_TF_ID || !IsLocationValid(place)) continue;
    // Only groups under the same top headquarters may be drawn on, and a group already at the base
    // is passed over.
    if (FindTopHeadquarters(place) != command || place == base) continue;
    // Groups with two ready planes or fewer are left where they are.
    if (group.readyCount <= 2 || group.distanceLoad >= 1 || !MayLeaveRearField(id, place, home, link)) continue;
    if (LocationDistance(place, base) > GroupRange(group)) continue;
    // Must be set before TransferAirGroupPlanes, which takes no argument and so has to find the
    // move in the group's own record.
    group.transferTarget = base;
    const int32_t planes = group.readyCount;
    // The arrivals are entered in the base's tallies at once, so tests made later in the same
    // planning see the added load. Twelve planes raise the support required by 12, which can use
    // up the surplus PlanAirSupportForOperation looks for.
    field.aviationSupportRequired += planes;
    field.planeCount = Clamp16(field.planeCount + planes);
    field.planesByKind[KIND_TRANSPORT] = Clamp16(field.planesByKind[KIND_TRANSPORT] + planes);
    field.suppliesRequired += planes;
    TransferAirGroupPlanes();
    return;
  }
}

void AssignAirTransport(int16_t hq, int16_t unit, int16_t destination) {
  if (!IsHeadquartersId(hq) || !IsLocationId(unit) || !IsLocationId(destination)) return;
  MoveTransportGroupToBase(BaseAtLocationHex(unit), hq);
  const Location& target = gLocations[destination];
  if (!IsComputerSideLocation(target)) return;
  // A field-less destination can only be a drop on the enemy.
  if (target.airfield < 1 && IsSameSide(destination, hq) != SIDE_DIFFERENT) return;
  int32_t ordered = 0;
  bool coverSent = false;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!ModuleAllowsGroup(group) || !IsTransportGroup(group) || IsBusyTransport(id)) continue;
    const int16_t place = GetAirGroupLocation(id);
    // The group must stand in the unit's hex, and a unit already in the destination's hex needs no
    // lift.
    if (!IsLocationId(place) || !IsLocationValid(place) || !IsSameHex(place, unit) || IsSameHex(place, destination)) {
      continue;
    }
    // The destination must lie within half the range: range 21 reaches 10 hexes.
    if (LocationDistance(place, destination) > GroupRange(group) / 2) continue;
    // Cover is asked for once, and not before a transport has proved able to make the trip, so
    // fighters are not tied up for a lift that cannot fly.
    if (!coverSent) {
      SetCapOverAirliftTarget(hq, destination);
      coverSent = true;
    }
    OrderTroopLift(group, unit, destination);
    ordered += group.readyCount;
  }
  // A group called up here gets no lift order in this call, since the ordering loop is over.
  if (ordered < WANTED_LIFT_PLANES) MoveTransportGroupToBase(BaseAtLocationHex(unit), hq);
}

void SetCapOverAirliftTarget(int16_t hq, int16_t destination) {
  if (!IsHeadquartersId(hq) || !IsLocationId(destination)) return;
  Location& target = gLocations[destination];
  const int16_t side = gLocations[hq].side;
  CapStrengthMemo covers;
  // Each pass scans all groups and commits the single best one. Its new target then keeps it out
  // of the next pass, so no group is chosen twice.
  for (int32_t pass = 0; pass < CAP_PASSES; ++pass) {
    int16_t winner = 0;
    int32_t best = 0;
    // The winner of the previous pass was given new orders, so the strengths kept from before may
    // no longer hold.
    covers.Forget();
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      const AirGroup& group = gAirGroups[id];
      const AircraftType* type = GroupType(group);
      if (type == nullptr || !ModuleAllowsGroup(group) || group.side != side || group.target >= 1) continue;
      if (type->kind != KIND_FIGHTER && type->kind != KIND_FIGHTER_BOMBER && type->kind != KIND_FLOAT_FIGHTER) continue;
      const int16_t place = GetAirGroupLocation(id);
      // The cover count scans every group: it is asked only of groups that can still win. Out of
      // reach, a group of another command never can. The count reads no row the place check
      // writes while the place stays on the map, so asking it after that check gives the same.
      const bool farReaching = type->range / 4 >= NO_DISTANCE;
      int32_t cover = farReaching ? covers.Of(id, place) : 0;
      // The cover already over the group's own place must reach 100 for a task force and 30 for a
      // base before fighters may be sent away.
      const int32_t limit = IsTaskForceId(place) ? 100 : 30;
      bool ours = false;
      if (IsLocationId(place)) {
        const Location& row = gLocations[place];
        // The hex is noted first because the validity check can empty a leftover row; a changed
        // hex makes the kept cover strengths stale.
        const int16_t x = row.x;
        const int16_t y = row.y;
        ours = IsLocationValid(place);
        if (row.x != x || row.y != y) covers.Forget();
        ours = ours && FindTopHeadquarters(place) == hq;
      }
      if (!ours && !farReaching) continue;
      if (!farReaching) cover = covers.Of(id, place);
      const int32_t distance = ours && cover >= limit ? LocationDistance(place, destination) : NO_DISTANCE;
      // The group must be smaller than 60 percent of the cover at its place, so that enough stays
      // behind. With range 40, cover 60 and 24 ready planes, the reach is 10 hexes and the limit
      // 36, so the group may go.
      if (distance > type->range / 4 || cover < limit || cover * 0.6 <= group.readyCount) continue;
      // Large and near groups score best: 24 planes at 6 hexes give 18. As best starts at 0, a
      // group with no more planes than hexes to fly is not sent, and a tie stays with the lower
      // id.
      const int32_t value = group.readyCount - distance;
      if (value > best) {
        best = value;
        winner = id;
      }
    }
    if (winner == 0) break;
    AirGroup& group = gAirGroups[winner];
    group.target = destination;
    group.searchPercent = LONG_RANGE_CAP;
    // The patrol is added to the destination's count right away, held at the 16-bit limit.
    target.pulseCount = Clamp16(target.pulseCount + group.readyCount);
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(destination, 0, "%d x %.20s flying CAP over %.20s", group.readyCount,
                       gAircraftTypes[group.aircraftType].name, target.name);
    }
  }
  RecountBaseAircraft();
}

void PlanAirSupportForOperation(int16_t destination, int16_t hq) {
  if (!IsLocationId(destination) || !IsHeadquartersId(hq)) return;
  const Location& target = gLocations[destination];
  if (!IsComputerSideLocation(target) || target.airfield < 1) return;
  const int16_t stage = gLocations[hq].hqBase;
  SetTraceCode(8400);
  // The cases below are tried in order for each transport group, and the first that matches claims
  // it, even when it then finds no unit or is too far away. Reordering them changes which work
  // takes precedence.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!ModuleAllowsGroup(group) || !IsTransportGroup(group)) continue;
    SetTraceCode(8401);
    if (IsBusyTransport(id)) continue;
    const int16_t place = GetAirGroupLocation(id);
    // Both flags are settled once here; the flying cases below require placeOnMap, so a group
    // whose place is not valid gets no new flight.
    const bool placeOnMap = IsLocationId(place) && IsLocationValid(place);
    const bool placeFriendly = IsLocationId(place) && IsSameSide(place, destination) == SIDE_SAME;
    const int32_t range = GroupRange(group);
    const int32_t distance = LocationDistance(place, destination);
    // Both limits must be undercut: with a maximum of 16 planes, 7 ready send the group to
    // training and 8 do not.
    if (group.readyCount < 9 && group.readyCount < GetAirGroupMaxPlanes(id) / 2 && placeFriendly) {
      SetTraceCode(8402);
      group.mission = AIR_MISSION_TRAINING;
      group.searchPercent = 0;
      continue;
    }
    // A running supply flight is left alone while its target is badly short: with 1000 required,
    // as long as it holds less than 500. Above that the group is open to new work.
    if (group.mission == AIR_MISSION_SUPPLY_TRANSPORT && IsLocationId(group.target) &&
        gLocations[group.target].supply < gLocations[group.target].suppliesRequired / 2) {
      SetTraceCode(8403);
      continue;
    }
    const Location* field = IsLocationId(place) ? &gLocations[place] : nullptr;
    // A drop starts from the staging base only, and support there need merely equal what is
    // required.
    if (place == stage && field != nullptr && field->aviationSupportTotal >= field->aviationSupportRequired &&
        IsUndefendedEnemyAirfield(hq, destination) && placeOnMap) {
      SetTraceCode(8404);
      // Both limits apply, so a drop goes at most 6 hexes, and less if half the range is shorter.
      if (distance > range / 2 || distance >= MAX_DROP_DISTANCE) continue;
      const int16_t airborne = ChooseAirborneUnit(place, hq);
      if (airborne > 0) {
        SetTraceCode(8405);
        OrderTroopLift(group, airborne, destination);
        continue;
      }
      const int16_t waiting = FindAirborneUnitAt(place, hq);
      if (waiting > 0) {
        SetTraceCode(8406);
        OrderSupplyRun(group, waiting);
      }
      continue;
    }
    // Here the field needs a real surplus of support, and the destination must hold more supply
    // than it requires. With 40 support required and airfield size 4, it is sent more while it has
    // under 44.
    if (field != nullptr && field->aviationSupportTotal > field->aviationSupportRequired && placeOnMap && placeFriendly &&
        target.supply > target.suppliesRequired &&
        target.aviationSupportTotal < target.aviationSupportRequired + target.airfield && distance <= range / 2) {
      SetTraceCode(8407);
      const int16_t unit = FindAviationSupportUnit(destination, place, hq);
      if (unit > 0) {
        SetTraceCode(8408);
        OrderTroopLift(group, unit, destination);
      }
      // Ending here loses no supply run, since the next case needs a destination short of supply
      // and this one needs it well stocked.
      continue;
    }
    // The field must hold more than twice its own requirement, so that supplying the destination
    // does not strip it. A destination with exactly what it requires matches neither this case nor
    // the one above.
    if (field != nullptr && place != destination && placeOnMap && placeFriendly &&
        target.supply < target.suppliesRequired && field->supply > 2 * field->suppliesRequired &&
        distance <= range / 2) {
      SetTraceCode(8409);
      OrderSupplyRun(group, destination);
    }
  }
  SetTraceCode(8410);
}

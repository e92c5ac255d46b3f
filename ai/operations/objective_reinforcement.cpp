/*
 * Moves reinforcements and supplies toward a headquarters' target by sea and air, and turns task
 * forces already at sea toward bases that need their cargo, oil or fuel. The lifts look for a
 * transport already at hand, then form one at a nearby base, then at the home base, and link force
 * and passenger in both records so later calls see the pick-up. The diversions share one pattern:
 * scan the task forces, split off empty ships, score the rest by distance and load, and redirect
 * the lowest score. Formation limits and the selected task force pass through globals, so they
 * must be set or cleared just before the call that uses them.
 */
#include "ai/operations/objective_reinforcement.h"

#include <algorithm>
#include <climits>

#include "ai/operations/airlift_support.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/operations/transport_links.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/support_squad_transfers.h"
#include "combat/task_force_fuel.h"
#include "turn/bulk_cargo.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/fixed_bases.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/carried_air_groups.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FORM_TRANSPORT = 5;
constexpr int16_t FORM_CARGO = 11;
constexpr uint8_t TF_MISSION_TRANSPORT_CODE = TF_MISSION_TRANSPORT;
// Headquarters whose air groups any theatre module takes over for a sea lift, and the
// base whose groups are always taken over.
constexpr int16_t OPEN_HQ_A = 100;
constexpr int16_t OPEN_HQ_B = 2;
constexpr int16_t OPEN_BASE = ALLIED_WESTERN_HOME_BASE;
// A headquarters whose task forces no diversion touches, and which diverts none.
constexpr int16_t RESERVED_HQ = 105;
constexpr int16_t AIRBORNE_UNIT_SYMBOL = 13;
// Converts hexes to endurance: a route of 35 hexes asks 60 * 35 = 2100 of the ships.
constexpr int16_t MOVEMENT_PER_HEX = 60;
constexpr int16_t AIRLIFT_FALLBACK_RANGE = 24;
// Device codes looked up in a raised unit's equipment slots to decide which element is set to one.
constexpr int16_t DEVICE_AVIATION_SUPPORT = 254;
constexpr int16_t DEVICE_ENGINEERS = 251;


// IsSameSide answers with a side code, not a bool, so it has to be compared with SIDE_DIFFERENT
// rather than tested directly.
bool OnSide(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }
// Diversion and pick-up messages appear only when the computer plays both sides.
bool Announce() { return gComputerSide == AI_PLAYS_BOTH; }
// The id range is checked first, so an arbitrary value such as a leftover selection never indexes
// the location table.
bool IsLiveTaskForce(int16_t id) { return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE; }

int32_t Endurance(int32_t hexes) { return MOVEMENT_PER_HEX * hexes; }

// Where a task force of a lift goes home: the base it formed at when that base lacks the
// shipping the headquarters asks for, else the home base.
void SetLiftHome(Location& force, int16_t hq, int16_t formedAt, int16_t home) {
  // The headquarters' supplyCapacity serves here as the shipping it asks for; OrderAirGroupSealift
  // raises it when no transport could be formed. With 5000 asked, a base holding 3000 keeps the
  // force as its own, while one holding 5000 lets it go to the home base. aiAssignment changes
  // only in the first case.
  if (IsLocationId(formedAt) && gLocations[formedAt].cargoCapacity < gLocations[hq].supplyCapacity) {
    force.aiAssignment = formedAt;
    force.disbandBase = formedAt;
    force.homeBase = formedAt;
  } else {
    force.disbandBase = home;
    force.homeBase = home;
  }
}

// --- The diversion family ---------------------------------------------------------

bool ComputerOwned(const Location& t, int16_t hq) {
  // Any tag of 1 or more is enough, whichever module it names; an untagged force counts only when
  // the computer plays the headquarters' side or both sides.
  return t.controlTag >= 1 || gComputerSide == gLocations[hq].side || gComputerSide == AI_PLAYS_BOTH;
}
bool ModuleOwned(const Location& t) { return IsInActiveModule(t.controlTag); }

// The task force's final destination holds fuel enough, or it already heads home.
bool FuelRunDone(const Location& t, int16_t home) {
  const int16_t f = t.orderedDestination;
  // A force without an ordered destination is not done, even when its current destination is home.
  if (f < 1) return false;
  const Location& fr = LocationOrNone(f);
  // The product is widened to 64 bits so a large request cannot overflow. The test is strict: with
  // 500 requested, 2000 in store is not enough and 2001 is.
  return fr.fuel > int64_t{4} * fr.fuelRequested || f == home || t.destination == home;
}

// Splits oilers and tankers with nothing aboard off a task force of the headquarters;
// the new task force, or 0.
int16_t OilerSplit(int16_t tf, int16_t hq, bool noFuelOrder) {
  const Location& t = gLocations[tf];
  // Only a force of this very headquarters is split, and not one that is a tanker force already,
  // is linked, or has any fuel or oil aboard. An oil run always blocks the split; a tanker run
  // blocks it only when noFuelOrder is set.
  if (t.tankerCount < 1 || t.oilRun != 0 || (noFuelOrder && t.tankerRun != 0) || t.hq != hq ||
      t.missionKind == TF_KIND_TANKER || int64_t{t.fuelAboard} + t.oilAboard != 0 || t.linkedLocation >= 1) {
    return 0;
  }
  const int16_t split = DetachShipsIntoNewTaskForce(tf, t.homeBase);
  if (split > 0) TickUserInterface();
  return split;
}

// Counterpart of OilerSplit for cargo ships: returns the new task force, or 0. The threshold is
// exclusive, so with 1999 a force needs a capacity of 2000 before its empty ships are taken out.
// Supplies or resources aboard, or a cargo or resource run, keep it whole.
int16_t EmptyCargoSplit(int16_t tf, int16_t hq, int32_t threshold) {
  const Location& t = gLocations[tf];
  if (t.hq != hq || t.portCargoCapacity <= threshold || t.cargoRun != 0 || t.resourceRun != 0 ||
      t.missionKind == TF_KIND_CARGO || int64_t{t.suppliesAboard} + t.resourcesAboard != 0 || t.linkedLocation >= 1) {
    return 0;
  }
  const int16_t split = DetachEmptyCargoShips(tf, t.homeBase);
  if (split > 0) TickUserInterface();
  return split;
}

// Detaches loaded tankers toward the base from a transport force with at least 100 fuel, once its
// own destination has plenty or it is heading home.
void FuelledTankerSplit(int16_t tf, int16_t base, int16_t home) {
  const Location& t = gLocations[tf];
  if (t.mission != TF_MISSION_TRANSPORT_CODE || t.fuelAboard <= 99 || !FuelRunDone(t, home)) return;
  if (DetachFuelledTankersToBase(tf, base) > 0) TickUserInterface();
}

// Clears the ordered-destination flag of a loaded tanker force whose run is no longer needed. The
// replenishment scans pass over flagged forces, so without this it could not be chosen.
void TankerRelease(int16_t tf, int16_t home) {
  Location& t = gLocations[tf];
  if (t.missionKind == TF_KIND_TANKER && t.fuelAboard > 0 && t.hasOrderedDestination != 0 && FuelRunDone(t, home)) {
    t.hasOrderedDestination = 0;
  }
}

// Turns the winner toward the base.
void Divert(int16_t tf, int16_t base, int16_t home, const char* line) {
  Location& w = gLocations[tf];
  if (Announce()) ShowEventMessage(tf, 0, line, TaskForceNumber(tf), gLocations[base].name);
  // Both the final and the current destination change, so the force does not first finish an
  // intermediate leg.
  w.orderedDestination = base;
  w.destination = base;
  w.disbandBase = home;
  w.homeBase = home;
  w.moveGroup = 0;
  w.refuelAt = 0;
  // OilerSplit and EmptyCargoSplit refuse forces with these run flags; clearing them lets the
  // diverted force be split by later scans.
  w.tankerRun = 0;
  w.cargoRun = 0;
  w.resourceRun = 0;
  w.oilRun = 0;
  // Marks the force as taken: the cargo and replenishment scans skip flagged forces, so a later
  // pass does not pull it away to another base.
  w.hasOrderedDestination = 1;
  SetLocationDestination(tf, base);
  TickUserInterface();
}

// The winner of a fuel or oil diversion sails as a loaded tanker run based on the base,
// its empty tankers split off there.
void DivertAsTanker(int16_t winner, int16_t base, const char* line) {
  // A winner of 0 means the scan found no candidate.
  if (winner == 0) return;
  Location& w = gLocations[winner];
  Divert(winner, base, base, line);
  w.mission = TF_MISSION_TRANSPORT_CODE;
  w.missionKind = TF_KIND_TANKER;
  // Drops any unit link or unload order the force still carried, since it now sails purely as a
  // tanker run.
  w.carrier = 0;
  DetachShipsIntoNewTaskForce(winner, base);
}

// Looks at troops, aircraft, a linked unit and an ordered pick-up, but not at supplies or fuel,
// which do not hinder a fuel diversion.
bool NothingAboardForHire(const Location& t) {
  return t.troopsAboard == 0 && t.aircraftAboard == 0 && t.carrier < 1 && t.landingOrdered < 1;
}

// The least load depends on the force: 6000 fuel for a tanker force, 3000 for a cargo force, and
// one more than the caller's floor for other transports. With a floor of 8999 that last figure is
// 9000.
bool CarriesFuelForBase(const Location& t, int32_t transportFloor) {
  return (t.mission == TF_MISSION_TRANSPORT_CODE && t.fuelAboard > transportFloor) ||
         (t.missionKind == TF_KIND_TANKER && t.fuelAboard > 5999) ||
         (t.missionKind == TF_KIND_CARGO && t.fuelAboard > 2999);
}

// --- Units raised from templates ---------------------------------------------------

// A unit of the template at the base, its elements of the device set to one, merged
// with what stands there; 0 when no row is free.
int16_t RaiseUnitFromTemplate(int16_t templateUnit, int16_t base, int16_t device) {
  // The result may be a unit already standing there or a new row; an id below FIRST_UNIT_ID counts
  // as failure.
  const int16_t unit = FindOrCreateUnitAtLocation(templateUnit, base);
  if (!IsLocationId(unit) || unit < FIRST_UNIT_ID) return 0;
  Location& u = gLocations[unit];
  u.hq = gLocations[templateUnit].hq;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    // Each slot holding the device is set to exactly one element, whatever the count was before;
    // other slots keep theirs.
    if (u.devices[slot] == device) u.deviceCounts[slot] = 1;
  }
  MergeSubUnits(unit, gLocations[base].x, gLocations[base].y);
  return unit;
}

// The template must be an engineer-type unit that has already arrived and is on the base's side. A
// matching unit already in the base's hex refuses it, which keeps a second one from being raised
// there.
bool TemplateReady(int16_t templateUnit, int16_t base) {
  if (!IsLocationId(templateUnit) || templateUnit < FIRST_UNIT_ID) return false;
  const Location& t = gLocations[templateUnit];
  return t.type == LOC_TYPE_ENGINEER && t.arrivalTurn < 1 && OnSide(base, templateUnit) &&
         FindUnitAtHex(templateUnit, gLocations[base].x, gLocations[base].y) < 1;
}

// Takes the base's own field by reference and zeroes it when the unit has left or its id is
// invalid. PlanHeadquartersSupply raises a replacement only when that field is below 1.
void ClearUnitNoLongerAtBase(int16_t& unit, int16_t base) {
  if (unit > 0 && (!IsLocationId(unit) || !IsSameHex(unit, base))) unit = 0;
}

// --- Lifts ----------------------------------------------------------------------------

// The task force takes the air group aboard where it lies and sails for the target.
void LoadAirGroupForTarget(int16_t tf, int16_t group, int16_t target, bool landing) {
  Location& x = gLocations[tf];
  // The link is kept on both sides. OrderAirGroupSealift reads loadTaskForce and gives no new
  // order while that task force lies in the group's hex.
  gAirGroups[group].loadTaskForce = tf;
  x.loadAirGroup = group;
  x.destination = target;
  AddTransportShipsForSupply(tf, target);
  if (landing) {
    // The group's room was asked of the formation (its load cost); the landing takes
    // supplies for two more turns and a sweeper.
    AddTransportShipsForSupply(tf, target);
    AddTransportShipsForSupply(tf, target);
    SendMinesweepers(tf);
  }
}

void SendForAirGroup(int16_t tf, int16_t group, int16_t place) {
  Location& x = gLocations[tf];
  // An air group to fetch is stored as SHIP_ID_BASE plus its number, while a ground unit is stored
  // as its plain location id, so one field serves both. OrderAirGroupSealift asks
  // FindTaskForceFetching for the same sum, so the two encodings must stay alike.
  x.landingOrdered = static_cast<int16_t>(SHIP_ID_BASE + group);
  x.destination = place;
  SetLocationDestination(tf, place);
}

// Links the transport and the unit: a pick-up at the unit's base, or loading at once.
void LinkUnitToTransport(int16_t tf, int16_t unit, int16_t unitBase, int16_t target, int16_t formedAt, bool cargoToo) {
  Location& x = gLocations[tf];
  Location& u = gLocations[unit];
  // A unit elsewhere gets a pick-up: landingOrdered is set on both records and the force heads for
  // the unit's base. A unit in the forming hex is bound through carrier instead and the force
  // heads straight for the target.
  if (!IsSameHex(unit, formedAt)) {
    x.landingOrdered = unit;
    u.landingOrdered = tf;
    x.destination = unitBase;
    return;
  }
  x.carrier = unit;
  u.carrier = tf;
  x.destination = target;
  AddTransportShipsForSupply(tf, target);
  // Further headquarters units go along only when the target holds more than half its required
  // supplies: with 1000 required, from 501 upward.
  if (cargoToo && gLocations[target].supply > gLocations[target].suppliesRequired / 2) {
    LoadHqUnitsAsCargo(tf, formedAt, target);
  }
}

}  // namespace

// Gets an air group to the target by the cheapest means first: redirect the force already carrying
// it, use a waiting transport, divert one, then form a new one near the group, at the plan base or
// at home. Each success ends the call, and when all fail the headquarters' shipping demand has
// been raised for later calls.
void OrderAirGroupSealift(int16_t hq, int16_t group, int16_t target) {
  if (!IsLocationId(hq) || !IsAirGroupId(group) || !IsLocationId(target)) return;
  AirGroup& g = gAirGroups[group];
  // A group aboard a ship is placed by the ship's task force (or the base it lies at).
  const bool aboard = g.locationId > SHIP_ID_BASE;
  // A locationId above SHIP_ID_BASE means the group is aboard that ship. Its place then becomes
  // the ship's task force or, for a ship in port, its base.
  const int16_t ship = aboard ? static_cast<int16_t>(g.locationId - SHIP_ID_BASE) : 0;
  if (aboard && !IsShipId(ship)) return;
  const int16_t place = aboard ? (gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId)
                               : g.locationId;
  if (!IsLocationId(place)) return;
  Location& h = gLocations[hq];
  const int16_t p = h.hqPlanBase;
  const int16_t home = GetHomeBase(hq);
  const int16_t toTarget = LocationDistance(place, target);

  // Nothing is ordered for a group already there, one a task force is already fetching, or a
  // target the sea does not reach.
  if (IsSameHex(place, target) || FindTaskForceFetching(static_cast<int16_t>(SHIP_ID_BASE + group)) > 0 ||
      !IsLocationReachableBySea(target)) {
    return;
  }
  const Location& l = gLocations[place];
  // Groups of the open headquarters and base pass to the active module at once, and stay with it
  // even if no transport is found below. Others are refused when another module controls them or
  // when they lie ashore without a port.
  if (l.hq == OPEN_HQ_A || l.hq == OPEN_HQ_B || place == OPEN_BASE) {
    g.computerControl = gActiveAiModule;
  } else if ((gActiveAiModule > 0 && gActiveAiModule != g.computerControl) || (!aboard && l.port < 1)) {
    return;
  }
  if (aboard) {
    const int16_t carrying = gShips[ship].taskForceId;
    // In port the group is first put ashore and the call ends; a later call can then load it as a
    // group at a base.
    if (carrying < 1) {
      UnloadShipAirGroup(ship, 10000);
      return;
    }
    // The carrying force is simply redirected while it has no troops aboard. With troops it keeps
    // its course, and the search for another transport goes on.
    if (IsLiveTaskForce(carrying) && gLocations[carrying].troopsAboard < 1) {
      gLocations[carrying].destination = target;
      gLocations[carrying].orderedDestination = target;
      SetLocationDestination(carrying, target);
      return;
    }
  } else {
    if (!IsLocationValid(place)) return;
    const int16_t slot = g.loadTaskForce;
    if (slot > 0 && IsLocationId(slot) && IsSameHex(slot, place)) return;
  }

  const int32_t cost = GetAirGroupLoadCost(group);
  // Least capacity for the formations below. It is also the amount added to the headquarters'
  // demand when they fail.
  gFormationMinCapacity = cost;
  // The load cost is capped because the parameter is 16 bits wide; a plain cast of a large cost
  // could turn negative.
  int16_t from = FindNearestSuppliedFriendlyBase(hq, static_cast<int16_t>(std::min<int32_t>(cost, INT16_MAX)), place);
  if (from < 1) from = p;
  // The order matters: a diversion redirects another force, so it is tried only after no waiting
  // transport took the group and both ends proved reachable by sea.
  if (LoadAirGroupOnWaitingTransport(target, place, group) || !IsLocationReachableBySea(place) ||
      !IsLocationReachableBySea(target) || DivertTransportForAirGroup(hq, group, target) > 0) {
    return;
  }

  // A target of another side makes this a landing, which loads extra supplies and sends a
  // minesweeper but shows no pick-up message.
  const bool landing = IsSameSide(place, target) == SIDE_DIFFERENT;
  if (place == home) from = home;
  int16_t x = 0;
  if (IsLocationId(from)) {
    gLocations[from].hasOrderedDestination = 0;
    // Idle forces are dissolved before the formation so that their ships can be drawn on.
    DisbandIdleTaskForcesAtBase(hq, from);
    // The endurance covers both legs: 10 hexes to the group and 25 on to the target ask 60 * 35 =
    // 2100.
    gFormationMinEndurance = Endurance(LocationDistance(from, place) + toTarget);
    x = FormTaskForceAt(FORM_CARGO, from);
  }
  if (x == 0 && p != from && IsLocationId(p)) {
    DisbandIdleTaskForcesAtBase(hq, p);
    // Moving from along with the second attempt keeps the later tests for loading on the spot and
    // for the home base tied to where the force really formed.
    from = p;
    gFormationMinEndurance = Endurance(LocationDistance(p, place) + toTarget);
    x = FormTaskForceAt(FORM_CARGO, p);
  }
  if (x != 0) {
    Location& t = gLocations[x];
    const bool atFrom = IsSameHex(place, from);
    // A force formed away from the group sails to fetch it; one formed beside it is linked and
    // bound for the target at once.
    if (!atFrom) {
      SendForAirGroup(x, group, place);
    } else if (t.mission == TF_MISSION_TRANSPORT_CODE) {
      LoadAirGroupForTarget(x, group, target, landing);
    }
    t.hq = hq;
    t.orderedDestination = target;
    t.retirement = 1;
    t.computerControl = 1;
    SetLiftHome(t, hq, from, home);
    if (Announce() && !atFrom && !landing) {
      ShowEventMessage(x, 0, "TF %d will move to %.20s to PICK up %.20s to REINFORCE %.20s", TaskForceNumber(x),
                       l.name, g.name, gLocations[target].name);
    } else if (IsSameHex(x, place)) {
      LoadTaskForceAirGroups(x, group);
    }
    // Supplies are added only where the force already lies with the group, while the headquarters
    // has no operation task force, and for a target of rearDepth below 10.
    if (h.operationTaskForce < 1 && t.mission == TF_MISSION_TRANSPORT_CODE && IsSameHex(x, place) &&
        gLocations[target].rearDepth < 10) {
      LoadTaskForceSupplies(x);
    }
    return;
  }

  // Nothing near: ask for more shipping and try the home base.
  if (h.supplyCapacity < gFormationMinCapacity) {
    h.supplyCapacity = static_cast<int32_t>(std::min<int64_t>(int64_t{h.supplyCapacity} + gFormationMinCapacity, INT32_MAX));
  }
  if (!IsLocationId(home)) return;
  DisbandIdleTaskForcesOfKinds(hq, home, {FORM_TRANSPORT, FORM_CARGO});
  gFormationMinEndurance = Endurance(LocationDistance(home, place) + LocationDistance(place, target));
  x = FormTaskForceAt(FORM_CARGO, home);
  if (x == 0) return;
  Location& t = gLocations[x];
  // A force sent for the group keeps the group's port as its destination: bound for the
  // target at once, it would sail there without the group.
  if (IsSameHex(place, home)) {
    LoadAirGroupForTarget(x, group, target, landing);
  } else {
    SendForAirGroup(x, group, place);
  }
  t.hq = hq;
  t.orderedDestination = target;
  t.retirement = 1;
  t.computerControl = 1;
  SetLiftHome(t, hq, from, home);
  if (Announce() && !(IsLocationId(p) && IsSameHex(place, p)) && !landing) {
    SetLocationDestination(x, place);
    ShowEventMessage(x, 0, "TF %d will move to %.20s to PICK up %.20s to REINFORCE %.20s", TaskForceNumber(x), l.name,
                     g.name, gLocations[target].name);
  } else if (IsSameHex(x, place)) {
    // Only where the force lies with the group: loading from afar would crate planes
    // that are not there.
    LoadTaskForceAirGroups(x, group);
  }
}

// Picks the strongest free airborne unit standing on a rear base, orders air transport for it, and
// then forms a sea transport for the same unit as well.
void OrderAirborneReinforcement(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  Location& h = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  const int16_t p = h.hqPlanBase;
  const int16_t s = h.hqBase;
  const int16_t link = h.linkBase;
  const int16_t objective = static_cast<int16_t>(h.target);
  const int16_t forward = h.forwardAirBase;
  // Ships are sought at the home base when it has more cargo capacity than the plan base, or when
  // the plan base is also the staging base.
  const int16_t sea = (LocationOrNone(home).cargoCapacity > LocationOrNone(p).cargoCapacity || s == p) ? home : p;

  int16_t unit = 0;
  int16_t unitBase = 0;
  int32_t best = 0;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& u = gLocations[id];
    if (!IsInActiveModule(u.controlTag) || u.iconKind != AIRBORNE_UNIT_SYMBOL || !IsLocationValid(id)) continue;
    // Units already at the target, the headquarters' objective or its forward air base are where
    // they are needed and are left there.
    if (IsSameHex(id, target) || (objective > 0 && IsSameHex(id, objective)) || (forward > 0 && IsSameHex(id, forward)) ||
        !OnSide(id, hq)) {
      continue;
    }
    // A unit already committed, or with a pick-up under way, must not be promised to a second
    // transport.
    if (IsGroundUnitCommitted(id) || FindUnitPickup(id) >= 1 || FindTaskForceFetching(id) >= 1) continue;
    const int16_t v = BaseAtLocationHex(id);
    if (!IsBaseId(v) || gLocations[v].rearDepth <= 1 || gLocations[v].type > LOC_TYPE_BASE) continue;
    // The added 1 lets a unit with no assault value still beat the starting 0. Equal scores keep
    // the lower id.
    const int32_t score = int32_t{u.assault} + 1;
    if (score > best) {
      best = score;
      unit = id;
      unitBase = v;
    }
  }
  MoveTransportGroupToBase(unitBase, hq);
  AssignAirTransport(hq, unit, target);
  if (unit == 0 || IsSameHex(unit, target)) return;

  const int16_t loadAt = target == s ? s : sea;
  const int32_t trip = LocationDistance(unitBase, target);
  // The sea lift beside the air lift asks only the trip's length in hexes.
  gFormationMinEndurance = LocationDistance(sea, unitBase) + trip;
  int16_t x = FormTaskForceAt(FORM_TRANSPORT, sea);
  bool atHome = false;
  if (x == 0 && IsLocationId(home)) {
    gFormationMinEndurance = LocationDistance(home, unitBase) + trip;
    x = FormTaskForceAt(FORM_TRANSPORT, home);
    atHome = x != 0;
  }
  if (x == 0) {
    // Without ships, a unit at the home base whose target is more than 24 hexes off is flown to
    // the link base instead. At exactly 24 the first air order stands.
    if (IsSameHex(unit, home) && LocationDistance(home, target) > AIRLIFT_FALLBACK_RANGE) {
      AssignAirTransport(hq, unit, link);
    }
    return;
  }
  Location& t = gLocations[x];
  LinkUnitToTransport(x, unit, unitBase, target, atHome ? home : loadAt, atHome);
  t.orderedDestination = target;
  t.hq = hq;
  t.retirement = 0;
  t.computerControl = 1;
  SetLocationDestination(x, unitBase);
  if (atHome) t.destination = target;
  SetLiftHome(t, hq, s, home);
  if (Announce() && !IsSameHex(unit, loadAt)) {
    ShowEventMessage(x, 9, "TF %d will move to %.20s to PICK up %.20s %s to REINFORCE %.20s", TaskForceNumber(x),
                     gLocations[unitBase].name, gLocations[unit].name, UnitTypeNameOf(unit), gLocations[target].name);
  } else {
    LoadUnitOnTaskForce(x, unit);
  }
  // The first lift becomes the headquarters' operation task force; while one is set,
  // OrderAirGroupSealift loads no extra supplies.
  if (h.operationTaskForce < 1) h.operationTaskForce = x;
}

// Keeps a base supplied and raises a support and an engineer unit there from templates. The convoy
// order comes before the reserve checks, so a base too poor for new units still gets its supplies.
void PlanHeadquartersSupply(int16_t base, int16_t supportTemplate, int16_t engineerTemplate) {
  if (!IsBaseId(base) || !IsLocationValid(base)) return;
  Location& b = gLocations[base];
  // A location with no port, strength or airfield gets nothing.
  if (int64_t{b.port} + b.strength() + b.airfield < 1) return;
  if (b.aviationSupportTotal >= b.aviationSupportRequired && b.engineers > 50) return;
  // Supplies under way count too. With 2000 required, a convoy is ordered while stock and
  // shipments stay below 3 * 2000 + 1000 = 7000.
  if (int64_t{SumSupplyEnRoute(base)} + b.supply < int64_t{3} * b.suppliesRequired + 1000) {
    OrderMajorSupplyConvoy(b.hq, base);
  }
  ClearUnitNoLongerAtBase(b.baseForceUnit, base);
  const int64_t reserve = int64_t{2} * b.suppliesRequired + 1000;
  // A base whose airfield is below 2 needs the reserve before any unit is raised: with 2000
  // required that is 5000. A larger airfield may get its aviation support without it, but
  // engineers need it at any base, as the second check shows.
  if (b.airfield < 2 && b.supply < reserve) return;
  if (b.airfield > 0 && b.baseForceUnit < 1 && b.aviationSupportTotal < b.aviationSupportRequired &&
      TemplateReady(supportTemplate, base)) {
    b.baseForceUnit = RaiseUnitFromTemplate(supportTemplate, base, DEVICE_AVIATION_SUPPORT);
  }
  ClearUnitNoLongerAtBase(b.engineerUnit, base);
  if (b.supply < reserve) return;
  if (b.engineerUnit < 1 && b.engineers < 50 && TemplateReady(engineerTemplate, base)) {
    b.engineerUnit = RaiseUnitFromTemplate(engineerTemplate, base, DEVICE_ENGINEERS);
  }
}

// Diverts cargo forces until their capacity reaches the amount, one winner per pass and at most
// nine passes. With an amount of 0 or less the first diversion is enough. gSelectedTaskForce ends
// as the largest winner, or 0 when none was diverted.
void DivertCargoTaskForce(int16_t hq, int16_t base, int32_t amount) {
  gSelectedTaskForce = 0;
  if (!IsLocationId(hq) || !IsLocationId(base)) return;
  // Kept wide: a 16-bit total wraps negative past 32767 and would go on diverting
  // convoys after the lift asked for is gathered.
  int64_t total = 0;
  for (int pass = 0; pass < 9; ++pass) {
    int16_t winner = 0;
    // A score must be below 50 to win, so the 999 given to an empty force when no amount is asked
    // rules it out.
    int32_t best = 50;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      Location& t = gLocations[tf];
      if (t.type != LOC_TYPE_TASK_FORCE || !OnSide(tf, hq) || !ComputerOwned(t, hq) || t.hq == RESERVED_HQ) continue;
      if (const int16_t split = OilerSplit(tf, hq, false)) SendTankerTaskForceToBestBase(split);
      const Location& f = LocationOrNone(t.orderedDestination);
      if (t.missionKind == TF_KIND_CARGO && t.suppliesAboard > 0 && t.hasOrderedDestination != 0 && t.landingOrdered < 1 &&
          int64_t{t.troopsAboard} + t.aircraftAboard == 0 && t.orderedDestination > 0 &&
          f.supply > int64_t{2} * f.suppliesRequired + 49999) {
        // A convoy bound for a base with ample stock is released, and can be chosen in this same
        // pass. With 10000 required there, that means 70000 or more in store.
        t.hasOrderedDestination = 0;
      }
      if (const int16_t split = EmptyCargoSplit(tf, hq, 1999)) {
        SendCargoTaskForceToBestBase(split);
        gLocations[split].orderedDestination = base;
        // Split-off ships count toward the amount, so the call can end here before any winner is
        // picked.
        total += gLocations[split].portCargoCapacity;
        if (total >= amount) return;
      }
      if (t.missionKind != TF_KIND_CARGO || t.orderedDestination == base || t.carrier >= 1 || t.landingOrdered >= 1 ||
          t.portCargoCapacity <= 999 || t.resourcesAboard != 0 || t.oilAboard != 0 || t.troopsAboard != 0 ||
          t.aircraftAboard != 0 || t.hasOrderedDestination != 0) {
        continue;
      }
      const int32_t distance = LocationDistance(tf, base);
      // Heavier loads count as nearer. At 30 hexes, 20000 supplies score 10, 10000 score 15, 5000
      // score 30, and anything less scores 60 and loses. A force with under 5000 can therefore win
      // only within 24 hexes.
      int32_t score = distance;
      if (amount < 1 && t.suppliesAboard == 0) {
        score = 999;
      } else if (t.suppliesAboard > 19999 && distance < 50) {
        score = distance / 3;
      } else if (t.suppliesAboard > 9999 && distance < 50) {
        score = distance / 2;
      } else if (t.suppliesAboard < 5000) {
        score = distance * 2;
      }
      if (score < best) {
        best = score;
        winner = tf;
      }
    }
    if (winner == 0) return;
    Divert(winner, base, base, "Cargo TF %d is diverted to %.20s");
    total += gLocations[winner].portCargoCapacity;
    if (pass == 0 || gLocations[winner].portCargoCapacity > LocationOrNone(gSelectedTaskForce).portCargoCapacity) {
      gSelectedTaskForce = winner;
    }
    if (total >= amount) return;
  }
}

void DivertTankerToBase(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsLocationId(base)) return;
  int16_t winner = 0;
  // The score is ten times the distance, so only forces less than 100 hexes away can win.
  int32_t best = 1000;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || !OnSide(tf, hq) || !ModuleOwned(t)) continue;
    // A force that has just been split is passed over for this scan.
    if (OilerSplit(tf, hq, true) > 0) continue;
    if (t.orderedDestination == base || t.troopsAboard != 0 || t.aircraftAboard != 0 || t.carrier >= 1) continue;
    // Any oil qualifies a tanker force; transport missions and cargo forces need at least 1000.
    const bool oil = (t.mission == TF_MISSION_TRANSPORT_CODE && t.oilAboard > 999) ||
                     (t.missionKind == TF_KIND_TANKER && t.oilAboard > 0) ||
                     (t.missionKind == TF_KIND_CARGO && t.oilAboard > 999);
    if (!oil) continue;
    const int32_t score = 10 * int32_t{LocationDistance(tf, base)};
    if (score < best) {
      best = score;
      winner = tf;
    }
  }
  DivertAsTanker(winner, base, "Tanker TF %d is diverted to %.20s");
}

// Returns the diverted force, or 0. Unlike DivertReplenishmentTF, it considers only forces of the
// active module and leaves the winner based on the headquarters' home base.
int16_t DivertReplenishmentToBase(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsLocationId(base)) return 0;
  const int16_t home = GetHomeBase(hq);
  int16_t winner = 0;
  int32_t best = 500;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || !OnSide(tf, hq) || !ModuleOwned(t) || t.hasOrderedDestination != 0) continue;
    EmptyCargoSplit(tf, hq, 999);
    FuelledTankerSplit(tf, base, home);
    if (const int16_t split = OilerSplit(tf, hq, true)) {
      SendTankerTaskForceToBestBase(split);
      continue;
    }
    if (t.orderedDestination == base) continue;
    // A replenishment force qualifies with 2000 fuel, but not when it has 20 or more planes.
    const bool replenisher = t.mission == TF_MISSION_REPLENISHMENT && t.planeCount < 20 && t.fuelAboard > 1999;
    if (!replenisher && !(NothingAboardForHire(t) && CarriesFuelForBase(t, 8999))) continue;
    int32_t score = 10 * int32_t{LocationDistance(tf, base)};
    // Large loads and homeward forces are favoured. At 40 hexes the score is 400; 25000 fuel
    // brings it to 100, and heading home to 16. With 5000 fuel it would be 1600, over the limit of
    // 500.
    if (t.fuelAboard > 19999) score /= 4;
    if (t.fuelAboard < 10000) score *= 4;
    if (t.destination == home || t.orderedDestination == home) score /= 6;
    if (t.mission == TF_MISSION_REPLENISHMENT && t.moveGroup > 0) score *= 4;
    if (score < best) {
      best = score;
      winner = tf;
    }
  }
  if (winner == 0) return 0;
  Location& w = gLocations[winner];
  Divert(winner, base, home, "Replenish TF %d is diverted to %.20s");
  // The force now sails as a tanker transport, and its empty cargo ships and tankers are sent home
  // rather than taken along.
  w.mission = TF_MISSION_TRANSPORT_CODE;
  w.missionKind = TF_KIND_TANKER;
  DetachEmptyCargoShips(winner, home);
  DetachShipsIntoNewTaskForce(winner, home);
  return winner;
}

void DivertReplenishmentTF(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsLocationId(base) || hq == RESERVED_HQ) return;
  // New fuel forces are formed before the scan, so they can be candidates in it.
  FormFuelTaskForcesAndBerth(hq);
  const int16_t home = GetHomeBase(hq);
  const int16_t objective = static_cast<int16_t>(gLocations[hq].target);
  int16_t winner = 0;
  int32_t best = 1000;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || !OnSide(tf, hq) || !ComputerOwned(t, hq) || t.hq == RESERVED_HQ) continue;
    bool splitOff = false;
    // A hand-over transport released to port is looked at once more, from the oiler split
    // on: its new course does not make its tankers a fuel run's.
    for (int round = 0; round < 2; ++round) {
      // Both steps judge by the ordered destination, which the release below overwrites, so they
      // run only in the first round.
      if (round == 0) {
        FuelledTankerSplit(tf, base, home);
        TankerRelease(tf, home);
      }
      if (const int16_t split = OilerSplit(tf, hq, true)) {
        SendTankerTaskForceToBestBase(split);
        splitOff = true;
      }
      if (t.mission != TF_MISSION_TRANSPORT_CODE || t.carrier != LOAD_ORDER_UNLOAD) break;
      const int16_t here = BaseAtLocationHex(tf);
      // An unloading force stays where it is while the base under it still requires supplies.
      if (IsBaseId(here) && gLocations[here].suppliesRequired >= 1) break;
      t.carrier = 0;
      const int16_t port = NearestFriendlyPort(tf);
      t.orderedDestination = port;
      t.homeBase = port;
      t.destination = port;
    }
    if (splitOff || t.hasOrderedDestination != 0 || t.orderedDestination == base) continue;
    const bool replenisher = t.mission == TF_MISSION_REPLENISHMENT && t.fuelAboard > 1999;
    // A fuel carrier bound for the headquarters' own objective is not taken; a replenishment force
    // is not held back by that test.
    if (!replenisher && !(NothingAboardForHire(t) && t.orderedDestination != objective && CarriesFuelForBase(t, 8999))) {
      continue;
    }
    const int32_t distance = LocationDistance(tf, base);
    int32_t score = 10 * distance;
    if (t.mission == TF_MISSION_REPLENISHMENT && t.moveGroup > 0) score *= 4;
    // Small loads are penalised only beyond 15 hexes: with 5000 fuel, 15 hexes score 150 but 16
    // score 640, and from 25 hexes the score reaches the limit of 1000 and loses.
    if (t.fuelAboard < 10000 && distance > 15) score *= 4;
    if (t.fuelAboard > 19999) score /= 4;
    if (t.destination == home || t.orderedDestination == home) score /= 4;
    // Fuel heading for a base that already has 100000 or more is the easiest to spare.
    if (LocationOrNone(t.orderedDestination).fuel > 99999) score /= 4;
    if (score < best) {
      best = score;
      winner = tf;
    }
  }
  DivertAsTanker(winner, base, "Replenish TF %d is diverted to %.20s");
}

void FormFuelTaskForcesAndBerth(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t s = gLocations[hq].hqBase;
  if (!IsLocationId(s)) return;
  // Lets both formations below draw on reserved ships. It must be cleared again at the end, or
  // later formations would draw on them too; the early returns come before it is set.
  gAllowReservedShips = 1;
  gSelectedTaskForce = 0;
  FormTankerTaskForce(hq, s);
  if (IsLiveTaskForce(gSelectedTaskForce)) SendTankerTaskForceToBestBase(gSelectedTaskForce);
  // The formations report their result through this global. Clearing it between them keeps the
  // tanker force from being sent off a second time when no replenishment force forms.
  gSelectedTaskForce = 0;
  FormReplenishmentTaskForce(hq, s);
  if (IsLiveTaskForce(gSelectedTaskForce)) SendTankerTaskForceToBestBase(gSelectedTaskForce);
  gAllowReservedShips = 0;
}

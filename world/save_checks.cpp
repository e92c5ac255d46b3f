/*
 * Looks for the first value in a saved game that would lead the rules outside a table, and returns
 * it as a text, empty when nothing was found. One entry point checks a stretch of one staged
 * table; the other checks the whole state: the counters first, then the records not checked
 * before, then the linked lists that run through the records. All checks report to one
 * RangeChecker, which keeps the first fault and lets the later steps stop early. The list walks
 * also share visited marks, so they find records that stand in two lists of the same link.
 */
#include "world/save_checks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/device.h"
#include "world/hex_grid_services.h"
#include "world/map_view_state.h"
#include "world/reserved_save_blocks.h"
#include "world/world_constants.h"

namespace {

// An air group aboard ship n is at SHIP_ID_BASE + n.
constexpr int32_t LAST_AIR_GROUP_PLACE = SHIP_ID_BASE + MAX_SHIPS - 1;

// Where a checked value lies in the file: its block and the name its records go by.
struct RecordKind {
  // Used only in the fault text; it does not select what is checked.
  int32_t block;
  const char* name;
};

constexpr RecordKind CAMPAIGN_RECORD{1, "campaign state"};
constexpr RecordKind SHIP_RECORD{8, "ship"};
constexpr RecordKind LOCATION_RECORD{19, "location"};
constexpr RecordKind AIR_GROUP_RECORD{20, "air group"};
constexpr RecordKind LEADER_RECORD{21, "leader"};
constexpr RecordKind PILOT_RECORD{22, "pilot"};
constexpr RecordKind PLANE_RECORD{23, "plane"};
constexpr RecordKind FLIGHT_RECORD{28, "flight"};
constexpr RecordKind HQ_PLAN_RECORD{29, "hq plan"};
constexpr RecordKind MINEFIELD_RECORD{30, "minefield"};
constexpr RecordKind HEX_BASE_RECORD{60, "hex"};
constexpr RecordKind AI_MODULE_RECORD{67, "ai module"};

// The ranges of the values the rules use as an index or a side. A place off the map
// (a command entry, a task force not at sea) holds -1 for its hexes.
constexpr int64_t NO_HEX = -1;
// The same limit serves both axes, because the hex table is split into rows and columns by
// MAP_SIZE.
constexpr int64_t LAST_HEX = MAP_SIZE - 1;
// The limits from here on are the highest valid index, and the range checks include both ends.
// Link fields also accept 0, which the list walks read as the end of a list.
constexpr int64_t LAST_LOCATION = MAX_LOCATIONS - 1;
constexpr int64_t LAST_SHIP = MAX_SHIPS - 1;
constexpr int64_t LAST_AIR_GROUP = MAX_AIR_GROUPS - 1;
constexpr int64_t LAST_DEVICE = MAX_DEVICES - 1;

// Collects the first value found outside its range.
class RangeChecker {
 public:
  // The text doubles as the flag: a fault is recorded exactly when it is not empty, so a fault
  // must never be reported with an empty text.
  bool Failed() const { return !fault_.empty(); }
  // Moves the text out, so this is the last call on a checker; what Failed answers afterwards is
  // not defined.
  std::string TakeFault() { return std::move(fault_); }

  // A global counter or head, a block of its own.
  void Value(int32_t block, std::string_view what, int64_t value, int64_t low, int64_t high) {
    // An earlier fault wins, and the text is then not built at all.
    if (!Failed() && (value < low || value > high)) {
      fault_ = "block " + std::to_string(block) + " (" + std::string(what) + "): " + std::to_string(value) +
               " is outside " + std::to_string(low) + "-" + std::to_string(high);
    }
  }
  // A field of one record; the text is made only for a value out of range.
  void Field(const RecordKind& kind, int64_t row, const char* field, int64_t value, int64_t low, int64_t high) {
    // Runs for every field of every checked record, so the good case costs two comparisons and
    // builds no strings. A fault found earlier is not asked about here; Fail drops the later text.
    if (value < low || value > high) [[unlikely]] {
      FailField(kind, row, field, value, low, high);
    }
  }
  // Every entry of a field that holds a list.
  template <typename T, size_t N>
  void Fields(const RecordKind& kind, int64_t row, const char* field, const T (&values)[N], int64_t low,
              int64_t high) {
    // The fault text names the field and the value but not the position in the list.
    for (const T& value : values) Field(kind, row, field, value, low, high);
  }
  // Keeps the first fault only, so the order of the checks decides which one is reported.
  void Fail(std::string text) {
    if (!Failed()) fault_ = std::move(text);
  }
  void FailField(const RecordKind& kind, int64_t row, const char* field, int64_t value, int64_t low, int64_t high) {
    // An air group 7 with side 3 gives "block 20, air group 7, field side: 3 is outside 0-1".
    Fail("block " + std::to_string(kind.block) + ", " + kind.name + " " + std::to_string(row) + ", field " + field +
         ": " + std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high));
  }

 private:
  std::string fault_;
};

// Walks a chain or free list of ids below `tableSize` from `head` (0 ends it). Every
// record stands in at most one list of a kind, so `visited` (one mark per id, shared by
// all lists that use the same link) finds loops and lists that run into one another
// in time linear in the table.
template <typename NextOf, typename IsMember>
void WalkList(RangeChecker& check, std::string_view what, int64_t owner, int64_t head, std::vector<uint8_t>& visited,
              NextOf nextOf, IsMember isMember) {
  // The marks also give the table size, so they must have exactly one entry for each record of the
  // table that nextOf reads.
  const int64_t tableSize = static_cast<int64_t>(visited.size());
  // nextOf runs only after the body has accepted the id, so no link is read from a record outside
  // the table. A fault recorded before the call makes the walk do nothing.
  for (int64_t id = head; id != 0 && !check.Failed(); id = nextOf(static_cast<int32_t>(id))) {
    // Must come before the mark is read, since the id is the index into the marks.
    if (id < 1 || id >= tableSize) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " reaches id " + std::to_string(id));
      return;
    }
    // With head 5 and the links 5 to 9 and 9 to 5, the walk marks 5 and 9 and stops when it meets
    // 5 again. If 9 linked to 0 instead, it would end without a fault. A mark left by an earlier
    // list stops the walk in the same way.
    if (visited[id] != 0) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " meets id " + std::to_string(id) +
                 " a second time");
      return;
    }
    // The mark stays after the walk ends; that is how a later list running into this one is
    // noticed.
    visited[id] = 1;
    // Only the free lists pass a real test here: a record on them must be empty, or handing it out
    // would overwrite one in use.
    if (!isMember(static_cast<int32_t>(id))) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " holds id " + std::to_string(id) +
                 ", which is in use");
      return;
    }
  }
}

// For chains whose records need no test of their own; the "in use" fault cannot arise with it.
constexpr auto ANY_RECORD = [](int32_t) { return true; };

// A count may equal the size of its table, which is then full. A free-list head or the map kind is
// an index and must stay one below the size; a head of 0 means an empty list.
void CheckCounters(RangeChecker& check, const SaveStateView& v) {
  check.Value(6, "gMapIconCount", v.mapIconCount, 0, MAX_LOCATIONS);
  check.Value(7, "gPlaneCount", v.planeCount, 0, MAX_PLANES);
  check.Value(9, "gFlightCount", v.flightCount, 0, MAX_FLIGHTS);
  check.Value(10, "gMapPickCount", v.mapPickCount, 0, MAX_LOCATIONS);
  check.Value(12, "gPilotCount", v.pilotCount, 0, MAX_PILOTS);
  check.Value(16, "gBlock24Count", v.block24Count, 0, BLOCK24_MAX_RECORDS);
  check.Value(51, "gBlock51", v.block51, 0, MAX_STRENGTH_MARKERS);
  check.Value(52, "gMinefieldCount", v.minefieldCount, 0, MAX_MINEFIELDS);
  check.Value(33, "gMapKind", v.mapKind, 0, MAP_KIND_COUNT - 1);
  check.Value(65, "gFlightSlotCount", v.flightSlotCount, 0, MAX_FLIGHTS);
  check.Value(64, "gPilotFreeHead", v.pilotFreeHead, 0, MAX_PILOTS - 1);
  check.Value(68, "gPlaneFreeHead", v.planeFreeHead, 0, MAX_PLANES - 1);
  check.Value(66, "gFlightFreeHead", v.flightFreeHead, 0, MAX_FLIGHTS - 1);
}

// Marks of the records met on the lists of one link field.
struct VisitedMarks {
  // One zeroed byte for each id. Ships, planes and pilots have a set for their owner's chain,
  // apart from the set for the free link, because a plane can stand in its group's chain and in a
  // flight at the same time.
  std::vector<uint8_t> shipChains = std::vector<uint8_t>(MAX_SHIPS, 0);
  std::vector<uint8_t> planeChains = std::vector<uint8_t>(MAX_PLANES, 0);
  std::vector<uint8_t> pilotChains = std::vector<uint8_t>(MAX_PILOTS, 0);
  // Flights chain their planes through nextFree too, so sharing the marks shows a plane that is
  // both free and in a flight, or in two flights.
  std::vector<uint8_t> planeFreeLinks = std::vector<uint8_t>(MAX_PLANES, 0);  // free list and flights
  std::vector<uint8_t> pilotFreeLinks = std::vector<uint8_t>(MAX_PILOTS, 0);
  std::vector<uint8_t> flightFreeLinks = std::vector<uint8_t>(MAX_FLIGHTS, 0);
};

// The head is also passed as the owner, so a fault names the list by its first id, as in "plane
// free list of 17". An empty list has head 0 and passes at once.
void CheckFreeLists(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  // Pilots have no free link of their own: an empty record links through its leader field and the
  // last one holds -1. The walk ends at 0, so negative links are raised to 0.
  WalkList(
      check, "pilot free list", v.pilotFreeHead, v.pilotFreeHead, marks.pilotFreeLinks,
      [&](int32_t id) { return std::max(v.pilots[id].leader, 0); }, [&](int32_t id) { return v.pilots[id].fate == 0; });
  // A plane is free when its state is 0, a flight below when inUse is 0. Both lists end at 0 by
  // themselves, so their links need no conversion.
  WalkList(
      check, "plane free list", v.planeFreeHead, v.planeFreeHead, marks.planeFreeLinks,
      [&](int32_t id) { return v.planes[id].nextFree; }, [&](int32_t id) { return v.planes[id].state == 0; });
  WalkList(
      check, "flight free list", v.flightFreeHead, v.flightFreeHead, marks.flightFreeLinks,
      [&](int32_t id) { return v.flights[id].nextFree; }, [&](int32_t id) { return v.flights[id].inUse == 0; });
}

// Like the other overloads, this looks at the one record alone: it compares ids with the table
// limits and does not read the records they point to. That lets part of a table be checked without
// the tables it links to.
void CheckRecord(RangeChecker& check, int32_t id, const Location& loc) {
  const RecordKind& k = LOCATION_RECORD;
  // A removed task force record holds side 2.
  check.Field(k, id, "side", loc.side, 0, 2);
  // All four coordinate pairs accept -1 for a place off the map, so code that indexes the map with
  // them has to test for it.
  check.Field(k, id, "x", loc.x, NO_HEX, LAST_HEX);
  check.Field(k, id, "y", loc.y, NO_HEX, LAST_HEX);
  check.Field(k, id, "destX", loc.destX, NO_HEX, LAST_HEX);
  check.Field(k, id, "destY", loc.destY, NO_HEX, LAST_HEX);
  check.Field(k, id, "startX", loc.startX, NO_HEX, LAST_HEX);
  check.Field(k, id, "startY", loc.startY, NO_HEX, LAST_HEX);
  check.Field(k, id, "homeX", loc.homeX, NO_HEX, LAST_HEX);
  check.Field(k, id, "homeY", loc.homeY, NO_HEX, LAST_HEX);
  // Only the head of the ship chain is checked here; WalkShipChains follows the rest through
  // nextShip.
  check.Field(k, id, "firstShip", loc.firstShip, 0, LAST_SHIP);
  check.Field(k, id, "flagship", loc.flagship, 0, LAST_SHIP);
  check.Field(k, id, "carryingShip", loc.carryingShip, 0, LAST_SHIP);
  check.Field(k, id, "leader", loc.leader, 0, MAX_LEADERS - 1);
  check.Field(k, id, "hqPlan", loc.hqPlan, 0, HQ_PLAN_COUNT - 1);
  check.Field(k, id, "nationality", loc.nationality, 0, NATIONALITY_COUNT - 1);
  check.Field(k, id, "loadAirGroup", loc.loadAirGroup, 0, LAST_AIR_GROUP);
  // A 0 passes in the lists, so unused entries need no special case.
  check.Fields(k, id, "devices", loc.devices, 0, LAST_DEVICE);
  check.Fields(k, id, "toeDevices", loc.toeDevices, 0, LAST_DEVICE);
  // Links to other locations.
  check.Field(k, id, "hq", loc.hq, 0, LAST_LOCATION);
  // Zero passes in each of these links. A new field that holds a location id belongs in this list,
  // or a loaded value reaches the rules unchecked.
  check.Field(k, id, "formation", loc.formation, 0, LAST_LOCATION);
  check.Field(k, id, "linkedLocation", loc.linkedLocation, 0, LAST_LOCATION);
  check.Field(k, id, "assignedBase", loc.assignedBase, 0, LAST_LOCATION);
  check.Field(k, id, "operationHq", loc.operationHq, 0, LAST_LOCATION);
  check.Field(k, id, "operationTaskForce", loc.operationTaskForce, 0, LAST_LOCATION);
  check.Field(k, id, "hexBase", loc.hexBase, 0, LAST_LOCATION);
  check.Field(k, id, "target", loc.target, 0, LAST_LOCATION);
  check.Field(k, id, "landingTarget", loc.landingTarget, 0, LAST_LOCATION);
  check.Field(k, id, "hqPlanBase", loc.hqPlanBase, 0, LAST_LOCATION);
  check.Field(k, id, "hqObjective", loc.hqObjective, 0, LAST_LOCATION);
  check.Field(k, id, "homeBase", loc.homeBase, 0, LAST_LOCATION);
  check.Field(k, id, "destination", loc.destination, 0, LAST_LOCATION);
  check.Field(k, id, "routeTarget", loc.routeTarget, 0, LAST_LOCATION);
  check.Field(k, id, "fragmentOf", loc.fragmentOf, 0, LAST_LOCATION);
  check.Field(k, id, "garrisonUnit", loc.garrisonUnit, 0, LAST_LOCATION);
  check.Field(k, id, "engineerUnit", loc.engineerUnit, 0, LAST_LOCATION);
  check.Field(k, id, "defenceUnit", loc.defenceUnit, 0, LAST_LOCATION);
  check.Field(k, id, "aaUnit", loc.aaUnit, 0, LAST_LOCATION);
  check.Field(k, id, "baseForceUnit", loc.baseForceUnit, 0, LAST_LOCATION);
  check.Field(k, id, "orderedDestination", loc.orderedDestination, 0, LAST_LOCATION);
  check.Field(k, id, "disbandBase", loc.disbandBase, 0, LAST_LOCATION);
  check.Field(k, id, "coveredOperationTf", loc.coveredOperationTf, 0, LAST_LOCATION);
  check.Field(k, id, "bargeBase", loc.bargeBase, 0, LAST_LOCATION);
  check.Field(k, id, "linkBase", loc.linkBase, 0, LAST_LOCATION);
  check.Field(k, id, "hqBase", loc.hqBase, 0, LAST_LOCATION);
  check.Field(k, id, "forwardAirBase", loc.forwardAirBase, 0, LAST_LOCATION);
  check.Field(k, id, "convoyStation", loc.convoyStation, 0, LAST_LOCATION);
  check.Field(k, id, "refuelAt", loc.refuelAt, 0, LAST_LOCATION);
  check.Field(k, id, "nearestEnemyBase", loc.nearestEnemyBase, 0, LAST_LOCATION);
  check.Field(k, id, "parentUnit", loc.parentUnit, 0, LAST_LOCATION);
  check.Fields(k, id, "subUnits", loc.subUnits, 0, LAST_LOCATION);
}

void CheckRecord(RangeChecker& check, int32_t id, const Ship& ship) {
  const RecordKind& k = SHIP_RECORD;
  check.Field(k, id, "classId", ship.classId, 0, MAX_SHIP_CLASSES - 1);
  check.Field(k, id, "baseId", ship.baseId, 0, LAST_LOCATION);
  check.Field(k, id, "taskForceId", ship.taskForceId, 0, LAST_LOCATION);
  check.Field(k, id, "captain", ship.captain, 0, MAX_LEADERS - 1);
  // The backward link is checked for range only; the walk over the chain follows nextShip and does
  // not compare the two directions.
  check.Field(k, id, "prevShip", ship.prevShip, 0, LAST_SHIP);
  check.Field(k, id, "nextShip", ship.nextShip, 0, LAST_SHIP);
  check.Field(k, id, "nationality", ship.nationality, 0, NATIONALITY_COUNT - 1);
  // A unit aboard, or an air group at SHIP_ID_BASE + group.
  check.Field(k, id, "cargoUnit", ship.cargoUnit, 0, SHIP_ID_BASE + LAST_AIR_GROUP);
  check.Field(k, id, "aiHq", ship.aiHq, 0, LAST_LOCATION);
  // The hex of the sinking uses the same -1 as a location off the map.
  check.Field(k, id, "sunkX", ship.sunkX, NO_HEX, LAST_HEX);
  check.Field(k, id, "sunkY", ship.sunkY, NO_HEX, LAST_HEX);
  check.Field(k, id, "sunkNear", ship.sunkNear, 0, LAST_LOCATION);
  check.Field(k, id, "refitBase", ship.refitBase, 0, LAST_LOCATION);
  check.Field(k, id, "arrivalBase", ship.arrivalBase, 0, LAST_LOCATION);
}

void CheckRecord(RangeChecker& check, int32_t id, const AirGroup& group) {
  const RecordKind& k = AIR_GROUP_RECORD;
  // Unlike a location, an air group has no third side value.
  check.Field(k, id, "side", group.side, 0, 1);
  check.Field(k, id, "aircraftType", group.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  check.Field(k, id, "upgradeType", group.upgradeType, 0, MAX_AIRCRAFT_TYPES - 1);
  check.Field(k, id, "leader", group.leader, 0, MAX_LEADERS - 1);
  check.Field(k, id, "hq", group.hq, 0, LAST_LOCATION);
  // One range covers both kinds of place: a location id as it is, or a ship as SHIP_ID_BASE plus
  // its id, so ship 12 is SHIP_ID_BASE + 12. The transfer target may be a ship as well, while the
  // attack target is a location only.
  check.Field(k, id, "locationId", group.locationId, 0, LAST_AIR_GROUP_PLACE);
  check.Field(k, id, "homeLocation", group.homeLocation, 0, LAST_AIR_GROUP_PLACE);
  check.Field(k, id, "target", group.target, 0, LAST_LOCATION);
  check.Field(k, id, "transferTarget", group.transferTarget, 0, LAST_AIR_GROUP_PLACE);
  check.Field(k, id, "parentGroup", group.parentGroup, 0, LAST_AIR_GROUP);
  check.Field(k, id, "splitParent", group.splitParent, 0, LAST_AIR_GROUP);
  check.Fields(k, id, "splitGroups", group.splitGroups, 0, LAST_AIR_GROUP);
  check.Field(k, id, "nationality", group.nationality, 0, NATIONALITY_COUNT - 1);
  // Heads of the group's two chains; WalkAirGroupChains follows them once every record has passed
  // its range check.
  check.Field(k, id, "firstPlane", group.firstPlane, 0, MAX_PLANES - 1);
  check.Field(k, id, "firstPilot", group.firstPilot, 0, MAX_PILOTS - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Pilot& pilot) {
  const RecordKind& k = PILOT_RECORD;
  check.Field(k, id, "side", pilot.side, 0, 1);
  check.Field(k, id, "airGroup", pilot.airGroup, 0, LAST_AIR_GROUP);
  // Both -1 and 0 pass, so a pilot has a plane only when the value is at least 1.
  check.Field(k, id, "plane", pilot.plane, -1, MAX_PLANES - 1);
  check.Field(k, id, "nextPilot", pilot.nextPilot, 0, MAX_PILOTS - 1);
  check.Field(k, id, "nationality", pilot.nationality, 0, NATIONALITY_COUNT - 1);
  check.Field(k, id, "serviceNationality", pilot.serviceNationality, 0, NATIONALITY_COUNT - 1);
  // A free record keeps the free-list link where a pilot keeps his leader; the last
  // record of the list links to -1.
  if (pilot.fate == 0) {
    // The leader limit would be wrong here: the value is a pilot id, which runs to the end of the
    // pilot table.
    check.Field(k, id, "free link", pilot.leader, -1, MAX_PILOTS - 1);
  } else {
    check.Field(k, id, "leader", pilot.leader, 0, MAX_LEADERS - 1);
  }
}

void CheckRecord(RangeChecker& check, int32_t id, const Plane& plane) {
  const RecordKind& k = PLANE_RECORD;
  check.Field(k, id, "aircraftType", plane.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  // A plane the game has just built has no pilot yet: -1.
  check.Field(k, id, "pilot", plane.pilot, -1, MAX_PILOTS - 1);
  // The flight is 0 for a plane in none, in contrast to the pilot above, which may also be -1.
  check.Field(k, id, "flight", plane.flight, 0, MAX_FLIGHTS - 1);
  check.Field(k, id, "airGroup", plane.airGroup, 0, LAST_AIR_GROUP);
  // This link serves the free list or a flight's chain, depending on the plane's state; nextPlane
  // is the separate chain of the air group.
  check.Field(k, id, "nextFree", plane.nextFree, 0, MAX_PLANES - 1);
  check.Field(k, id, "nextPlane", plane.nextPlane, 0, MAX_PLANES - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Flight& flight) {
  const RecordKind& k = FLIGHT_RECORD;
  check.Field(k, id, "airGroup", flight.airGroup, 0, LAST_AIR_GROUP);
  check.Field(k, id, "target", flight.target, 0, LAST_LOCATION);
  check.Field(k, id, "aircraftType", flight.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  // Another flight's id, checked for range only, since no walk follows it.
  check.Field(k, id, "leadFlight", flight.leadFlight, 0, MAX_FLIGHTS - 1);
  check.Field(k, id, "firstPlane", flight.firstPlane, 0, MAX_PLANES - 1);
  check.Field(k, id, "nextFree", flight.nextFree, 0, MAX_FLIGHTS - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Leader& leader) {
  const RecordKind& k = LEADER_RECORD;
  // A negative location marks a leader kept in reserve.
  check.Field(k, id, "locationId", leader.locationId, INT16_MIN, LAST_LOCATION);
  // Only the location may be negative; the ship and the air group use 0 for none.
  check.Field(k, id, "shipId", leader.shipId, 0, LAST_SHIP);
  check.Field(k, id, "airGroupId", leader.airGroupId, 0, LAST_AIR_GROUP);
  check.Field(k, id, "nationality", leader.nationality, 0, NATIONALITY_COUNT - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const HqPlan& plan) {
  check.Field(HQ_PLAN_RECORD, id, "location", plan.location, 0, LAST_LOCATION);
  check.Field(HQ_PLAN_RECORD, id, "mainBase", plan.mainBase, 0, LAST_LOCATION);
}

// A free record may keep any hex; one with mines lies on the map and belongs to a side.
void CheckRecord(RangeChecker& check, int32_t id, const Minefield& field) {
  // A record with x 0, y 12 and strength 30 counts as free and passes without a look at its side
  // or device.
  if (field.x < 1 || field.y < 1 || field.strength < 1) return;
  // Both coordinates are at least 1 after the test above, so only the upper limit can still fail.
  check.Field(MINEFIELD_RECORD, id, "x", field.x, 1, LAST_HEX);
  check.Field(MINEFIELD_RECORD, id, "y", field.y, 1, LAST_HEX);
  check.Field(MINEFIELD_RECORD, id, "side", field.side, 0, 1);
  check.Field(MINEFIELD_RECORD, id, "mineDevice", field.mineDevice, 0, LAST_DEVICE);
}

void CheckRecord(RangeChecker& check, int32_t id, const AiModule& module) {
  // The module's scalar links come first, then its lists; an entry of 0 passes in each of them.
  const RecordKind& k = AI_MODULE_RECORD;
  check.Field(k, id, "primaryHq", module.primaryHq, 0, LAST_LOCATION);
  check.Field(k, id, "advanceBase", module.advanceBase, 0, LAST_LOCATION);
  check.Field(k, id, "airHq", module.airHq, 0, LAST_LOCATION);
  check.Field(k, id, "mainBase", module.mainBase, 0, LAST_LOCATION);
  // The garrison lists hold pairs, so they are walked by hand: Fields takes only arrays of plain
  // values.
  for (const UnitGarrison& garrison : module.unitGarrisons) {
    check.Field(k, id, "unitGarrisons unit", garrison.unit, 0, LAST_LOCATION);
    check.Field(k, id, "unitGarrisons base", garrison.base, 0, LAST_LOCATION);
  }
  check.Fields(k, id, "baseObjectives", module.baseObjectives, 0, LAST_LOCATION);
  check.Fields(k, id, "airfieldPriorities", module.airfieldPriorities, 0, LAST_LOCATION);
  // Holds air group ids among lists of location ids, so it has its own limit; mixing up the two
  // limits would let a wrong index through or refuse a good one.
  check.Fields(k, id, "airGroups", module.airGroups, 0, LAST_AIR_GROUP);
  check.Fields(k, id, "assaultUnits", module.assaultUnits, 0, LAST_LOCATION);
  check.Fields(k, id, "engineerUnits", module.engineerUnits, 0, LAST_LOCATION);
  check.Fields(k, id, "supportUnits", module.supportUnits, 0, LAST_LOCATION);
  for (const GroupGarrison& garrison : module.groupGarrisons) {
    check.Field(k, id, "groupGarrisons group", garrison.group, 0, LAST_AIR_GROUP);
    check.Field(k, id, "groupGarrisons base", garrison.base, 0, LAST_LOCATION);
  }
}

// The calendar, the turn order and the fallback bases. A state never dated holds 0
// for the month and the day.
void CheckRecord(RangeChecker& check, int32_t id, const CampaignState& cs) {
  const RecordKind& k = CAMPAIGN_RECORD;
  // Month, day and year are tested one by one, not as a date: day 31 passes with any month. The
  // year has two digits, as the report headers print it.
  check.Field(k, id, "month", cs.month, 0, 12);
  check.Field(k, id, "day", cs.day, 0, 31);
  check.Field(k, id, "year", cs.year, 0, 99);
  check.Field(k, id, "hour", cs.hour, 0, 23);
  check.Field(k, id, "ordersStep", cs.ordersStep, 0, 2);
  // homeBase is an array of arrays, and Fields takes one row at a time.
  for (const auto& bases : cs.homeBase) check.Fields(k, id, "homeBase", bases, 0, LAST_LOCATION);
  // The corners of the map view must be real hexes, so -1 is not accepted here.
  check.Fields(k, id, "mapTopLeft", cs.mapTopLeft, 0, LAST_HEX);
  check.Fields(k, id, "mapBottomRight", cs.mapBottomRight, 0, LAST_HEX);
}

// The base standing in each hex.
void CheckRecord(RangeChecker& check, int32_t cell, const int16_t& base) {
  // Written out instead of calling Field because the fault names a hex, not a row number. The
  // table is flat: cell 3 * MAP_SIZE + 7 is reported as hex (3, 7).
  if (base < 0 || base > LAST_LOCATION) [[unlikely]] {
    check.Fail("block " + std::to_string(HEX_BASE_RECORD.block) + ", hex (" + std::to_string(cell / MAP_SIZE) + ", " +
               std::to_string(cell % MAP_SIZE) + "), field base: " + std::to_string(base) + " is outside 0-" +
               std::to_string(LAST_LOCATION));
  }
}

// The record type picks the CheckRecord overload. A new overload must be declared above this
// template: a plain int16_t brings no argument-dependent lookup, and a record type from outside
// this unnamed namespace does not lead into it.
template <typename T>
void CheckRecords(RangeChecker& check, const T* records, int32_t first, int32_t end) {
  // The end is exclusive, and records is indexed by id, so it must point at row 0 even when first
  // is larger. The loop stops after the first faulty record.
  for (int32_t id = first; id < end && !check.Failed(); ++id) CheckRecord(check, id, records[id]);
}

// Rows below checkedCount are taken as already checked. With checkedCount 300 and stagedCount 500,
// rows 300 to 499 are checked; equal counts check nothing.
template <typename T>
void CheckUncheckedRecords(RangeChecker& check, const TableView<T>& table) {
  CheckRecords(check, table.staged, table.checkedCount, table.stagedCount);
}

// Calls `use` with the table at `live` as a typed pointer; false for other memory.
template <typename Use>
bool WithCheckedTable(const void* live, Use use) {
  // Has to come first: gPilot can be null before its table exists, and a null argument would then
  // match it.
  if (live == nullptr) return false;
  // The comma runs the callback, drops its result and returns true. Only the start address of a
  // table matches, not a place inside it.
  if (live == gLocations) return use(gLocations), true;
  if (live == gShips) return use(gShips), true;
  if (live == gAirGroups) return use(gAirGroups), true;
  if (live == gLeaders) return use(gLeaders), true;
  if (live == gPilot) return use(gPilot), true;
  if (live == gPlane) return use(gPlane), true;
  if (live == gFlights) return use(gFlights), true;
  if (live == gHqPlans) return use(gHqPlans), true;
  // Minefields, the campaign state, the AI modules and the hex bases also end here; their records
  // are checked only with the whole state.
  return false;
}

void WalkShipChains(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  // Location 0 is included, so a chain hanging from the empty record is followed too. Since the
  // marks are shared by all locations, a ship linked from locations 3 and 8 is reported when the
  // walk for 8 reaches it.
  for (int32_t id = 0; id < MAX_LOCATIONS && !check.Failed(); ++id) {
    WalkList(
        check, "ship chain of location", id, v.locations[id].firstShip, marks.shipChains,
        [&](int32_t ship) { return v.ships[ship].nextShip; }, ANY_RECORD);
  }
}

void WalkAirGroupChains(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  for (int32_t id = 0; id < MAX_AIR_GROUPS && !check.Failed(); ++id) {
    const AirGroup& group = v.airGroups[id];
    // Planes and pilots have separate marks, as their ids come from different tables and may be
    // equal. If this walk records a fault, the pilot walk below ends before its first step.
    WalkList(
        check, "plane chain of air group", id, group.firstPlane, marks.planeChains,
        [&](int32_t plane) { return v.planes[plane].nextPlane; }, ANY_RECORD);
    WalkList(
        check, "pilot chain of air group", id, group.firstPilot, marks.pilotChains,
        [&](int32_t pilot) { return v.pilots[pilot].nextPilot; }, ANY_RECORD);
  }
}

void WalkFlightChains(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  for (int32_t id = 0; id < MAX_FLIGHTS && !check.Failed(); ++id) {
    const Flight& flight = v.flights[id];
    // A flight's planes are chained through the link a free plane uses.
    if (flight.inUse != 0) {
      // The marks already hold the planes of the free list, so CheckFreeLists has to run first for
      // the fault to name the flight. Flights not in use are passed over and their firstPlane is
      // not followed.
      WalkList(
          check, "plane chain of flight", id, flight.firstPlane, marks.planeFreeLinks,
          [&](int32_t plane) { return v.planes[plane].nextFree; }, ANY_RECORD);
    }
  }
}

}  // namespace

// Returns 0 for memory that is not one of the listed tables, which is how a caller can tell that
// its records have no check by stretches.
int32_t GetCheckedRecordSize(const void* live) {
  int32_t size = 0;
  // Only the pointer's type matters; sizeof does not read the record, so this works without
  // touching the table.
  WithCheckedTable(live, [&](const auto* table) { size = static_cast<int32_t>(sizeof *table); });
  return size;
}

// The live address serves only to find the record type; the values come from staged, which must
// point at row 0 of the staged table, not at the first row to check. Rows run from first up to but
// not including end. An empty text also comes back for memory that is no listed table, where
// nothing was checked.
std::string FindRecordFault(const void* live, const void* staged, int32_t first, int32_t end) {
  RangeChecker check;
  WithCheckedTable(live, [&](const auto* table) {
    CheckRecords(check, static_cast<decltype(table)>(staged), first, end);
  });
  return check.TakeFault();
}

// Records the file did not give are the game's own and were checked when they came in;
// they are reached here only through the chains and lists that lead to them, whose
// every link is checked on the way.
std::string FindSaveStateFault(const SaveStateView& view) {
  RangeChecker check;
  // After a fault here the record checks and the walks below do no work, because each of them
  // first asks whether the checker has failed.
  CheckCounters(check, view);
  CheckUncheckedRecords(check, view.ships);
  CheckUncheckedRecords(check, view.pilots);
  CheckUncheckedRecords(check, view.planes);
  CheckUncheckedRecords(check, view.locations);
  CheckUncheckedRecords(check, view.airGroups);
  CheckUncheckedRecords(check, view.flights);
  CheckUncheckedRecords(check, view.leaders);
  CheckUncheckedRecords(check, view.hqPlans);
  CheckUncheckedRecords(check, view.campaign);
  CheckUncheckedRecords(check, view.minefields);
  CheckUncheckedRecords(check, view.aiModules);
  CheckUncheckedRecords(check, view.hexBaseIds);
  // Each walk checks every link it follows against its table before following it.
  VisitedMarks marks;
  // The walks come after the record checks, so a bad head or link in a newly read record is
  // reported with its field name rather than as a broken list. The free lists go before the
  // flights, which share their plane marks.
  if (!check.Failed()) CheckFreeLists(check, view, marks);
  if (!check.Failed()) WalkShipChains(check, view, marks);
  if (!check.Failed()) WalkAirGroupChains(check, view, marks);
  if (!check.Failed()) WalkFlightChains(check, view, marks);
  return check.TakeFault();
}

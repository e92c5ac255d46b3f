#include "world/save_checks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/hex_grid_services.h"
#include "world/map_view_state.h"
#include "world/reserved_save_blocks.h"
#include "world/world_constants.h"

namespace {

// An air group aboard ship n is at SHIP_ID_BASE + n.
constexpr int32_t LAST_AIR_GROUP_PLACE = SHIP_ID_BASE + MAX_SHIPS - 1;

// Collects the first value found outside its range.
class RangeChecker {
 public:
  bool Failed() const { return !fault_.empty(); }
  std::string TakeFault() { return std::move(fault_); }

  // A global counter or head.
  void Value(std::string_view what, int64_t value, int64_t low, int64_t high) {
    if (!Failed() && (value < low || value > high)) {
      fault_ = std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + "-" +
               std::to_string(high);
    }
  }
  // A field of one record; the text is made only for a value out of range.
  void Field(const char* table, int64_t row, const char* field, int64_t value, int64_t low, int64_t high) {
    if (value < low || value > high) [[unlikely]] {
      FailField(table, row, field, value, low, high);
    }
  }
  void Fail(std::string text) {
    if (!Failed()) fault_ = std::move(text);
  }
  void FailField(const char* table, int64_t row, const char* field, int64_t value, int64_t low, int64_t high) {
    Fail(std::string(table) + " " + std::to_string(row) + " " + field + " " + std::to_string(value) +
         " is outside " + std::to_string(low) + "-" + std::to_string(high));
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
  const int64_t tableSize = static_cast<int64_t>(visited.size());
  for (int64_t id = head; id != 0 && !check.Failed(); id = nextOf(static_cast<int32_t>(id))) {
    if (id < 1 || id >= tableSize) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " reaches id " + std::to_string(id));
      return;
    }
    if (visited[id] != 0) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " meets id " + std::to_string(id) +
                 " a second time");
      return;
    }
    visited[id] = 1;
    if (!isMember(static_cast<int32_t>(id))) {
      check.Fail(std::string(what) + " of " + std::to_string(owner) + " holds id " + std::to_string(id) +
                 ", which is in use");
      return;
    }
  }
}

constexpr auto ANY_RECORD = [](int32_t) { return true; };

void CheckCounters(RangeChecker& check, const SaveStateView& v) {
  check.Value("gMapIconCount", v.mapIconCount, 0, MAX_LOCATIONS);
  check.Value("gPlaneCount", v.planeCount, 0, MAX_PLANES);
  check.Value("gFlightCount", v.flightCount, 0, MAX_FLIGHTS);
  check.Value("gMapPickCount", v.mapPickCount, 0, MAX_LOCATIONS);
  check.Value("gPilotCount", v.pilotCount, 0, MAX_PILOTS);
  check.Value("gBlock24Count", v.block24Count, 0, BLOCK24_MAX_RECORDS);
  check.Value("gBlock51", v.block51, 0, MAX_STRENGTH_MARKERS);
  check.Value("gMinefieldCount", v.minefieldCount, 0, MAX_MINEFIELDS);
  check.Value("gMapKind", v.mapKind, 0, MAP_KIND_COUNT - 1);
  check.Value("gFlightSlotCount", v.flightSlotCount, 0, MAX_FLIGHTS);
  check.Value("gPilotFreeHead", v.pilotFreeHead, 0, MAX_PILOTS - 1);
  check.Value("gPlaneFreeHead", v.planeFreeHead, 0, MAX_PLANES - 1);
  check.Value("gFlightFreeHead", v.flightFreeHead, 0, MAX_FLIGHTS - 1);
}

// Marks of the records met on the lists of one link field.
struct VisitedMarks {
  std::vector<uint8_t> shipChains = std::vector<uint8_t>(MAX_SHIPS, 0);
  std::vector<uint8_t> planeChains = std::vector<uint8_t>(MAX_PLANES, 0);
  std::vector<uint8_t> pilotChains = std::vector<uint8_t>(MAX_PILOTS, 0);
  std::vector<uint8_t> planeFreeLinks = std::vector<uint8_t>(MAX_PLANES, 0);  // free list and flights
  std::vector<uint8_t> pilotFreeLinks = std::vector<uint8_t>(MAX_PILOTS, 0);
  std::vector<uint8_t> flightFreeLinks = std::vector<uint8_t>(MAX_FLIGHTS, 0);
};

void CheckFreeLists(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  WalkList(
      check, "pilot free list", v.pilotFreeHead, v.pilotFreeHead, marks.pilotFreeLinks,
      [&](int32_t id) { return std::max(v.pilots[id].leader, 0); }, [&](int32_t id) { return v.pilots[id].fate == 0; });
  WalkList(
      check, "plane free list", v.planeFreeHead, v.planeFreeHead, marks.planeFreeLinks,
      [&](int32_t id) { return v.planes[id].nextFree; }, [&](int32_t id) { return v.planes[id].state == 0; });
  WalkList(
      check, "flight free list", v.flightFreeHead, v.flightFreeHead, marks.flightFreeLinks,
      [&](int32_t id) { return v.flights[id].nextFree; }, [&](int32_t id) { return v.flights[id].inUse == 0; });
}

void CheckRecord(RangeChecker& check, int32_t id, const Location& loc) {
  check.Field("location", id, "firstShip", loc.firstShip, 0, MAX_SHIPS - 1);
  check.Field("location", id, "flagship", loc.flagship, 0, MAX_SHIPS - 1);
  check.Field("location", id, "leader", loc.leader, 0, MAX_LEADERS - 1);
  check.Field("location", id, "hq", loc.hq, 0, MAX_LOCATIONS - 1);
  check.Field("location", id, "hqPlan", loc.hqPlan, 0, HQ_PLAN_COUNT - 1);
  check.Field("location", id, "nationality", loc.nationality, 0, NATIONALITY_COUNT - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Ship& ship) {
  check.Field("ship", id, "classId", ship.classId, 0, MAX_SHIP_CLASSES - 1);
  check.Field("ship", id, "baseId", ship.baseId, 0, MAX_LOCATIONS - 1);
  check.Field("ship", id, "taskForceId", ship.taskForceId, 0, MAX_LOCATIONS - 1);
  check.Field("ship", id, "captain", ship.captain, 0, MAX_LEADERS - 1);
  check.Field("ship", id, "prevShip", ship.prevShip, 0, MAX_SHIPS - 1);
  check.Field("ship", id, "nextShip", ship.nextShip, 0, MAX_SHIPS - 1);
  check.Field("ship", id, "nationality", ship.nationality, 0, NATIONALITY_COUNT - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const AirGroup& group) {
  check.Field("air group", id, "aircraftType", group.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  check.Field("air group", id, "leader", group.leader, 0, MAX_LEADERS - 1);
  check.Field("air group", id, "hq", group.hq, 0, MAX_LOCATIONS - 1);
  check.Field("air group", id, "locationId", group.locationId, 0, LAST_AIR_GROUP_PLACE);
  check.Field("air group", id, "homeLocation", group.homeLocation, 0, LAST_AIR_GROUP_PLACE);
  check.Field("air group", id, "parentGroup", group.parentGroup, 0, MAX_AIR_GROUPS - 1);
  check.Field("air group", id, "splitParent", group.splitParent, 0, MAX_AIR_GROUPS - 1);
  for (int16_t split : group.splitGroups) check.Field("air group", id, "splitGroups", split, 0, MAX_AIR_GROUPS - 1);
  check.Field("air group", id, "nationality", group.nationality, 0, NATIONALITY_COUNT - 1);
  check.Field("air group", id, "firstPlane", group.firstPlane, 0, MAX_PLANES - 1);
  check.Field("air group", id, "firstPilot", group.firstPilot, 0, MAX_PILOTS - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Pilot& pilot) {
  check.Field("pilot", id, "airGroup", pilot.airGroup, 0, MAX_AIR_GROUPS - 1);
  check.Field("pilot", id, "plane", pilot.plane, -1, MAX_PLANES - 1);
  check.Field("pilot", id, "nextPilot", pilot.nextPilot, 0, MAX_PILOTS - 1);
  check.Field("pilot", id, "nationality", pilot.nationality, 0, NATIONALITY_COUNT - 1);
  check.Field("pilot", id, "serviceNationality", pilot.serviceNationality, 0, NATIONALITY_COUNT - 1);
  // A free record keeps the free-list link where a pilot keeps his leader; the last
  // record of the list links to -1.
  if (pilot.fate == 0) {
    check.Field("pilot", id, "free link", pilot.leader, -1, MAX_PILOTS - 1);
  } else {
    check.Field("pilot", id, "leader", pilot.leader, 0, MAX_LEADERS - 1);
  }
}

void CheckRecord(RangeChecker& check, int32_t id, const Plane& plane) {
  check.Field("plane", id, "aircraftType", plane.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  // A plane the game has just built has no pilot yet: -1.
  check.Field("plane", id, "pilot", plane.pilot, -1, MAX_PILOTS - 1);
  check.Field("plane", id, "flight", plane.flight, 0, MAX_FLIGHTS - 1);
  check.Field("plane", id, "airGroup", plane.airGroup, 0, MAX_AIR_GROUPS - 1);
  check.Field("plane", id, "nextFree", plane.nextFree, 0, MAX_PLANES - 1);
  check.Field("plane", id, "nextPlane", plane.nextPlane, 0, MAX_PLANES - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Flight& flight) {
  check.Field("flight", id, "airGroup", flight.airGroup, 0, MAX_AIR_GROUPS - 1);
  check.Field("flight", id, "target", flight.target, 0, MAX_LOCATIONS - 1);
  check.Field("flight", id, "aircraftType", flight.aircraftType, 0, MAX_AIRCRAFT_TYPES - 1);
  check.Field("flight", id, "leadFlight", flight.leadFlight, 0, MAX_FLIGHTS - 1);
  check.Field("flight", id, "firstPlane", flight.firstPlane, 0, MAX_PLANES - 1);
  check.Field("flight", id, "nextFree", flight.nextFree, 0, MAX_FLIGHTS - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const Leader& leader) {
  // A negative location marks a leader kept in reserve.
  check.Field("leader", id, "locationId", leader.locationId, INT16_MIN, MAX_LOCATIONS - 1);
  check.Field("leader", id, "shipId", leader.shipId, 0, MAX_SHIPS - 1);
  check.Field("leader", id, "airGroupId", leader.airGroupId, 0, MAX_AIR_GROUPS - 1);
  check.Field("leader", id, "nationality", leader.nationality, 0, NATIONALITY_COUNT - 1);
}

void CheckRecord(RangeChecker& check, int32_t id, const HqPlan& plan) {
  check.Field("hq plan", id, "location", plan.location, 0, MAX_LOCATIONS - 1);
  check.Field("hq plan", id, "mainBase", plan.mainBase, 0, MAX_LOCATIONS - 1);
}

template <typename T>
void CheckRecords(RangeChecker& check, const T* records, int32_t first, int32_t end) {
  for (int32_t id = first; id < end && !check.Failed(); ++id) CheckRecord(check, id, records[id]);
}

template <typename T>
void CheckUncheckedRecords(RangeChecker& check, const TableView<T>& table) {
  CheckRecords(check, table.staged, table.checkedCount, table.stagedCount);
}

// Calls `use` with the table at `live` as a typed pointer; false for other memory.
template <typename Use>
bool WithCheckedTable(const void* live, Use use) {
  if (live == nullptr) return false;
  if (live == gLocations) return use(gLocations), true;
  if (live == gShips) return use(gShips), true;
  if (live == gAirGroups) return use(gAirGroups), true;
  if (live == gLeaders) return use(gLeaders), true;
  if (live == gPilot) return use(gPilot), true;
  if (live == gPlane) return use(gPlane), true;
  if (live == gFlights) return use(gFlights), true;
  if (live == gHqPlans) return use(gHqPlans), true;
  return false;
}

void WalkShipChains(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  for (int32_t id = 0; id < MAX_LOCATIONS && !check.Failed(); ++id) {
    WalkList(
        check, "ship chain of location", id, v.locations[id].firstShip, marks.shipChains,
        [&](int32_t ship) { return v.ships[ship].nextShip; }, ANY_RECORD);
  }
}

void WalkAirGroupChains(RangeChecker& check, const SaveStateView& v, VisitedMarks& marks) {
  for (int32_t id = 0; id < MAX_AIR_GROUPS && !check.Failed(); ++id) {
    const AirGroup& group = v.airGroups[id];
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
      WalkList(
          check, "plane chain of flight", id, flight.firstPlane, marks.planeFreeLinks,
          [&](int32_t plane) { return v.planes[plane].nextFree; }, ANY_RECORD);
    }
  }
}

}  // namespace

int32_t GetCheckedRecordSize(const void* live) {
  int32_t size = 0;
  WithCheckedTable(live, [&](const auto* table) { size = static_cast<int32_t>(sizeof *table); });
  return size;
}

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
  CheckCounters(check, view);
  CheckUncheckedRecords(check, view.ships);
  CheckUncheckedRecords(check, view.pilots);
  CheckUncheckedRecords(check, view.planes);
  CheckUncheckedRecords(check, view.locations);
  CheckUncheckedRecords(check, view.airGroups);
  CheckUncheckedRecords(check, view.flights);
  CheckUncheckedRecords(check, view.leaders);
  CheckUncheckedRecords(check, view.hqPlans);
  // Each walk checks every link it follows against its table before following it.
  VisitedMarks marks;
  if (!check.Failed()) CheckFreeLists(check, view, marks);
  if (!check.Failed()) WalkShipChains(check, view, marks);
  if (!check.Failed()) WalkAirGroupChains(check, view, marks);
  if (!check.Failed()) WalkFlightChains(check, view, marks);
  return check.TakeFault();
}

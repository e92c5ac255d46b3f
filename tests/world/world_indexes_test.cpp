/*
 * Compares lists that spare the world code a scan of its tables with what that scan would find.
 * Some are objects built by one scan, which go stale until rebuilt; others are kept for the length
 * of a pass and follow the changes reported to them. Several may still hold rows that have left,
 * because readers test each row again, but a list that lacks a row that belongs would give a wrong
 * answer. So the tests move rows by hand, with and without a report, and turn the index checks on
 * where a missed row has to stop the program.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_group_index.h"
#include "world/cargo_index.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/hq_codes.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/live_task_force_rows.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/pilot_plane.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/unit_group_index.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// The indexes that stand in for scans of the tables (hex_occupancy.h, cargo_index.h,
// air_group_index.h, flight_plane_index.h, live_task_force_rows.h, ship_place_index.h, location_places.h, unit_group_index.h): what they list, in which order, what they still list after rows
// have moved, and that a rebuild from a full scan finds what was added since.

namespace {

// Copies the ids into a vector, since a span has no equality operator for EXPECT_EQ to use.
std::vector<int16_t> Ids(std::span<const int16_t> ids) { return {ids.begin(), ids.end()}; }

// Every id of `ids` that passes `keep`, as a reader that tests each row does.
template <typename Keep>
std::vector<int16_t> Kept(std::span<const int16_t> ids, Keep keep) {
  std::vector<int16_t> kept;
  for (int16_t id : ids) {
    if (keep(id)) kept.push_back(id);
  }
  return kept;
}

// Repeats a scan's test on both coordinates, which drops ids still listed for a hex they have
// left.
std::vector<int16_t> StandingAt(std::span<const int16_t> ids, int16_t x, int16_t y) {
  return Kept(ids, [x, y](int16_t id) { return gLocations[id].x == x && gLocations[id].y == y; });
}

// Saves the switch for the index checks and puts it back afterwards. The switch is global, so a
// test that turned the checks on could otherwise stop one that reads stale lists on purpose.
class WorldIndexesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    // Misses are what these tests look at; a check would stop them.
    checksWere_ = IndexChecksEnabled();
    SetIndexChecksEnabled(false);
  }
  void TearDown() override { SetIndexChecksEnabled(checksWere_); }

 private:
  bool checksWere_ = false;
};

TEST_F(WorldIndexesTest, IdSequenceIsTheRangeAScanVisits) {
  EXPECT_EQ(Ids(IdSequence(3, 7)), (std::vector<int16_t>{3, 4, 5, 6}));
  EXPECT_TRUE(IdSequence(5, 5).empty());
  EXPECT_EQ(IdSequence(1, FIRST_TF_ID).size(), static_cast<size_t>(FIRST_TF_ID - 1));
  EXPECT_EQ(IdSequence(1, FIRST_TF_ID).back(), FIRST_TF_ID - 1);
}

TEST_F(WorldIndexesTest, BucketsListTheirIdsAscendingAndAKeyOutsideListsEveryId) {
  const int32_t keys[] = {0, 2, 1, 2, -1, 2, 9};  // ids 10-16; -1 and 9 fall outside 0-2
  IdBuckets buckets;
  // Three keys, 0 to 2, over ids 10 to 16, with id - 10 as the place in keys. Ids 11, 13 and 15
  // have key 2. Ids 14 and 16 have keys outside the range and go into no bucket, so they turn up
  // only when an outside key is asked for and the whole range is given.
  buckets.Build(3, 10, 17, [&keys](int16_t id) { return keys[id - 10]; });
  EXPECT_EQ(Ids(buckets.Bucket(0)), (std::vector<int16_t>{10}));
  EXPECT_EQ(Ids(buckets.Bucket(1)), (std::vector<int16_t>{12}));
  EXPECT_EQ(Ids(buckets.Bucket(2)), (std::vector<int16_t>{11, 13, 15}));
  EXPECT_EQ(Ids(buckets.Bucket(-1)), Ids(IdSequence(10, 17)));
  EXPECT_EQ(Ids(buckets.Bucket(3)), Ids(IdSequence(10, 17)));
  const std::span<const int32_t> filled = buckets.FilledKeys();
  EXPECT_EQ(std::vector<int32_t>(filled.begin(), filled.end()), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(WorldIndexesTest, OccupancyListsTheRowsOfAHexInIdOrder) {
  // Placed out of id order and across several kinds of row, so the order 12, 300, 905 has to come
  // from the index.
  PlaceGroundUnit(905, 20, 30, 1);
  PlaceBase(300, 20, 30, 0);
  PlaceHeadquarters(12, 20, 30, 0, HQ_KIND_CORPS, 2);
  PlaceGroundUnit(901, 21, 30, 0);
  PlaceGroundUnit(7001, 20, 30, 0, LOC_TYPE_TASK_FORCE);  // a task force: not a row it files

  const HexOccupancy occupancy;
  EXPECT_EQ(Ids(occupancy.At(20, 30)), (std::vector<int16_t>{12, 300, 905}));
  EXPECT_EQ(Ids(occupancy.At(21, 30)), (std::vector<int16_t>{901}));
  EXPECT_TRUE(occupancy.At(22, 30).empty());
  EXPECT_EQ(Ids(occupancy.AtCell(HexGridIndex(20, 30))), Ids(occupancy.At(20, 30)));
  const std::span<const int32_t> cells = occupancy.OccupiedCells();
  EXPECT_EQ(std::vector<int32_t>(cells.begin(), cells.end()),
            (std::vector<int32_t>{HexGridIndex(20, 30), HexGridIndex(21, 30)}));
  EXPECT_TRUE(occupancy.HoldsEveryRow());
}

TEST_F(WorldIndexesTest, OccupancyGivesEveryRowForAPlaceOffTheMap) {
  PlaceGroundUnit(900, 0, 0, 0);
  PlaceGroundUnit(901, 5, 0, 0);
  PlaceGroundUnit(902, 160, 4, 0);
  const HexOccupancy occupancy;
  // A coordinate of 0, a negative one and x = 160 all count as off the map. Rows there are filed
  // under no cell, so the index gives every row below the task forces, and the reader's own test
  // then picks out 901 for (5, 0).
  for (auto [x, y] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{160, 4}, std::pair{-1, 3}}) {
    EXPECT_EQ(Ids(occupancy.At(x, y)), Ids(IdSequence(1, FIRST_TF_ID))) << x << ", " << y;
  }
  EXPECT_TRUE(occupancy.OccupiedCells().empty());
  EXPECT_EQ(StandingAt(occupancy.At(5, 0), 5, 0), (std::vector<int16_t>{901}));
}

TEST_F(WorldIndexesTest, SameHexAsFollowsIsSameHex) {
  PlaceBase(300, 20, 30, 0);
  PlaceGroundUnit(905, 20, 30, 1);
  PlaceGroundUnit(906, 0, 0, 1);
  PlaceGroundUnit(907, 0, 0, 1);
  PlaceGroundUnit(7001, 20, 30, 0, LOC_TYPE_TASK_FORCE);
  PlaceGroundUnit(7002, 0, 0, 0, LOC_TYPE_TASK_FORCE);
  const HexOccupancy occupancy;
  // The index may list more rows than share the hex, so its answer is compared after the same
  // IsSameHex test that the scan uses. The cases take in rows on and off the map, task forces
  // among them.
  for (int16_t location : {300, 905, 906, 7001, 7002}) {
    std::vector<int16_t> scanned;
    for (int16_t id : IdSequence(1, FIRST_TF_ID)) {
      if (IsSameHex(location, id)) scanned.push_back(id);
    }
    EXPECT_EQ(Kept(occupancy.SameHexAs(location), [location](int16_t id) { return IsSameHex(location, id); }),
              scanned)
        << location;
  }
  // 906 and 907 both stand at (0, 0), yet a place off the map is no shared hex, so 906 matches
  // only itself. Task force 7002 is not among the filed rows, so its list is empty.
  EXPECT_EQ(Ids(occupancy.SameHexAs(906)), (std::vector<int16_t>{906}));
  EXPECT_TRUE(occupancy.SameHexAs(7002).empty());
  EXPECT_TRUE(occupancy.SameHexAs(-1).empty());
}

TEST_F(WorldIndexesTest, ARowThatLeavesIsStillListedAndARowThatEntersNeedsARebuild) {
  PlaceGroundUnit(900, 40, 40, 0);
  PlaceGroundUnit(901, 40, 40, 1);
  HexOccupancy occupancy;

  // Leaving: still listed; a reader testing x and y as the scan did passes it over.
  gLocations[900].x = 0;
  gLocations[900].y = 0;
  EXPECT_EQ(Ids(occupancy.At(40, 40)), (std::vector<int16_t>{900, 901}));
  EXPECT_EQ(StandingAt(occupancy.At(40, 40), 40, 40), (std::vector<int16_t>{901}));
  // A row too many costs the reader one more test but loses no answer, so the index still counts
  // as complete.
  EXPECT_TRUE(occupancy.HoldsEveryRow());

  // Entering: not listed until the pass rebuilds.
  gLocations[901].x = 41;
  EXPECT_TRUE(occupancy.At(41, 40).empty());
  EXPECT_FALSE(occupancy.HoldsEveryRow());
  occupancy.Rebuild();
  EXPECT_EQ(Ids(occupancy.At(41, 40)), (std::vector<int16_t>{901}));
  EXPECT_TRUE(occupancy.At(40, 40).empty());
  EXPECT_TRUE(occupancy.HoldsEveryRow());
}

TEST_F(WorldIndexesTest, CargoIndexListsTheUnitsAboardEachShip) {
  DefineShipClass(20, SHIP_AP, 12, 15, 6000, 1000, 500);
  PlaceBase(300, 10, 10, 0);
  AddShip(5, 20, 300);
  AddShip(6, 20, 300);
  PlaceGroundUnit(950, 0, 0, 0).carryingShip = 5;
  PlaceGroundUnit(3600, 0, 0, 0).carryingShip = 5;
  PlaceGroundUnit(951, 0, 0, 0).carryingShip = 6;
  PlaceGroundUnit(952, 10, 10, 0);

  CargoIndex cargo;
  EXPECT_EQ(Ids(cargo.UnitsAboard(5)), (std::vector<int16_t>{950, 3600}));
  EXPECT_EQ(Ids(cargo.UnitsAboard(6)), (std::vector<int16_t>{951}));
  EXPECT_TRUE(cargo.UnitsAboard(7).empty());
  // -1 and MAX_SHIPS are no ship, so the answer falls back to every row. Ship 7 is a possible id
  // with nobody aboard, and its empty list is a real answer.
  EXPECT_EQ(Ids(cargo.UnitsAboard(-1)), Ids(IdSequence(1, FIRST_TF_ID)));
  EXPECT_EQ(Ids(cargo.UnitsAboard(MAX_SHIPS)), Ids(IdSequence(1, FIRST_TF_ID)));
  EXPECT_TRUE(cargo.HoldsEveryRow());

  // Put ashore: still listed; taken aboard: listed after a rebuild.
  gLocations[950].carryingShip = 0;
  gLocations[952].carryingShip = 6;
  EXPECT_EQ(Ids(cargo.UnitsAboard(5)), (std::vector<int16_t>{950, 3600}));
  // False because of 952 alone; 950, gone ashore, is only a surplus entry.
  EXPECT_FALSE(cargo.HoldsEveryRow());
  cargo.Rebuild();
  EXPECT_EQ(Ids(cargo.UnitsAboard(5)), (std::vector<int16_t>{3600}));
  EXPECT_EQ(Ids(cargo.UnitsAboard(6)), (std::vector<int16_t>{951, 952}));
  EXPECT_TRUE(cargo.HoldsEveryRow());
}

TEST_F(WorldIndexesTest, AirGroupIndexListsGroupsByPlaceAndByHome) {
  PlaceAircraftType(1);
  PlaceBase(300, 10, 10, 1);
  PlaceAirGroup(40, {.location = 300});
  // A place of SHIP_ID_BASE + 7 means aboard ship 7. Groups given no home are listed at home where
  // they stand, so 30 is the one group whose two lists differ: it stands at base 300 and is homed
  // on the ship.
  PlaceAirGroup(12, {.location = SHIP_ID_BASE + 7});
  PlaceAirGroup(30, {.location = 300, .homeLocation = SHIP_ID_BASE + 7});
  PlaceAirGroup(2500, {.location = SHIP_ID_BASE + 7});

  AirGroupIndex airGroups;
  EXPECT_EQ(Ids(airGroups.At(300)), (std::vector<int16_t>{30, 40}));
  EXPECT_EQ(Ids(airGroups.At(SHIP_ID_BASE + 7)), (std::vector<int16_t>{12, 2500}));
  EXPECT_EQ(Ids(airGroups.HomedAt(SHIP_ID_BASE + 7)), (std::vector<int16_t>{12, 30, 2500}));
  EXPECT_EQ(Ids(airGroups.HomedAt(300)), (std::vector<int16_t>{40}));
  EXPECT_EQ(Ids(airGroups.At(-5)), Ids(IdSequence(1, MAX_AIR_GROUPS)));
  EXPECT_TRUE(airGroups.HoldsEveryGroup());

  // The home stays as it was; a change of place alone is enough to make the index incomplete.
  gAirGroups[40].locationId = SHIP_ID_BASE + 7;
  EXPECT_FALSE(airGroups.HoldsEveryGroup());
  airGroups.Rebuild();
  EXPECT_EQ(Ids(airGroups.At(SHIP_ID_BASE + 7)), (std::vector<int16_t>{12, 40, 2500}));
  EXPECT_TRUE(airGroups.HoldsEveryGroup());
}

TEST_F(WorldIndexesTest, OpenCargoLookupAnswersAsTheScanWhileCargoGoesAshore) {
  DefineShipClass(20, SHIP_AP, 12, 15, 6000, 1000, 500);
  PlaceAircraftType(1);
  PlaceBase(300, 10, 10, 0);
  AddShip(5, 20, 300);
  AddShip(6, 20, 300);
  AddShip(7, 20, 300);
  PlaceGroundUnit(950, 0, 0, 0).carryingShip = 5;
  gLocations[950].strength() = 40;
  PlaceGroundUnit(3600, 0, 0, 0).carryingShip = 5;
  gLocations[3600].strength() = 30;
  PlaceAirGroup(12, {.location = SHIP_ID_BASE + 6});

  {
    const ShipCargoLookupScope lookup;
    EXPECT_EQ(FindShipCargo(5), 950);
    // An air group comes back as SHIP_ID_BASE plus its own id, which keeps it apart from the unit
    // ids; nothing aboard gives 0.
    EXPECT_EQ(FindShipCargo(6), SHIP_ID_BASE + 12);
    EXPECT_EQ(FindShipCargo(7), 0);
    // Only a ground unit aboard counts for the quick answer.
    EXPECT_TRUE(MayHaveUnitAboard(5));
    EXPECT_FALSE(MayHaveUnitAboard(6));
    EXPECT_FALSE(MayHaveUnitAboard(7));
    // Ashore and flown off since the scope opened: the scope answers as a scan would.
    gLocations[950].carryingShip = 0;
    gAirGroups[12].locationId = 300;
    // 950 was aboard when the scope opened but no longer names ship 5, so the answer passes on to
    // 3600.
    EXPECT_EQ(FindShipCargo(5), 3600);
    EXPECT_EQ(FindShipCargo(6), 0);

    // Taken aboard: only a scope opened afterwards sees it, and closing it hands the
    // look-up back to the outer one.
    gLocations[950].carryingShip = 7;
    {
      const ShipCargoLookupScope inner;
      EXPECT_EQ(FindShipCargo(7), 950);
    }
    EXPECT_EQ(FindShipCargo(7), 0);
  }
  // With every scope closed the tables are scanned again.
  EXPECT_EQ(FindShipCargo(7), 950);
  // With no scope open the quick answer cannot rule a unit out and says yes, though ship 6 carries
  // none.
  EXPECT_TRUE(MayHaveUnitAboard(6));
}

TEST_F(WorldIndexesTest, ReusedCargoLookupsListTheUnitsAboardAgainAfterAReportedBoarding) {
  DefineShipClass(20, SHIP_AP, 12, 15, 6000, 1000, 500);
  PlaceBase(300, 10, 10, 0);
  for (int16_t ship : {5, 6, 7}) AddShip(ship, 20, 300);
  PlaceGroundUnit(950, 0, 0, 0).carryingShip = 5;
  gLocations[950].strength() = 40;
  PlaceGroundUnit(3600, 0, 0, 0);
  gLocations[3600].strength() = 30;
  // Lets the scopes opened while it lives share one list of units aboard. That makes
  // NoteUnitBoarded necessary: without the note the next scope would work from the old list and
  // miss the boarding.
  const ShipCargoLookupReuse reuse;
  {
    const ShipCargoLookupScope lookup;
    EXPECT_EQ(FindShipCargo(5), 950);
    EXPECT_FALSE(MayHaveUnitAboard(6));
  }
  // Ashore since the list was taken: the next scope still lists it and answers as a
  // scan would.
  gLocations[950].carryingShip = 0;
  gShips[5].cargoUnit = 0;
  {
    const ShipCargoLookupScope lookup;
    EXPECT_EQ(FindShipCargo(5), 0);
  }
  // A reported boarding is listed by the next scope, also one opened within another.
  gLocations[3600].carryingShip = 6;
  NoteUnitBoarded(3600);
  {
    const ShipCargoLookupScope lookup;
    EXPECT_TRUE(MayHaveUnitAboard(6));
    EXPECT_EQ(FindShipCargo(6), 3600);
    gLocations[3600].carryingShip = 7;
    NoteUnitBoarded(3600);
    const ShipCargoLookupScope inner;
    EXPECT_EQ(FindShipCargo(7), 3600);
    // 950 stood under ship 5 in the first list. The notes made the list be taken afresh, so that
    // entry is gone.
    EXPECT_FALSE(MayHaveUnitAboard(5));
  }
  // Boarded behind the lookups' back after the list was last taken: the checks stop
  // the program.
  { const ShipCargoLookupScope lookup; }
  gLocations[950].carryingShip = 5;
  SetIndexChecksEnabled(true);
  // A death test runs its body in a child process and looks for the name in what the child prints
  // to stderr. The abort does not reach this process, which goes on and turns the checks off
  // itself.
  EXPECT_DEATH(
      {
        const ShipCargoLookupScope lookup;
        FindShipCargo(5);
      },
      "ShipCargoLookupScope");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, WithinAPassTheUnitsAboardEachShipFollowReportedBoardings) {
  DefineShipClass(20, SHIP_AP, 12, 15, 6000, 1000, 500);
  PlaceBase(300, 10, 10, 0);
  for (int16_t ship : {5, 6, 7}) AddShip(ship, 20, 300);
  PlaceGroundUnit(3600, 0, 0, 0).carryingShip = 5;
  gLocations[3600].strength() = 30;
  PlaceGroundUnit(950, 0, 0, 0).carryingShip = 5;
  gLocations[950].strength() = 40;
  std::vector<int16_t> units;
  // Hands back a copy of the shared vector, so a list can be compared in one expression. It drops
  // the bool result, which is why the call outside a pass goes to the function directly.
  auto aboard = [&units](int16_t ship) {
    ListUnitsAboardShip(ship, units);
    return units;
  };
  EXPECT_FALSE(ListUnitsAboardShip(5, units)) << "outside a pass only a scan answers";
  const ShipPlacePass pass;
  // On from here, so a list that lacked a unit would stop the test at the read.
  SetIndexChecksEnabled(true);
  EXPECT_EQ(aboard(5), (std::vector<int16_t>{950, 3600}));
  EXPECT_TRUE(aboard(6).empty());
  {
    const ShipCargoLookupScope lookup;
    EXPECT_EQ(FindShipCargo(5), 950);
    EXPECT_TRUE(MayHaveUnitAboard(5));
    EXPECT_FALSE(MayHaveUnitAboard(6));
    gLocations[950].carryingShip = 0;
    EXPECT_EQ(FindShipCargo(5), 3600);
  }
  gLocations[950].carryingShip = 7;
  NoteUnitBoarded(950);
  NoteUnitBoarded(950);  // reported twice: listed once
  EXPECT_EQ(aboard(7), (std::vector<int16_t>{950}));
  // The ship that 950 left no longer lists it: this list holds just the units aboard now, unlike
  // CargoIndex, which leaves such ids for the reader to drop.
  EXPECT_EQ(aboard(5), (std::vector<int16_t>{3600}));
  gLocations[3600].carryingShip = 6;  // set behind the index's back
  EXPECT_DEATH(aboard(6), "ShipPlaceIndex");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, FlightPlaneIndexListsEachFlightsPlanesAscendingAcrossTheWholeTable) {
  // Set above the highest plane used, 19999, so that the table in play includes it.
  gPlaneCount = 20001;
  for (const auto& [plane, flight] : {std::pair{19999, 7}, {5, 7}, {8, 3}, {12000, 7}, {30, 0}}) {
    gPlane[plane].flight = static_cast<int16_t>(flight);
  }
  const FlightPlaneIndex planes;
  EXPECT_EQ(Ids(planes.Of(7)), (std::vector<int16_t>{5, 12000, 19999}));
  EXPECT_EQ(Ids(planes.Of(3)), (std::vector<int16_t>{8}));
  EXPECT_TRUE(planes.Of(0).empty()) << "planes in no flight are filed nowhere";
  // A flight id past the end gives an empty list, where HexOccupancy and CargoIndex give every row
  // for a key they do not know.
  EXPECT_TRUE(planes.Of(MAX_FLIGHTS).empty());

  // A plane that leaves its flight is still listed; one that joins is only at the build.
  gPlane[12000].flight = 0;
  gPlane[40].flight = 7;
  // Read with the checks off, the list is as it was built: 12000 stays and 40 is missing. With
  // them on, Of stops over plane 40.
  EXPECT_EQ(Ids(planes.ListedAtBuild(7)), (std::vector<int16_t>{5, 12000, 19999}));
  SetIndexChecksEnabled(true);
  EXPECT_DEATH(planes.Of(7), "FlightPlaneIndex");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, LiveTaskForceRowsSkipOnlyRowsLeftEmpty) {
  gLocations[7005].type = LOC_TYPE_TASK_FORCE;
  gLocations[7100].x = 4;  // a stale place: IsLocationValid still has a row to clear
  // This row has no type and no place, but a map icon left behind is enough to keep it among the
  // live rows.
  gMapIcons[7200].slotX = 9;
  EXPECT_TRUE(IsEmptyTaskForceRow(7001));
  EXPECT_FALSE(IsEmptyTaskForceRow(7100));
  EXPECT_FALSE(IsEmptyTaskForceRow(FIRST_TF_ID - 1)) << "only task-force rows count";

  const LiveTaskForceRows rows;
  EXPECT_EQ(Ids(rows.Rows()), (std::vector<int16_t>{7005, 7100, 7200}));
  gLocations[7300].type = LOC_TYPE_TASK_FORCE;
  SetIndexChecksEnabled(true);
  EXPECT_DEATH(rows.Rows(), "LiveTaskForceRows");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, ChecksStopAReadThatMissesARowAScanFinds) {
  PlaceGroundUnit(900, 40, 40, 0);
  const HexOccupancy occupancy;
  // The row enters (41, 40) with no rebuild, so a read of that hex would miss it. A read of (40,
  // 40) would merely list it in excess.
  gLocations[900].x = 41;
  SetIndexChecksEnabled(true);
  EXPECT_DEATH(occupancy.At(41, 40), "HexOccupancy");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, KeptPlacesFollowNotedMovesWithinAPassAndStopAnUnnotedOne) {
  PlaceGroundUnit(905, 40, 40, 1);
  PlaceBase(300, 40, 40, 0);
  PlaceGroundUnit(901, 41, 40, 0);
  PlaceGroundUnit(7001, 40, 40, 0, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(Ids(LocationsMaybeAt(40, 40)), Ids(IdSequence(1, MAX_LOCATIONS))) << "no pass: every row";
  EXPECT_EQ(Ids(LandLocationsMaybeAt(40, 40)), Ids(IdSequence(1, FIRST_TF_ID)));
  {
    const LocationPlacesPass pass;
    EXPECT_EQ(Ids(LocationsMaybeAt(40, 40)), (std::vector<int16_t>{300, 905, 7001}));
    EXPECT_EQ(Ids(LandLocationsMaybeAt(40, 40)), (std::vector<int16_t>{300, 905}));
    EXPECT_EQ(Ids(LocationsMaybeAt(0, 3)), Ids(IdSequence(1, MAX_LOCATIONS))) << "off the map: every row";

    // A noted move into a hex is listed there in id order; the hex left still lists it.
    gLocations[901].x = 40;
    NoteLocationMoved(901);
    EXPECT_EQ(Ids(LocationsMaybeAt(40, 40)), (std::vector<int16_t>{300, 901, 905, 7001}));
    gLocations[905].x = 41;
    NoteLocationMoved(905);
    EXPECT_EQ(Ids(LocationsMaybeAt(41, 40)), (std::vector<int16_t>{901, 905}));
    EXPECT_EQ(StandingAt(LocationsMaybeAt(40, 40), 40, 40), (std::vector<int16_t>{300, 901, 7001}));

    // More moves than are merged in make the next read file every row again.
    for (int16_t id = 1000; id < 1400; ++id) {
      PlaceGroundUnit(id, 50, 50, 0);
      NoteLocationMoved(id);
    }
    EXPECT_EQ(LocationsMaybeAt(50, 50).size(), 400u);
    // No StandingAt is needed here: 905, which the hex could still list after its move, went when
    // every row was filed anew.
    EXPECT_EQ(Ids(LocationsMaybeAt(40, 40)), (std::vector<int16_t>{300, 901, 7001}));

    gLocations[300].x = 42;  // moved with no note
    SetIndexChecksEnabled(true);
    EXPECT_DEATH(LocationsMaybeAt(42, 40), "LocationPlaces");
    SetIndexChecksEnabled(false);
  }
  EXPECT_EQ(Ids(LocationsMaybeAt(42, 40)), Ids(IdSequence(1, MAX_LOCATIONS))) << "the pass is closed";
}

TEST_F(WorldIndexesTest, ShipPlacesFollowShipsMovedWithinAPassAndAnUnreportedMoveIsStopped) {
  PlaceBase(100, 40, 40, 1);
  PlaceBase(101, 44, 40, 1);
  DefineShipClass(1, SHIP_DD, 15, 30);
  for (int16_t ship : {5, 3, 9, 7}) AddShip(ship, 1, 100);
  AddShip(4, 1, 101);
  std::vector<int16_t> ships;
  // The end id is left out, as in IdSequence, so 4 to 9 below gives ships 4 and 7 but not 9.
  auto at = [&ships](int16_t place, int16_t first = 1, int16_t end = MAX_SHIPS) {
    ListShipsAtPlace(place, first, end, ships);
    return ships;
  };
  EXPECT_EQ(at(100), (std::vector<int16_t>{3, 5, 7, 9})) << "outside a pass: the scan";
  {
    const ShipPlacePass pass;
    EXPECT_EQ(at(100), (std::vector<int16_t>{3, 5, 7, 9}));
    const int16_t force = FormTaskForce(100, {5, 9});
    // The call moves a ship to a base even when it is in no task force, as with ship 4, which lies
    // at base 101. Ship 9 leaves the force for 101 and then goes to 100, so the index has to drop
    // each former place as well as add the new one.
    RemoveShipFromTaskForce(4, 100);
    RemoveShipFromTaskForce(9, 101);
    RemoveShipFromTaskForce(9, 100);  // back again: listed once
    EXPECT_EQ(at(100), (std::vector<int16_t>{3, 4, 7, 9}));
    EXPECT_EQ(at(force), (std::vector<int16_t>{5}));
    EXPECT_TRUE(at(101).empty());
    EXPECT_EQ(at(100, 4, 9), (std::vector<int16_t>{4, 7})) << "only the ids asked for";
    gShips[3].baseId = 101;  // set behind the index's back
    SetIndexChecksEnabled(true);
    EXPECT_DEATH(at(101), "ShipPlaceIndex");
    SetIndexChecksEnabled(false);
  }
  EXPECT_EQ(at(101), (std::vector<int16_t>{3})) << "the pass over, the scan again";
}

TEST_F(WorldIndexesTest, WithinAPassTheTaskForceRowsFollowThoseMadeAndEmptiedAndAnUnreportedOneIsStopped) {
  PlaceBase(100, 40, 40, 1);
  gLocations[8400].type = LOC_TYPE_TASK_FORCE;
  gLocations[7005].type = LOC_TYPE_TASK_FORCE;
  std::vector<int16_t> rows;
  auto listed = [&rows] {
    ListTaskForceRows(rows);
    return rows;
  };
  EXPECT_EQ(listed(), (std::vector<int16_t>{7005, 8400})) << "outside a pass: the scan";
  const ShipPlacePass pass;
  SetIndexChecksEnabled(true);
  EXPECT_EQ(listed(), (std::vector<int16_t>{7005, 8400}));
  // A force formed with no ships still takes a row, and forming it reports that row to the index.
  const int16_t made = FormTaskForce(100, {});
  gLocations[8400].type = 0;  // emptied rows need no report
  EXPECT_EQ(listed(), (std::vector<int16_t>{7005, made}));
  // The index held 8400 when the pass began, but has dropped it since the row fell empty, so
  // bringing it back takes a report just as a new row does.
  gLocations[8400].type = LOC_TYPE_TASK_FORCE;  // made behind the index's back
  EXPECT_DEATH(listed(), "ShipPlaceIndex");
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, ThePortsOfASideListTheShipsLyingThereInIdOrderWithinAPass) {
  PlaceBase(300, 40, 40, 1);
  PlaceBase(301, 44, 40, 1);
  PlaceBase(302, 48, 40, 0);
  DefineShipClass(1, SHIP_DD, 15, 30);
  // The ids of the two ports interleave, 3 and 8 against 2 and 6, so the result has to be in order
  // across ports and cannot be one port's ships after the other's.
  for (int16_t ship : {8, 3}) AddShip(ship, 1, 300);
  for (int16_t ship : {6, 2}) AddShip(ship, 1, 301);
  AddShip(5, 1, 302);
  std::vector<int16_t> ships;
  EXPECT_FALSE(ListShipsInPortsOfSide(1, 1, ships)) << "outside a pass only a scan answers";
  const ShipPlacePass pass;
  SetIndexChecksEnabled(true);
  ASSERT_TRUE(ListShipsInPortsOfSide(1, 1, ships));
  EXPECT_EQ(ships, (std::vector<int16_t>{2, 3, 6, 8}));
  // Ship 3 leaves port for a task force, 5 comes in from side 0's port and 6 goes there. Of 2, 3,
  // 6 and 8 that leaves 2 and 8, with 5 between them.
  FormTaskForce(300, {3});
  RemoveShipFromTaskForce(5, 301);  // into an Allied port
  RemoveShipFromTaskForce(6, 302);  // out of one
  ListShipsInPortsOfSide(1, 1, ships);
  EXPECT_EQ(ships, (std::vector<int16_t>{2, 5, 8}));
  ListShipsInPortsOfSide(1, 3, ships);
  EXPECT_EQ(ships, (std::vector<int16_t>{5, 8})) << "from the id asked for";
  ListShipsInPortsOfSide(0, 1, ships);
  EXPECT_EQ(ships, (std::vector<int16_t>{6}));
  SetIndexChecksEnabled(false);
}

TEST_F(WorldIndexesTest, KeptUnitGroupsFollowNotedLinksWithinAPassAndStopAnUnnotedOne) {
  PlaceGroundUnit(900, 40, 40, 0);
  PlaceGroundUnit(4001, 40, 40, 0).fragmentOf = 900;
  PlaceGroundUnit(3500, 41, 40, 0).parentUnit = 900;
  // Tied to 900 by both fields, so filing each link on its own would list it twice.
  Location& both = PlaceGroundUnit(3501, 41, 40, 0);
  both.fragmentOf = 900;
  both.parentUnit = 900;
  PlaceGroundUnit(4002, 40, 40, 0).fragmentOf = 901;
  EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(900)), Ids(IdSequence(1, FIRST_TF_ID))) << "no pass: every row";
  {
    const UnitGroupPass pass;
    SetIndexChecksEnabled(true);
    EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(900)), (std::vector<int16_t>{3500, 3501, 4001})) << "listed once";
    EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(901)), (std::vector<int16_t>{4002}));
    EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(0)), Ids(IdSequence(1, FIRST_TF_ID))) << "no unit: every row";

    // A noted link is merged in id order; a cleared one is still listed.
    gLocations[4002].fragmentOf = 900;
    NoteUnitGroupJoined(4002);
    // Clearing a link needs no note even with the checks on, since an entry too many is not a
    // miss.
    gLocations[3500].parentUnit = 0;
    EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(900)), (std::vector<int16_t>{3500, 3501, 4001, 4002}));

    // More notes than are merged in make the next read file every row again.
    for (int16_t id = 5000; id < 5300; ++id) {
      PlaceGroundUnit(id, 50, 50, 0).parentUnit = 902;
      NoteUnitGroupJoined(id);
    }
    EXPECT_EQ(UnitGroupPiecesMaybeOf(902).size(), 300u);
    // 3500, unlinked above, drops out now that every row has been filed again.
    EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(900)), (std::vector<int16_t>{3501, 4001, 4002}));

    gLocations[4001].fragmentOf = 903;  // linked with no note
    EXPECT_DEATH(UnitGroupPiecesMaybeOf(903), "UnitGroupIndex");
    SetIndexChecksEnabled(false);
  }
  EXPECT_EQ(Ids(UnitGroupPiecesMaybeOf(903)), Ids(IdSequence(1, FIRST_TF_ID))) << "the pass is closed";
}

}  // namespace

/*
 * Checks a full-size new game made by StartFullSizeGame: the number of its forces, the names it
 * writes, the places of its theatre headquarters, and the links between its records. The fixture
 * builds the game a single time, keeps a copy of the saved state, and puts that copy back before
 * each test, so the tests don't depend on their order. They read the global tables directly. The
 * last test builds a second game from the same seed, compares it with the kept copy, and plays one
 * day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <cstring>
#include <vector>

#include "ai/operations/objective_lists.h"
#include "tests/support/full_size_game.h"
#include "tests/support/game_state_copy.h"
#include "tests/support/notice_recorder.h"
#include "tools/full_size_scenario.h"
#include "turn/game_day.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/save_registry.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr uint32_t SEED = 4357;

// Land hexes carry a cover terrain; open sea has none.
bool IsLand(int x, int y) { return gHexMap[x * MAP_SIZE + y].terrain > 0; }

// A land hex with at least one hexside marked as coast. A sea hex gives false whatever its
// hexsides hold.
bool IsCoast(int x, int y) {
  const HexCell& cell = gHexMap[x * MAP_SIZE + y];
  return IsLand(x, y) && std::count(std::begin(cell.hexside), std::end(cell.hexside), HEXSIDE_COAST) > 0;
}

bool IsCarrierType(int16_t type) { return type == SHIP_CV || type == SHIP_CVL || type == SHIP_CVE; }

// The new game is built once; each test starts from a copy of its saved blocks.
class FullSizeScenario : public ::testing::Test {
 protected:
  // Runs before the first test object exists, so it needs a recorder of its own: the notices_
  // member is not there yet. When the build fails, started_ stays false and no copy is taken.
  static void SetUpTestSuite() {
    NoticeRecorder notices;
    started_ = StartFullSizeGame(SEED);
    if (!started_) return;
    newGame_.Take();
  }
  // The assertion comes first because a failed build leaves newGame_ untaken; SetUp then stops
  // here and the test body is not run.
  void SetUp() override {
    ASSERT_TRUE(started_);
    newGame_.Restore();
  }
  NoticeRecorder notices_;
  static inline bool started_ = false;
  // Static because SetUpTestSuite fills it without a test object, and because all tests share the
  // one copy. The last test also compares its second build with it.
  static inline SavedStateCopy newGame_;
};

// The counts are checked against lower bounds, so the scenario may grow without a change here. The
// loops start at 1 because 0 in a reference field means no record.
TEST_F(FullSizeScenario, ANewGameHoldsForcesOfARealisticSize) {
  int bases = 0, hqs = 0, units = 0, taskForces = 0, ships = 0, shipsInForces = 0, groups = 0, carrierGroups = 0;
  for (int id = 1; id < MAX_LOCATIONS; ++id) {
    if (!IsLocationValid(static_cast<int16_t>(id))) continue;
    // Ground units have no test of their own: a valid location that is not a headquarters, a base
    // or a task force is counted as a unit.
    if (IsHeadquartersId(id)) ++hqs;
    else if (IsBaseId(id)) ++bases;
    else if (IsTaskForceId(id)) ++taskForces;
    else ++units;
  }
  for (int id = 1; id < MAX_SHIPS; ++id) {
    if (gShips[id].classId == 0) continue;
    ++ships;
    if (gShips[id].taskForceId != 0) ++shipsInForces;
  }
  for (int id = 1; id < MAX_AIR_GROUPS; ++id) {
    if (gAirGroups[id].aircraftType == 0) continue;
    ++groups;
    // One field holds two kinds of place. A value from SHIP_ID_BASE up is a ship, numbered from
    // there; a lower value is a location record.
    if (gAirGroups[id].locationId >= SHIP_ID_BASE) ++carrierGroups;
  }
  EXPECT_GE(bases, 650);
  EXPECT_GE(hqs, 140);
  EXPECT_GE(units, 1500);
  EXPECT_GE(taskForces, 150);
  EXPECT_GE(ships, 3500);
  EXPECT_GE(shipsInForces, 1000);
  EXPECT_GE(groups, 2900);
  EXPECT_GE(carrierGroups, 100);
  EXPECT_TRUE(gCampaignState.year == 41 && gCampaignState.month == 12 && gCampaignState.day == 7);
}

// The hq field is the plan's index in gHqPlans, while the other three are indexes in gLocations.
// The row {1, 5, 342, 646} says that plan 1 has its headquarters in record 5, its main base in
// record 342 and its target in record 646.
struct TheatreRow {
  int hq, location, mainBase, target;
};

// The theatre headquarters, their main bases and first targets, as the computer's plans
// start from them; each target lies in its headquarters' own theatre.
constexpr TheatreRow THEATRES[] = {
    {1, 5, 342, 646},    {2, 20, 342, 847},   {3, 27, 342, 714},   {4, 4, 342, 616},    {5, 75, 342, 493},
    {6, 7, 384, 399},    {7, 3, 356, 367},    {8, 101, 852, 860},  {9, 102, 852, 834},  {10, 103, 852, 788},
    {11, 107, 766, 711}, {12, 105, 473, 502}, {13, 106, 413, 404}, {14, 128, 887, 871},
};

// The game adds a unit's type name to its name: the names written are bare, so that
// no type shows twice ("12th Tank Bn Tank Battalion").
TEST_F(FullSizeScenario, UnitAndHeadquartersNamesLeaveTheTypeNameToTheGame) {
  // Stops below the first task force record, so only the records before it have their names
  // checked.
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    // The name is a fixed-width field that may be full to its last byte, so its length is bounded
    // instead of trusting a terminator.
    const std::string name(row.name, strnlen(row.name, sizeof row.name));
    if (name.empty() || row.unitType >= UNIT_TYPE_NAME_COUNT) continue;
    for (const char* type : {gUnitTypeNames[row.unitType], gUnitTypeShortNames[row.unitType]}) {
      // The leading space limits the match to a whole ending: " Tank" is found in "12th Tank" but
      // not in "12thTank". A name that is the type name alone is one character shorter than the
      // tail and is passed over.
      const std::string tail = std::string(" ") + type;
      if (type[0] == '\0' || name.size() < tail.size()) continue;
      EXPECT_NE(name.compare(name.size() - tail.size(), tail.size(), tail), 0) << id << " " << name;
    }
  }
}

TEST_F(FullSizeScenario, TheTheatreHeadquartersStandAtTheirMainBasesFacingTheirTargets) {
  for (const TheatreRow& row : THEATRES) {
    SCOPED_TRACE(row.hq);
    // Plans 1 to 7 belong to side 0 and plans 8 to 14 to side 1.
    const int side = row.hq <= 7 ? 0 : 1;
    const Location& hq = gLocations[row.location];
    EXPECT_EQ(hq.type, LOC_TYPE_HQ);
    EXPECT_EQ(hq.side, side);
    EXPECT_EQ(gHqPlans[row.hq].location, row.location);
    EXPECT_EQ(gHqPlans[row.hq].mainBase, row.mainBase);
    const Location& main = gLocations[row.mainBase];
    EXPECT_EQ(main.side, side);
    // A headquarters has no hex apart from its main base: both records must carry the same
    // coordinates.
    EXPECT_TRUE(main.x == hq.x && main.y == hq.y);
    EXPECT_GT(main.port, 0);
    // Japanese plans aim at Allied bases; Allied plans build up their own.
    EXPECT_EQ(gLocations[row.target].side, 1);
    EXPECT_EQ(GetLocationTheatreForSide(static_cast<int16_t>(row.target), static_cast<int16_t>(side)), row.hq);
  }
  // Rear ports and depots the rules send ships and replacements to.
  for (int base : {344, 421, 471, 764, 767, 775, 780, 839, 850, 851, 853, 856, 871, 875, 891}) {
    SCOPED_TRACE(base);
    EXPECT_TRUE(IsLocationValid(static_cast<int16_t>(base)));
    EXPECT_EQ(gLocations[base].side, base == 344 ? 0 : 1);
    EXPECT_GT(gLocations[base].port, 0);
  }
  // Every base a theatre's objective list names is in play.
  for (int16_t hq = 1; hq <= 14; ++hq) {
    gHqPlans[hq].state = 4;
    const int32_t length = GetObjectiveListLength(hq);
    for (int32_t i = 0; i < length; ++i) {
      // The lists' own gaps, and two headquarters HQ 3's list names among its bases.
      if ((hq == 10 && i >= 46 && i < 50) || (hq == 3 && (i == 1 || i == 3))) continue;
      EXPECT_NE(GetObjectiveListEntry(hq, i), 0) << "HQ " << hq << " position " << i;
    }
  }
}

// Uses fatal assertions, so the first broken record ends the test instead of flooding the log with
// thousands of failures. SCOPED_TRACE adds the record's id to the message.
TEST_F(FullSizeScenario, EveryPlaceIsOnTheMapAndEveryReferenceHolds) {
  for (int id = 1; id < MAX_LOCATIONS; ++id) {
    if (!IsLocationValid(static_cast<int16_t>(id))) continue;
    const Location& l = gLocations[id];
    SCOPED_TRACE(id);
    if (IsBaseId(id)) {
      ASSERT_TRUE(IsLand(l.x, l.y));
      if (l.port > 0) { ASSERT_TRUE(IsCoast(l.x, l.y)) << "a port on the coast"; }
    } else if (IsTaskForceId(id)) {
      // At sea, or in its home port.
      const Location& home = gLocations[l.homeBase];
      // The home base must be proved a real port first, since the next check compares the force's
      // hex with it.
      ASSERT_TRUE(IsBaseId(l.homeBase) && home.port > 0);
      if (IsLand(l.x, l.y)) { ASSERT_TRUE(home.x == l.x && home.y == l.y); }
    } else {
      // Units and headquarters both come here, so a headquarters too must name a headquarters of
      // its own side.
      ASSERT_TRUE(IsHeadquartersId(l.hq) && gLocations[l.hq].type == LOC_TYPE_HQ);
      ASSERT_EQ(gLocations[l.hq].side, l.side);
      ASSERT_TRUE(IsLand(l.x, l.y));
      // A ground unit must have a leader. A headquarters may have 0 for none, but a leader it does
      // name must exist.
      if (!IsHeadquartersId(id) || l.leader != 0) { ASSERT_NE(gLeaders[l.leader].name[0], '\0'); }
    }
  }
  for (int id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.classId == 0) continue;
    SCOPED_TRACE(id);
    ASSERT_NE(gShipClasses[ship.classId].type, 0);
    ASSERT_NE(gLeaders[ship.captain].name[0], '\0');
    // The rules tell a ship's side by its record.
    ASSERT_EQ(ShipIdSide(id), ship.nationality >= NATIONALITY_US_NAVY ? 1 : 0);
    // In both fields 0 means none, so a ship may be outside any force and any base; only a
    // reference that is set has to hold.
    if (ship.taskForceId != 0) { ASSERT_TRUE(IsLocationValid(ship.taskForceId)); }
    if (ship.baseId != 0) { ASSERT_GT(gLocations[ship.baseId].port, 0); }
  }
  for (int id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.aircraftType == 0) continue;
    SCOPED_TRACE(id);
    ASSERT_NE(gAircraftTypes[group.aircraftType].name[0], '\0');
    ASSERT_NE(gLeaders[group.leader].name[0], '\0');
    ASSERT_TRUE(IsHeadquartersId(group.hq));
    if (group.locationId >= SHIP_ID_BASE) {
      ASSERT_TRUE(IsCarrierType(ShipTypeOf(group.locationId - SHIP_ID_BASE)));
    } else {
      ASSERT_TRUE(IsBaseId(group.locationId));
      ASSERT_GT(gLocations[group.locationId].airfield, 0);
    }
  }
}

// The second build overwrites the live tables but not newGame_, so the two can be compared. A
// result of 0 from FirstDifferentBlock means that no block differs.
TEST_F(FullSizeScenario, BuildsTheSameGameTwiceAndPlaysADay) {
  ASSERT_TRUE(StartFullSizeGame(SEED));
  SavedStateCopy again;
  again.Take();
  EXPECT_EQ(again.FirstDifferentBlock(newGame_), 0);
  const int day = gCampaignState.day;
  // The new game starts on 7 December, so one day later is the 8th and day + 1 meets no month end.
  ExecuteDays(1);
  EXPECT_EQ(gCampaignState.day, day + 1);
}

}  // namespace

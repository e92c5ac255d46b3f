/*
 * Checks how due ships, ground units and air groups enter the map, through one arrival function
 * for each kind. A test builds a unit that stands nowhere yet (base 0 or hex 0, 0), calls the
 * arrival function once, then reads the global tables to see where the unit went and what was
 * taken from the pools. The fixture gives each side one base and one headquarters, so the choice
 * of 300 or 301 as arrival base decides whether it is in friendly hands. Pools and reinforcement
 * bases live in gCampaignState, so a test has to fill them before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/reinforcement_arrivals.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

class ReinforcementArrivalsTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 0);
    PlaceBase(301, 40, 40, 1);
    PlaceHeadquarters(5, 30, 30, 0, 1, 5);
    PlaceHeadquarters(6, 40, 40, 1, 1, 5);
    DefineShipClass(20, SHIP_DD, 30, 35).mounts[0] = 3;
    DefineShipClass(21, SHIP_PT, 30, 35);
    gCampaignState.industryOn[0] = 1;
  }

  // Builds a side-0 ship at no base. Its arrivalTurn is left as AddShip sets it, which makes the
  // ship due; a value of 1 already holds it back, unlike the ground units below, which are due at
  // 1.
  Ship& DueShip(int16_t id, int16_t classId, int16_t arrivalBase) {
    Ship& ship = AddShip(id, classId, 0);
    ship.arrivalBase = arrivalBase;
    return ship;
  }

  // Builds a ground unit at hex 0, 0 that is due now, with arrivalTurn 1. The headquarters follows
  // the side passed in, so changing unit.side afterwards leaves the old headquarters in place.
  Location& DueUnit(int16_t id, int16_t side, int16_t arrivalBase) {
    Location& unit = PlaceGroundUnit(id, 0, 0, side);
    unit.arrivalTurn = 1;
    unit.hq = side == 0 ? 5 : 6;
    unit.linkedLocation = arrivalBase;
    return unit;
  }

  // Returns a reference into side 0's column, so tests can both fill the pool and read what is
  // left.
  static int32_t& Pool(int16_t device) { return gCampaignState.devicePool[device][0]; }
};

TEST_F(ReinforcementArrivalsTest, AShipArrivesAtItsOwnBaseWhileItsSideHoldsIt) {
  gCampaignState.homeBase[0][0] = 300;  // side 0's reinforcement base
  Ship& ship = DueShip(10, 20, 300);
  ship.nationality = 2;
  DueShip(11, 21, 300).nationality = 2;  // PT boats never arrive this way
  // Side 1 holds 301, so this ship falls back on homeBase, set to 300 above.
  DueShip(12, 20, 301).nationality = 2;  // its arrival base is in enemy hands
  DueShip(13, 20, 300).arrivalTurn = 1;  // not yet due

  ArriveShipReinforcements();

  EXPECT_EQ(ship.baseId, 300);
  EXPECT_EQ(gLocations[300].firstShip, 12) << "both join the base's list, the later arrival first";
  EXPECT_EQ(ship.deviceCounts[0], 3);
  EXPECT_GT(ship.captain, 0);
  EXPECT_EQ(gShips[11].baseId, 0);
  EXPECT_EQ(gShips[12].baseId, 300) << "a ship whose own base is lost goes to the reinforcement base";
  EXPECT_EQ(gShips[13].baseId, 0);
  ASSERT_GE(gOperationsReportLineCount, 1);
  EXPECT_EQ(std::string(gOperationsReportLines[0]), "DD Ship 10 arrives at Base 300");
}

TEST_F(ReinforcementArrivalsTest, ArrivalsAreAnnouncedOnlyWhereTheComputerPlaysTheOtherSide) {
  struct Case {
    int16_t computerSide;
    int32_t lines;
  };
  for (const Case& c : {Case{AI_PLAYS_NONE, 0}, Case{AI_PLAYS_JAPANESE, 0}, Case{AI_PLAYS_ALLIED, 1},
                        Case{AI_PLAYS_BOTH, 1}}) {
    gOperationsReportLineCount = 0;
    gComputerSide = c.computerSide;
    // Ship 10 is built again on each pass because the previous pass has already brought it to base
    // 300. Together with the zeroed line count this makes each case see one fresh arrival, which
    // happens whether or not it is announced.
    DueShip(10, 20, 300).nationality = 1;
    ArriveShipReinforcements();
    EXPECT_EQ(gShips[10].baseId, 300);
    EXPECT_EQ(gOperationsReportLineCount, c.lines) << "computer side " << c.computerSide;
  }
}

TEST_F(ReinforcementArrivalsTest, AGroundUnitTakesItsBaseHexAndDrawsItsElementsFromThePool) {
  DefineDevice(40, 23, 5);
  Location& unit = DueUnit(1000, 0, 300);
  SetUnitElements(1000, 0, 40, 8, 2);
  Pool(40) = 20;

  ArriveGroundUnitReinforcements();

  EXPECT_EQ(unit.x, 30);
  EXPECT_EQ(unit.y, 30);
  EXPECT_EQ(unit.arrivalTurn, 0);
  EXPECT_TRUE(IsSameHex(1000, 300));
  EXPECT_EQ(unit.deviceCounts[0], 8);
  EXPECT_EQ(unit.disabledCounts[0], 0) << "side-0 units arrive without disabled elements";
  // 20 in the pool less the 8 elements issued leaves 12, and the same 8 are booked as spent.
  EXPECT_EQ(Pool(40), 12);
  EXPECT_EQ(gCampaignState.poolSpent[40][0], 8);
  EXPECT_GT(unit.leader, 0);
}

TEST_F(ReinforcementArrivalsTest, AShortPoolUpgradesTheDeviceOrSendsTheUnitAtAQuarterStrength) {
  DefineDevice(40, 23, 5).upgrade = 41;
  DefineDevice(41, 23, 5);
  DefineDevice(50, 23, 5);
  gDevices[41].availableYear = 41;
  gDevices[41].availableMonth = 6;
  Location& upgraded = DueUnit(1000, 0, 300);
  SetUnitElements(1000, 0, 40, 8);
  // Neither element can be supplied: device 50 needs 9 against a pool of 2, and device 40 has
  // none. The unit is therefore cut to a quarter, 9 / 4 = 2, while the 3 of the second slot is too
  // small to be cut.
  Location& starved = DueUnit(1001, 0, 300);
  SetUnitElements(1001, 0, 50, 9);
  SetUnitElements(1001, 1, 40, 3);
  Pool(40) = 0;
  Pool(41) = 10;
  Pool(50) = 2;

  ArriveGroundUnitReinforcements();

  EXPECT_EQ(upgraded.devices[0], 41);
  EXPECT_EQ(upgraded.deviceCounts[0], 8);
  EXPECT_EQ(Pool(41), 2);
  EXPECT_EQ(starved.x, 30) << "a unit the pool cannot equip still arrives";
  EXPECT_EQ(starved.devices[0], 50);
  EXPECT_EQ(starved.deviceCounts[0], 2);
  EXPECT_EQ(starved.deviceCounts[1], 3) << "counts below 4 stay";
  // The 2 elements of the unit equal the pool by coincidence. That the pool still holds 2 shows
  // that a quarter-strength unit is not charged for its elements.
  EXPECT_EQ(Pool(50), 2);
}

TEST_F(ReinforcementArrivalsTest, AUnitWithoutAFriendlyBaseTriesAgainTheNextDay) {
  Location& unit = DueUnit(1000, 1, 300);  // its base is held by the other side
  unit.nationality = 7;
  Location& sideless = DueUnit(1001, 1, 301);
  // Set after DueUnit, so base 301, which belongs to side 1, no longer matches the unit's side.
  sideless.side = 2;  // no base belongs to it
  ArriveGroundUnitReinforcements();
  for (const Location* due : {&unit, &sideless}) {
    EXPECT_EQ(due->x, 0) << due->name;
    EXPECT_EQ(due->arrivalTurn, 2) << due->name;
  }
}

TEST_F(ReinforcementArrivalsTest, AnAirGroupArrivesWithPlanesFromThePoolButNotFromASunkCarrier) {
  PlaceAircraftType(3);
  PlaceAirGroup(10, {.side = 0, .aircraftType = 3, .nationality = 1, .location = 0, .homeLocation = 300,
                     .maxPlanesOverride = 12, .planesCreated = 0});
  gAirGroups[10].hq = 5;
  gCampaignState.aircraftPool[3][0] = 30;
  // Group 11 below has this ship as its home. With the ship gone the group stays off the map, even
  // though a reinforcement base is set that takes in group 12.
  AddShip(40, 20, 0).arrivalTurn = 7000;  // sunk
  PlaceAirGroup(11, {.side = 0, .aircraftType = 3, .nationality = 1, .location = 0,
                     .homeLocation = static_cast<int16_t>(SHIP_ID_BASE + 40), .maxPlanesOverride = 12});
  gAirGroups[11].hq = 5;
  AddShip(41, 20, 0);  // afloat: its group comes ashore at the reinforcement base
  PlaceAirGroup(12, {.side = 0, .aircraftType = 3, .nationality = 1, .location = 0,
                     .homeLocation = static_cast<int16_t>(SHIP_ID_BASE + 41), .maxPlanesOverride = 6});
  gAirGroups[12].hq = 5;
  gCampaignState.homeBase[0][0] = 300;

  ArriveAirGroupReinforcements();

  EXPECT_EQ(gAirGroups[10].locationId, 300);
  EXPECT_EQ(gAirGroups[10].readyCount, 12);
  EXPECT_EQ(gAirGroups[12].locationId, 300);
  // Groups 10 and 12 draw 12 + 6 = 18 planes, leaving 12 of the 30. Had group 11 been filled too,
  // its 12 planes would have emptied the pool.
  EXPECT_EQ(gCampaignState.aircraftPool[3][0], 12);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[3][0], 18);
  EXPECT_EQ(gLocations[300].aviationSupportRequired, 2);
  EXPECT_EQ(gAirGroups[11].locationId, 0);
}

TEST_F(ReinforcementArrivalsTest, ASide0GroupThePoolCannotFillWaitsAndKeepsThePool) {
  PlaceAircraftType(3);
  PlaceAirGroup(10, {.side = 0, .aircraftType = 3, .nationality = 1, .location = 0, .homeLocation = 300,
                     .maxPlanesOverride = 12});
  gAirGroups[10].hq = 5;
  // 5 planes cannot fill a group of 12. The group is not sent with a part of its strength, as a
  // ground unit would be.
  gCampaignState.aircraftPool[3][0] = 5;
  ArriveAirGroupReinforcements();
  EXPECT_EQ(gAirGroups[10].locationId, 0);
  EXPECT_EQ(gCampaignState.aircraftPool[3][0], 5);
}

TEST_F(ReinforcementArrivalsTest, AGroupWithNoBaseTodayIsMannedButTakesNothingFromThePool) {
  // Both groups' own bases are held by the other side and no reinforcement base is
  // set, so neither can be placed today.
  PlaceAircraftType(3);
  PlaceAirGroup(10, {.side = 0, .aircraftType = 3, .nationality = 1, .location = 0, .homeLocation = 301,
                     .maxPlanesOverride = 12, .planesCreated = 0});
  gAirGroups[10].hq = 5;
  PlaceAirGroup(11, {.side = 1, .aircraftType = 3, .nationality = 5, .location = 0, .homeLocation = 300,
                     .maxPlanesOverride = 8, .planesCreated = 0});
  gAirGroups[11].hq = 6;
  // A nonzero target makes the reset visible: it is cleared even though the group finds no base.
  gAirGroups[11].target = 77;
  gCampaignState.aircraftPool[3][0] = 30;

  ArriveAirGroupReinforcements();

  // Both groups show full ready counts below, yet the pool keeps its 30 planes, so manning a group
  // and charging the pool are separate steps. The charge belongs to a group that is actually
  // placed.
  EXPECT_EQ(gCampaignState.aircraftPool[3][0], 30);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[3][0], 0);
  struct Case {
    int16_t group;
    int expectedReady;
  } cases[] = {{10, 12}, {11, 8}};
  for (const Case& c : cases) {
    const AirGroup& group = gAirGroups[c.group];
    EXPECT_EQ(group.locationId, 0) << "group " << c.group;
    EXPECT_EQ(group.readyCount, c.expectedReady) << "group " << c.group;
    EXPECT_EQ(group.planesCreated, 1) << "group " << c.group << " is manned on its first due day";
    EXPECT_EQ(group.totalCount, c.expectedReady) << "group " << c.group;
  }
  EXPECT_EQ(gAirGroups[11].target, 0);
}

}  // namespace

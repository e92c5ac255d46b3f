/*
 * Checks how many planes an air group may hold. A group on land gets a figure from its size class;
 * a group on a carrier gets a share of the ship's capacity, set by side, ship kind, aircraft kind,
 * date and the number of groups sharing the deck, and then held to a ceiling. Manual limits, badly
 * damaged ships and oversized classes override that share. The remaining tests cover the group
 * counts and the check that a map pick suits the group's mission.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/map_click.h"
#include "world/selection.h"

namespace {

class AirGroupLimits : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1, {.kind = KIND_FIGHTER});
    // Types 2 and 3 differ only in load, 6500 against 6501, to straddle the line between ordinary
    // and heavy bombers.
    PlaceAircraftType(2, {.kind = KIND_LEVEL_BOMBER, .maxLoad = 6500});
    PlaceAircraftType(3, {.kind = KIND_LEVEL_BOMBER, .maxLoad = 6501});
    PlaceAircraftType(4, {.kind = KIND_TORPEDO_BOMBER});
    PlaceAircraftType(5, {.kind = KIND_PATROL});
    PlaceAircraftType(6, {.kind = KIND_DIVE_BOMBER});
  }

  // Month index m for the campaign date (December 1941 is 0).
  static void SetMonthIndex(int m, int year) {
    gCampaignState.year = static_cast<int16_t>(year);
    // The index is 12 x (year - 42) + month, so 31 with 1944 gives month 7. The two arguments must
    // belong together, or the month falls outside 1 to 12.
    gCampaignState.month = static_cast<int16_t>(m - 12 * (year - 42));
  }
};

TEST_F(AirGroupLimits, LandGroupsTakeTheirSizeClassHeldBetween9And48) {
  struct Case {
    int16_t group;
    uint8_t type;
    uint8_t aircraft;
    int16_t sizeClass;
    int16_t planes;
  };
  // The group's type picks a base class and its aircraft then shift it: type 7 gives class 7 with
  // fighters, 8 with level bombers and 9 with patrol planes, for 24, 16 and 12 planes.
  const Case cases[] = {
      {1, 6, 2, 5, 48},   // type 6 level bombers of load 6500: not heavy
      {2, 6, 3, 6, 36},   // 6501: heavy
      {3, 1, 1, 2, 48},   // fighters
      {4, 1, 4, 1, 36},
      {5, 2, 1, 2, 48},
      {6, 2, 5, 3, 27},   // a large kind moves one class up
      {7, 3, 3, 4, 9},    // heavy
      {8, 7, 2, 8, 16},
      {9, 7, 5, 9, 12},
      {10, 7, 1, 7, 24},
      {11, 0, 1, 0, 9},   // class 0 has no planes: held to 9
      {12, 14, 1, 10, 9},
      {2401, 2, 1, 3, 27},  // a detached sub-group moves up too
  };
  for (const Case& c : cases) {
    PlaceAirGroup(c.group, {.type = c.type, .aircraftType = c.aircraft, .location = 300});
    EXPECT_EQ(GetAirGroupSizeClass(c.group), c.sizeClass) << c.group;
    EXPECT_EQ(GetAirGroupMaxPlanes(c.group), c.planes) << c.group;
  }
  // An aircraft type beyond the table (a hand-edited scenario) reads as none.
  PlaceAirGroup(21, {.type = 6, .aircraftType = 255, .location = 300});
  // The unknown aircraft type counts as not heavy, so a type 6 group stays at 48 instead of
  // dropping to 36.
  EXPECT_EQ(GetAirGroupMaxPlanes(21), 48);
  PlaceAirGroup(20, {.type = 1, .location = 300, .maxPlanesOverride = 60});
  EXPECT_EQ(GetAirGroupMaxPlanes(20), 60);
  EXPECT_EQ(GetAirGroupMaxPlanes(0), 0);
  EXPECT_EQ(GetAirGroupMaxPlanes(MAX_AIR_GROUPS), 0);
}

TEST_F(AirGroupLimits, CarrierSharesFollowSideShipKindAndDate) {
  PlaceShip(1, 1, 1, 72);  // CV of 72
  PlaceShip(2, 2, 1, 90);  // CV of 90
  PlaceShip(3, 3, 2, 30);  // CVL of 30
  PlaceShip(4, 4, 3, 28);  // CVE of 28
  struct Case {
    const char* what;
    int16_t side;
    uint8_t aircraft;
    int16_t ship;
    int monthIndex;
    int year;
    int16_t share;
  };
  // Shares are cut from the ship's capacity and rounded down. On the CV of 72, 27 is three
  // eighths, 24 a third, 18 a quarter and 9 an eighth; on the CVE of 28, seven tenths is 19.6 and
  // gives 19.
  const Case cases[] = {
      {"side 0 torpedo planes after month 6", 0, 4, 1, 10, 42, 18},
      {"side 0 any kind up to month 6", 0, 5, 1, 6, 42, 24},
      {"side 0 fighters", 0, 1, 1, 10, 42, 27},
      {"side 0 others", 0, 5, 1, 10, 42, 9},
      {"side 0 CVL fighters", 0, 1, 3, 10, 42, 18},
      {"side 1 alone on a CV", 1, 1, 2, 31, 44, 54},  // 90, held to 54
      {"side 1 CVL fighters", 1, 1, 3, 10, 42, 21},
      {"side 1 CVE fighters late", 1, 1, 4, 29, 44, 19},
      {"side 1 CVE others", 1, 6, 4, 29, 44, 8},
  };
  for (const Case& c : cases) {
    SetMonthIndex(c.monthIndex, c.year);
    PlaceAirGroup(1, {.side = c.side, .aircraftType = c.aircraft, .location = static_cast<int16_t>(SHIP_ID_BASE + c.ship)});
    EXPECT_EQ(GetAirGroupMaxPlanes(1), c.share) << c.what;
  }
  SetMonthIndex(31, 44);
  PlaceAirGroup(1, {.side = 1, .aircraftType = 1, .location = SHIP_ID_BASE + 2});
  // A lone group's raw share is the whole 90; the ceiling of 54 is applied only in
  // GetAirGroupMaxPlanes.
  EXPECT_EQ(GetCarrierAirCapacity(1), 90);
}

TEST_F(AirGroupLimits, SharedCarriersSplitByTheGroupsThatHaveArrived) {
  PlaceShip(2, 2, 1, 90);
  SetMonthIndex(20, 43);
  auto place = [](int16_t id, uint8_t aircraft) {
    PlaceAirGroup(id, {.side = 1, .aircraftType = aircraft, .location = SHIP_ID_BASE + 2});
  };
  place(1, 1);
  place(2, 6);
  EXPECT_EQ(CountAirGroupsAssignedToShip(2), 2);
  EXPECT_EQ(GetCarrierAirCapacity(1), 63);  // f = 2: fighters 0.7 of 90, exactly
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 54);
  EXPECT_EQ(GetCarrierAirCapacity(2), 27);  // the rest 0.3
  // A third group changes the shares of those already aboard, because the number of arrived groups
  // picks the split. The new shares, 36 + 36 + 18, use up the 90.
  place(3, 4);
  EXPECT_EQ(GetCarrierAirCapacity(1), 36);  // f = 3 before 1944: fighters 0.4 after month 6
  EXPECT_EQ(GetCarrierAirCapacity(2), 36);  // dive bombers 0.4 in 1943 with three groups
  EXPECT_EQ(GetCarrierAirCapacity(3), 18);  // torpedo planes 0.2
  gAirGroups[3].arrivalTurn = 5;  // not yet arrived: not counted
  EXPECT_EQ(CountAirGroupsAssignedToShip(2), 2);
  gAirGroups[2].nationality = 9;  // a British group on a shared carrier
  // With group 3 not counted, two groups share again and group 2 would get 27; its nationality
  // raises that to 41.
  EXPECT_EQ(GetCarrierAirCapacity(2), 41);
}

TEST_F(AirGroupLimits, DamageOverridesAndOversizedClassesDecideFirst) {
  PlaceShip(2, 2, 1, 90);
  PlaceAirGroup(1, {.side = 1, .aircraftType = 1, .location = SHIP_ID_BASE + 2});
  gAirGroups[1].readyCount = 7;
  gAirGroups[1].damagedCount = 2;
  gAirGroups[1].reserveCount = 1;
  gShips[2].damage = 51;
  // The present 7 + 2 + 1 = 10 becomes the limit, so a carrier this badly hit gets no additional
  // planes. Damage or flooding above 50 triggers it; damage then stays at 50 for the rest of the
  // test without effect.
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 10);  // exactly the planes it has
  gShips[2].damage = 50;
  gShips[2].flooding = 51;
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 10);
  gShips[2].flooding = 0;

  gShipClasses[2].capacity = 100;
  // A class capacity of 100 cuts the limit to 9 instead of raising it.
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 9);
  gShipClasses[2].capacity = 90;

  gAirGroups[1].maxPlanesOverride = 30;
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 30);

  // A group homed on a cruiser keeps its own maximum even while ashore.
  PlaceShip(5, 5, 6, 4);
  PlaceAirGroup(2, {.side = 1, .aircraftType = 5, .location = 300, .homeLocation = SHIP_ID_BASE + 5,
                    .maxPlanesOverride = 4});
  EXPECT_EQ(GetAirGroupMaxPlanes(2), 4);

  // Type 5 groups take twice the capacity; a sub-group at most 9.
  gAirGroups[1].maxPlanesOverride = 0;
  gAirGroups[1].type = 5;
  EXPECT_EQ(GetCarrierAirCapacity(1), 180);
  EXPECT_EQ(GetAirGroupMaxPlanes(1), 54);
  PlaceAirGroup(2400, {.side = 1, .aircraftType = 1, .location = SHIP_ID_BASE + 2});
  EXPECT_EQ(GetAirGroupMaxPlanes(2400), 9);
}

TEST_F(AirGroupLimits, CountsOfGroupsAtBasesAndAboardShips) {
  PlaceAirGroup(1, {.location = 300});
  PlaceAirGroup(2, {.location = 300});
  PlaceAirGroup(3, {.location = SHIP_ID_BASE + 7});
  PlaceAirGroup(4, {.location = 300, .homeLocation = SHIP_ID_BASE + 7});
  EXPECT_EQ(CountAirGroupsAtBase(300), 3);
  EXPECT_EQ(CountAirGroupsOnShip(7), 1);
  // Group 4 counts both at the base where it stands and for ship 7, its home. CountAirGroupsOnShip
  // looks only at where groups stand.
  EXPECT_EQ(CountAirGroupsAssignedToShip(7), 2);
  EXPECT_EQ(CountAirGroupsOnShip(8), 0);
}

TEST_F(AirGroupLimits, ATargetPickIsActiveOverEnemiesTheMissionAttacks) {
  memset(gMapClickContents, 0, sizeof(gMapClickContents));
  PlaceAirGroup(1, {.side = 1, .location = 300});
  gPanelAirGroup = 1;
  gMapPickMode = 5;
  // Contents are indexed by side, so entry 0 holds the enemies of this side 1 group. Of the
  // missions tried, a base alone suits only 2; enemy air groups make mission 1 active as well.
  gMapClickContents[0].baseCount = 1;
  gMapClickContents[1].groundUnitCount = 3;  // own units do not count
  struct Case {
    int16_t mission;
    bool active;
  };
  for (Case c : {Case{1, false}, Case{2, true}, Case{4, false}, Case{3, false}}) {
    gAirGroups[1].mission = c.mission;
    EXPECT_EQ(IsSelectedAirGroupActive(), c.active) << c.mission;
  }
  gMapClickContents[0].airGroupCount = 2;
  gAirGroups[1].mission = 1;
  EXPECT_TRUE(IsSelectedAirGroupActive());
  gMapPickMode = 4;
  EXPECT_FALSE(IsSelectedAirGroupActive());
  gMapPickMode = 5;
  gPanelAirGroup = 0;
  EXPECT_FALSE(IsSelectedAirGroupActive());
}

}  // namespace

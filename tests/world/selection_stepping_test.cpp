/*
 * Builds small worlds by hand in the global tables and checks which base, unit, task force or air
 * group a selection step lands on. A step draws on two sources: the argument can name a reference
 * whose hex is searched, while the panel and selection globals say where the walk begins. Tests
 * therefore set those globals just before a call, and the order of calls matters where a step
 * stores its find. Rows of the wrong side, hex or kind are placed among the good ones to show that
 * walks pass them over.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

class SelectionSteppingTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }

  static int16_t TaskForceAt(int16_t id, int16_t x, int16_t y, int16_t side, int16_t mission = 1) {
    Location& row = gLocations[id];
    row.type = LOC_TYPE_TASK_FORCE;
    row.x = x;
    row.y = y;
    row.side = side;
    row.mission = mission;
    return id;
  }

  static void ActiveUnit(int16_t id, int16_t x, int16_t y, int16_t side) {
    PlaceGroundUnit(id, x, y, side);
    gLocations[id].devices[0] = 1;
    gLocations[id].deviceCounts[0] = 5;
  }

  static AircraftType& DefineAircraft(int16_t id, uint8_t kind) {
    gAircraftTypes[id].kind = kind;
    return gAircraftTypes[id];
  }

  static void GroupAboard(int16_t group, int16_t ship, uint8_t aircraftType, int16_t side = 0) {
    gAirGroups[group].locationId = SHIP_ID_BASE + ship;
    gAirGroups[group].aircraftType = aircraftType;
    gAirGroups[group].side = side;
  }
};

TEST_F(SelectionSteppingTest, HomeBaseOnTheFullMapAndFromTheCampaignList) {
  for (int16_t base : {342, 344, 839, 850, 851, 853}) PlaceBase(base, 40, 40, base < 800 ? 0 : 1);
  // The first index is the place in the list and the second is the side. Entry 500 is held by side
  // 1, so side 0's answer moves on to 342.
  gCampaignState.homeBase[0][0] = 500;
  gCampaignState.homeBase[1][0] = 342;
  PlaceBase(500, 10, 10, 1);  // the side's first home base, lost to the enemy

  EXPECT_FALSE(IsFullMapScenario()) << "a map ending at 150 is not the full map";
  EXPECT_EQ(GetSideHomeBase(0), 342) << "the first home base the side still holds";
  EXPECT_EQ(GetSideHomeBase(2), 0);

  // An edge of 149 switches to the full-map rule. From here the list no longer decides: once 342
  // is lost the answer is 344, which was never put in the list, and 0 once both are gone.
  gCampaignState.mapBottomRight[1] = 149;
  ASSERT_TRUE(IsFullMapScenario());
  EXPECT_EQ(GetSideHomeBase(0), 342);
  gLocations[342].side = 1;
  EXPECT_EQ(GetSideHomeBase(0), 344);
  gLocations[344].side = 1;
  EXPECT_EQ(GetSideHomeBase(0), 0);

  EXPECT_EQ(GetSideHomeBase(1), 850);
  gSelectedBase = 850;
  EXPECT_EQ(GetSideHomeBase(1), 839) << "pressed again, the key moves on";
  gLocations[839].side = 0;
  EXPECT_EQ(GetSideHomeBase(1), 851);
  gLocations[851].side = 0;
  // Side 1 still owns 853, and also 342 and 344 by now, yet none of them is offered: the walk
  // returns to 850.
  EXPECT_EQ(GetSideHomeBase(1), 850) << "the selected main base when nothing else is held";
}

TEST_F(SelectionSteppingTest, IndustryBaseOfAHexIsTheHighestMatchingBase) {
  struct Row { int16_t id; int16_t side; int16_t type; int16_t device; };
  const Row rows[] = {{300, 0, LOC_TYPE_BASE, 7},
                      {310, 0, LOC_TYPE_INDUSTRY_B, 7},
                      {320, 1, LOC_TYPE_PRIMARY_AIRFIELD, 7},
                      {330, 0, LOC_TYPE_SECONDARY_AIRFIELD, 7},  // not an industry kind
                      {340, 0, LOC_TYPE_INDUSTRY_A, 0}};         // no industry
  for (const Row& row : rows) {
    PlaceBase(row.id, 20, 30, row.side).type = row.type;
    gLocations[row.id].devices[0] = row.device;
  }
  // Side 0 owns four of the rows. 340 has the highest id but no device in its first slot, and 330
  // has the wrong type, which leaves 300 and 310, and the higher wins.
  EXPECT_EQ(FindIndustryBaseInHex(20, 30, 0), 310);
  EXPECT_EQ(gHexIndustryBase, 310);
  EXPECT_EQ(FindIndustryBaseInHex(20, 30, 1), 320);
  EXPECT_EQ(FindIndustryBaseInHex(20, 30, 2), 320) << "any side";
  EXPECT_EQ(FindIndustryBaseInHex(21, 30, 2), 0);
  EXPECT_EQ(gHexIndustryBase, 0) << "a hex without one clears the last find";
}

TEST_F(SelectionSteppingTest, AirGroupOnATaskForceByFloatPlaneKind) {
  const int16_t force = TaskForceAt(7005, 50, 50, 0);
  DefineShipClass(2, SHIP_CV, 20, 30);
  AddShip(4, 2, 0).taskForceId = force;
  AddShip(6, 2, 0).taskForceId = 0;
  DefineAircraft(1, KIND_FLOAT_PLANE);
  DefineAircraft(2, KIND_PATROL);
  GroupAboard(30, 6, 1);  // a float plane on a ship in no task force
  GroupAboard(40, 4, 2);
  GroupAboard(50, 4, 1);
  EXPECT_EQ(FindAirGroupOnTaskForce(force, true), 50);
  EXPECT_EQ(FindAirGroupOnTaskForce(force, false), 40);
  EXPECT_EQ(FindAirGroupOnTaskForce(7006, false), 0);
  EXPECT_EQ(FindAirGroupOnTaskForce(0, false), 0);
}

TEST_F(SelectionSteppingTest, TaskForceStepsWrapBothWaysAndFollowThePick) {
  const int16_t a = TaskForceAt(7010, 50, 50, 0);
  const int16_t b = TaskForceAt(7020, 50, 50, 0);
  TaskForceAt(7030, 50, 50, 1);  // the other side's
  TaskForceAt(7040, 60, 60, 0);  // elsewhere

  gPanelTaskForce = a;
  EXPECT_EQ(NextTaskForce(a), b);
  EXPECT_EQ(gSelectedTaskForce, b);
  // The same argument gave b a moment ago. It supplies only the place, and the walk goes on from
  // the find that the first call stored.
  EXPECT_EQ(NextTaskForce(a), a) << "past the last the walk wraps";
  EXPECT_EQ(PrevTaskForce(a), b) << "before the first the walk wraps to the end";
  EXPECT_EQ(NextTaskForceFrom(b), a);
  EXPECT_EQ(NextTaskForceFrom(-1), a) << "with no reference any own task force";
  EXPECT_EQ(FindTaskForceAtPlace(b), a);

  gLocations[b].mission = 8;
  gSelectedTaskForce = a;
  EXPECT_EQ(NextTaskForceAtPlace(a), a) << "a lone match is found again";
  EXPECT_EQ(NextTaskForceAtPlace(7030), 7030) << "the other side's own place";

  // Picking an air group's destination steps at the group's place.
  PlaceBase(400, 60, 60, 0);
  gAirGroups[3].locationId = 400;
  gSelectedAirGroup = 3;
  gMapPickMode = 2;
  // The argument still lies at 50, 50, but in this pick mode the hex comes from group 3's base at
  // 60, 60, where 7040 is the one task force.
  EXPECT_EQ(NextTaskForce(a), 7040);
}

TEST_F(SelectionSteppingTest, UnitStepsNeedArrivedUnitsWithEquipment) {
  ActiveUnit(900, 30, 30, 0);
  ActiveUnit(950, 30, 30, 0);
  ActiveUnit(960, 30, 30, 0);
  gLocations[960].arrivalTurn = 3;  // not yet arrived
  PlaceGroundUnit(970, 30, 30, 0);  // no equipment
  ActiveUnit(980, 40, 40, 0);

  EXPECT_EQ(FindUnitAtPlace(950), 900);
  EXPECT_EQ(FindUnitAtPlace(300), 300) << "nothing there: the reference comes back";
  gPanelUnit = 900;
  EXPECT_EQ(SelectNextLocation(900), 950);
  gPanelUnit = 950;
  EXPECT_EQ(SelectNextLocation(900), 900);
  // gPanelUnit is still 950: the previous step returned 900 without storing it. Had it been
  // stored, this call would begin at 900 and wrap to 950, as it does below.
  EXPECT_EQ(SelectPrevLocation(900), 900);
  gPanelUnit = 900;
  EXPECT_EQ(SelectPrevLocation(900), 950) << "wraps from the first id to the last";
  EXPECT_EQ(NextUnitFrom(950), 900);
  EXPECT_EQ(NextUnitFrom(-1), 900) << "with no reference any own unit on the map";
  EXPECT_EQ(NextUnitFrom(980), 980);
}

TEST_F(SelectionSteppingTest, AirSupportStepsSkipTopCommandsAndOtherHexes) {
  ActiveUnit(900, 30, 30, 0);
  ActiveUnit(910, 30, 30, 0);
  gLocations[910].hq = 107;
  ActiveUnit(920, 31, 30, 0);
  ActiveUnit(930, 30, 30, 1);

  gPanelUnit = 0;
  EXPECT_EQ(SelectNextLocationForAirGroup(900), 900);
  gPanelUnit = 900;
  EXPECT_EQ(SelectNextLocationForAirGroup(900), 900) << "the top command is left out";
  // With -1 the hex is ignored. From 900 the walk passes 910 for its headquarters 107 and stops at
  // 920; the step back wraps from 900 to the top and passes 930, which is side 1's.
  EXPECT_EQ(SelectNextLocationForAirGroup(-1), 920) << "anywhere on the map";
  EXPECT_EQ(SelectPrevLocationForAirGroup(-1), 920);
  EXPECT_EQ(SelectNextLocationForAirGroup(930), 900) << "only the acting side's units";
}

TEST_F(SelectionSteppingTest, BaseStepsTakeTheHexBaseOrWalkOwnBasesWithFacilities) {
  PlaceBase(300, 20, 20, 0);
  PlaceBase(310, 21, 20, 0, 0, 0);  // neither port nor airfield
  PlaceBase(320, 22, 20, 1);
  PlaceBase(330, 23, 20, 0);
  ActiveUnit(900, 23, 20, 0);

  // Unit 900 stands on base 330, so the base of its hex is the answer. With 0 there is no such
  // hex, and the walk runs from gSelectedBase over side 0's bases, passing 310 and 320.
  EXPECT_EQ(NextBaseOfSide(900), 330);
  gSelectedBase = 300;
  EXPECT_EQ(NextBaseOfSide(0), 330);
  EXPECT_EQ(PrevBaseOfSide(0), 330) << "wraps from the first base to the last";
  gSelectedBase = 330;
  EXPECT_EQ(NextBaseOfSide(0), 300);
}

TEST_F(SelectionSteppingTest, AirGroupStepsAtBasesAndAboardShips) {
  PlaceBase(300, 20, 20, 0);
  PlaceBase(310, 25, 25, 0);
  for (int16_t group : {5, 9}) gAirGroups[group].locationId = 300;
  gAirGroups[7].locationId = 310;

  gPanelAirGroup = 5;
  EXPECT_EQ(PrevAirGroupAtPlace(300), 9) << "wraps below the first group";
  gSelectedAirGroup = 5;
  EXPECT_EQ(NextAirGroupMatching(300), 9);
  EXPECT_EQ(gPanelAirGroup, 5) << "the panel keeps its group while it is closed";
  gSelectedAirGroup = 9;
  // The step starts from gSelectedAirGroup, not from the panel: from 9 it wraps to 5, while a
  // start at the panel's 5 would have given 7.
  EXPECT_EQ(NextAirGroupMatching(-1), 5) << "any own group at a base";
  EXPECT_EQ(NextAirGroupMatching(400), 0);
  EXPECT_EQ(gPanelAirGroup, 9) << "no find returns the panel to the selected group";

  const int16_t force = TaskForceAt(7100, 40, 40, 0);
  TaskForceAt(7101, 40, 40, 0);
  DefineShipClass(2, SHIP_CV, 20, 30);
  DefineShipClass(3, SHIP_AK, 10, 12);
  AddShip(4, 2, 0).taskForceId = force;
  AddShip(6, 2, 0).taskForceId = 7101;
  AddShip(8, 3, 0).taskForceId = force;
  DefineAircraft(1, KIND_FLOAT_PLANE);
  DefineAircraft(2, 1);
  GroupAboard(20, 4, 2);
  GroupAboard(21, 6, 2);  // a carrier of a task force in the same hex
  GroupAboard(22, 4, 1);
  GroupAboard(23, 8, 2);
  gShips[8].cargoUnit = SHIP_ID_BASE + 23;  // carried as cargo
  GroupAboard(24, 4, 2, 1);                  // the other side's

  gPanelAirGroup = 20;
  EXPECT_EQ(NextShipAirGroup(SHIP_ID_BASE + 4, 1), 21);
  EXPECT_EQ(PrevShipAirGroup(SHIP_ID_BASE + 4, 1), 21) << "wraps back through the top";
  // With 1 the walk went from 20 to 21 and did not stop at the float planes of 22; with 0 it
  // passes 21 and stops at 22.
  EXPECT_EQ(NextShipAirGroup(SHIP_ID_BASE + 4, 0), 22);
  gShips[4].taskForceId = 0;
  EXPECT_EQ(NextShipAirGroup(SHIP_ID_BASE + 4, 1), 0) << "a ship in no task force";
}

}  // namespace

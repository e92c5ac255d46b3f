/*
 * Checks the separate steps that prepare the world for a new campaign: linking headquarters plans,
 * taking late units off the map, merging industry sites, fixing ship arrivals, starting base
 * works, laying harbour mines, marking presence, filling tankers and measuring plan routes. Each
 * test builds a small world with the placement helpers, sets any global switch or preference the
 * step reads, runs the step and inspects the global tables it changed. The steps share their data
 * only through those tables, so the setup has to be complete before the call.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/campaign_start.h"
#include "world/campaign_state.h"
#include "world/hex_grids.h"
#include "world/hex_grid_services.h"
#include "world/hq_plan.h"
#include "world/hq_route_distances.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/preferences.h"

namespace {

class CampaignStartTest : public ::testing::Test {
 protected:
  // The Soviet switch test also calls this directly, once for each of its cases, so it has to give
  // the same fresh start however often it runs.
  void SetUp() override {
    ResetWorld();
    for (HqPlan& plan : gHqPlans) plan = HqPlan{};
  }
};

TEST_F(CampaignStartTest, APlanLinksItsHeadquartersToTheBaseOfItsHexAndItsTarget) {
  PlaceHeadquarters(5, 40, 50, 0, 1, 3);
  PlaceBase(342, 40, 50, 0);
  // The hex is entered in the base index by hand, and this is where headquarters 5 can find base
  // 342.
  gHexBaseId[HexGridIndex(40, 50)] = 342;
  PlaceBase(646, 60, 50, 0);
  PlaceHeadquarters(101, 80, 80, 1, 1, 3);
  PlaceBase(860, 90, 90, 0);  // an enemy target

  SetupHqPlan(1, 5, 342, 2, 646);
  // Here the main base is 852, yet hqBase is expected to stay 0. The base link therefore depends
  // on the hex of the headquarters and not on the main base argument.
  SetupHqPlan(8, 101, 852, 2, 860);

  EXPECT_EQ(gHqPlans[1].location, 5);
  EXPECT_EQ(gHqPlans[1].mainBase, 342);
  EXPECT_EQ(gHqPlans[1].state, 2);
  const Location& hq = gLocations[5];
  EXPECT_EQ(hq.hqPlan, 1);
  EXPECT_EQ(hq.hqPlanBase, 342);
  EXPECT_EQ(hq.hqBase, 342);
  EXPECT_EQ(gLocations[342].hq, 5);
  EXPECT_EQ(hq.target, 646);
  EXPECT_EQ(hq.hqObjective, 646);  // its own side's base
  EXPECT_EQ(gLocations[101].target, 860);
  EXPECT_EQ(gLocations[101].hqObjective, 0);  // the enemy's: a target only
  EXPECT_EQ(gLocations[101].hqBase, 0);       // no base in its hex
}

TEST_F(CampaignStartTest, AHeadquartersAfloatIsBasedWhereItsTaskForceDocks) {
  Location& hq = PlaceGroundUnit(7005, 40, 50, 0, LOC_TYPE_TASK_FORCE);
  // For a location of the task force type the base comes from linkedLocation. The result is 350,
  // although the plan's main base is 342, and row 350 gets the link back to the headquarters.
  hq.linkedLocation = 350;
  SetupHqPlan(3, 7005, 342, 3, 714);
  EXPECT_EQ(gLocations[7005].hqBase, 350);
  EXPECT_EQ(gLocations[350].hq, 7005);
}

TEST_F(CampaignStartTest, TheSovietSwitchWakesTheNorthernTheatresOverTheirDormantStart) {
  struct Case {
    uint8_t switchOn;
    int16_t japaneseState, alliedState;
  };
  for (const Case& c : {Case{0, PLAN_DORMANT, PLAN_DORMANT}, Case{1, PLAN_PREPARING, PLAN_EXECUTING}}) {
    // Each case starts from an empty world, so the plan states left by the first case cannot
    // satisfy the second.
    SetUp();
    PlaceHeadquarters(3, 60, 20, 0, 1, 3);
    PlaceHeadquarters(128, 70, 20, 1, 1, 3);
    // The campaign's switch as the new-game build copied it; its plan write came first.
    gSovietEntryFlag = c.switchOn;
    // Plan 7 is already preparing in both cases. With the switch off it must still end up dormant,
    // which shows that the switch decides and not the state found there.
    gHqPlans[7].state = PLAN_PREPARING;

    SetupStartingHqPlans();

    EXPECT_EQ(gHqPlans[7].state, c.japaneseState) << int{c.switchOn};
    EXPECT_EQ(gHqPlans[14].state, c.alliedState) << int{c.switchOn};
  }
  // The flag is a global, so it is put back to 0 for whatever runs next.
  gSovietEntryFlag = 0;
}

TEST_F(CampaignStartTest, ALateUnitLeavesTheMapRememberingItsBase) {
  PlaceBase(400, 40, 50, 1);
  Location& unit = PlaceGroundUnit(950, 40, 50, 1);
  unit.arrivalTurn = 30;
  // A nonzero icon slot is planted so that its clearing can be seen.
  gMapIcons[950].slotX = 900;
  PlaceGroundUnit(951, 40, 50, 1);  // present: stays

  PlaceLateArrivals();

  EXPECT_EQ(unit.x, 0);
  EXPECT_EQ(unit.y, 0);
  // The coordinates are gone once the unit is off the map, so this link is what still tells where
  // it belongs.
  EXPECT_EQ(unit.linkedLocation, 400);
  EXPECT_EQ(gMapIcons[950].slotX, 0);
  EXPECT_EQ(gLocations[951].x, 40);
}

TEST_F(CampaignStartTest, AnIndustrySiteJoinsTheBaseOfItsHexWithoutTakingItsEquipment) {
  PlaceBase(300, 40, 50, 0);
  SetUnitElements(300, 0, 30, 4);
  Location& site = PlaceBase(301, 40, 50, 0);
  site.type = LOC_TYPE_INDUSTRY_B;
  // Equipment is merged by device and not by slot. The site's 2 of device 30 join the base's 4 to
  // make 6, with 1 disabled, and device 40 moves to the base's next slot although it was in slot 0
  // of the site.
  SetUnitElements(301, 0, 40, 10);
  SetUnitElements(301, 1, 30, 2, 1);
  Location& lone = PlaceBase(302, 70, 70, 0);
  lone.type = LOC_TYPE_INDUSTRY_A;

  MergeIndustrySites();

  const Location& base = gLocations[300];
  EXPECT_EQ(base.devices[0], 30);
  EXPECT_EQ(base.deviceCounts[0], 6);
  EXPECT_EQ(base.disabledCounts[0], 1);
  EXPECT_EQ(base.devices[1], 40);
  EXPECT_EQ(base.deviceCounts[1], 10);
  EXPECT_EQ(site.type, 0);
  EXPECT_EQ(site.x, 0);
  EXPECT_EQ(site.name[0], 'X');
  EXPECT_EQ(gMapIcons[301].hidden, 1);
  // No base shares the hex of this site, so it is not removed but becomes a base in its own right.
  EXPECT_EQ(lone.type, LOC_TYPE_PRIMARY_AIRFIELD);
  EXPECT_EQ(lone.peakDetectionLevel, 1);
}

TEST_F(CampaignStartTest, ShipsWithoutAPlaceToArriveSailFromTheirSidesHomePort) {
  gCampaignState.homeBase[0][0] = 342;
  gCampaignState.homeBase[0][1] = 852;
  gCampaignState.lastTurn = 100;
  DefineShipClass(1, 25, 10, 12);
  // The side comes from the nationality: 4 leads to the Allied home base 852 and 1 to the Japanese
  // 342. Base 852 is given out although no base was placed there, so the test that rejects it as
  // an arrival base is not applied to the home base.
  Ship& allied = AddShip(1, 1, 0);
  allied.nationality = 4;
  allied.arrivalTurn = 20;
  Ship& late = AddShip(2, 1, 0);
  late.nationality = 1;
  late.arrivalTurn = 150;
  late.arrivalBase = 852;  // not a base in play: replaced too

  ReturnLateShipsHome();

  EXPECT_EQ(allied.arrivalBase, 852);
  EXPECT_EQ(allied.arrivalTurn, 20);
  EXPECT_EQ(late.arrivalBase, 342);
  // Turn 150 lies beyond the last turn, 100, so the ship never arrives. Turn 20 lies within the
  // campaign and is kept.
  EXPECT_EQ(late.arrivalTurn, NO_ARRIVAL);
}

TEST_F(CampaignStartTest, TheComputersBasesStartTheirWorksAndAPlayersOnlyWithTheFacilitiesOption) {
  gComputerSide = AI_PLAYS_ALLIED;
  gPreferences.facilitiesOption = 0;
  // The id also sets the y coordinate, 400 giving 200 and 502 giving 302, so no two of these bases
  // share a hex.
  auto base = [](int16_t id, int16_t side) -> Location& {
    Location& row = PlaceBase(id, 10, static_cast<int16_t>(id - 200), side, 2, 1);
    row.airfieldTarget = 3;
    row.capacity = 4;
    row.forts = 2;
    return row;
  };
  Location& computers = base(400, 1);
  Location& exempt = base(502, 1);
  Location& players = base(401, 0);

  BuildComputerBaseWorks();

  EXPECT_EQ(computers.airfieldBuild, 1);
  EXPECT_EQ(computers.portBuild, 1);
  EXPECT_EQ(computers.fortProgress, 1);
  EXPECT_EQ(computers.fortBuildStart, 1);
  // For base 502 the airfield work is held back, but its fort work starts like that of any other
  // base of the computer.
  EXPECT_EQ(exempt.airfieldBuild, 0);
  EXPECT_EQ(exempt.fortProgress, 1);
  EXPECT_EQ(players.airfieldBuild, 0);
  EXPECT_EQ(players.fortProgress, 0);

  // The second run continues on the same world, so only the player's base, which had no works yet,
  // is checked.
  gPreferences.facilitiesOption = 1;
  BuildComputerBaseWorks();
  EXPECT_EQ(players.airfieldBuild, 1);
  EXPECT_EQ(players.portBuild, 1);
  EXPECT_EQ(players.fortProgress, 1);
}

TEST_F(CampaignStartTest, TheOptionBasesComeFromTheCampaignsFirstHomeBases) {
  gPreferences.homeBaseA = 852;
  gPreferences.homeBaseB = 344;
  // The pairs are crossed: index 0 of the first home base feeds homeBaseB and index 1 feeds
  // homeBaseA. A 0 there means no base and must not overwrite the preference.
  gCampaignState.homeBase[0][0] = 226;
  gCampaignState.homeBase[0][1] = 0;
  RestoreScenarioBaseA();
  RestoreScenarioBaseB();
  EXPECT_EQ(gPreferences.homeBaseB, 226);
  EXPECT_EQ(gPreferences.homeBaseA, 852);  // the campaign names none: kept
}

TEST_F(CampaignStartTest, ClearingThePairTableEmptiesTheAircraftPoolsButTypeZero) {
  // Types 1 and 249 mark the ends of the range that is cleared, while row 0 has to keep its 7.
  gCampaignState.aircraftPool[0][1] = 7;
  gCampaignState.aircraftPool[1][0] = 5;
  gCampaignState.aircraftPool[249][1] = 9;
  ClearCampaignPairTable();
  EXPECT_EQ(gCampaignState.aircraftPool[0][1], 7);
  EXPECT_EQ(gCampaignState.aircraftPool[1][0], 0);
  EXPECT_EQ(gCampaignState.aircraftPool[249][1], 0);
}

TEST_F(CampaignStartTest, HarbourMinesFollowThePortSizeInTheSidesOwnMines) {
  struct Case {
    int16_t base, x, port, side;
    bool heavy;
    int16_t device;
    int32_t strength;
  };
  // Ordinary fields need a port of at least size 5 and give 50 per size, so size 7 lays 350. The
  // mine device follows the side: 119 for side 0 and 123 for side 1.
  const Case cases[] = {
      {300, 10, 4, 0, false, 0, 0},      // too small a port for the ordinary fields
      {301, 12, 5, 0, false, 119, 250},  // five fields of 50
      {302, 14, 7, 1, false, 123, 350},
      {303, 16, 2, 0, true, 119, 200},  // the heavy fields: 100 per port size from size 1
      {304, 18, 0, 1, true, 0, 0},
  };
  for (const Case& c : cases) {
    PlaceBase(c.base, c.x, 20, c.side, c.port);
    if (c.heavy) {
      LayPortMinesHeavy(c.base);
    } else {
      LayPortMines(c.base);
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    int32_t strength = 0;
    int16_t device = 0;
    // The total may be spread over several fields in one hex, so the chain is followed until it
    // returns 0 and the strengths are added. Each base has its own x, which keeps the chains
    // apart.
    for (int16_t field = FindMinefieldAtHex(c.x, 20); field > 0; field = NextMinefieldAtHex(c.x, 20, field)) {
      strength += gMinefields[field].strength;
      device = gMinefields[field].mineDevice;
      EXPECT_EQ(gMinefields[field].side, c.side);
    }
    EXPECT_EQ(strength, c.strength);
    EXPECT_EQ(device, c.device);
  }
}

TEST_F(CampaignStartTest, StartingPresenceMarksOnlyTheSidesPresentInsideTheMapWindow) {
  gCampaignState.mapTopLeft[0] = gCampaignState.mapTopLeft[1] = 5;
  gCampaignState.mapBottomRight[0] = gCampaignState.mapBottomRight[1] = 30;
  const int32_t held = HexGridIndex(10, 10);
  const int32_t lastColumn = HexGridIndex(30, 12);
  const int32_t awaited = HexGridIndex(12, 12);
  // Old marks are planted to show the clearing. Side 0 has nobody at this hex and must drop to 0,
  // while side 1 has a unit there and must change from 7 to 1.
  gHexGridC[held][0] = gHexGridC[held][1] = 7;
  gHexGridC[lastColumn][0] = 5;
  PlaceGroundUnit(950, 10, 10, 1);
  // A base that is still to arrive on turn 4 does not count as present.
  PlaceBase(300, 12, 12, 0).arrivalTurn = 4;

  MarkStartingPresence();

  EXPECT_EQ(gHexGridC[held][0], 0);
  EXPECT_EQ(gHexGridC[held][1], 1);
  EXPECT_EQ(gHexGridC[awaited][0], 0);
  EXPECT_EQ(gHexGridC[lastColumn][0], 5);  // the window's bottom-right column is not cleared
  // The test places nothing for grid cell 0, yet both sides must be marked there after the call.
  EXPECT_EQ(gHexGridC[0][0], 1);
  EXPECT_EQ(gHexGridC[0][1], 1);
}

TEST_F(CampaignStartTest, TankersInATaskForceStartWithAFullLoad) {
  DefineShipClass(1, SHIP_AO, 10, 12, 6000, 1000, 900);
  DefineShipClass(2, SHIP_DD, 20, 35, 6000, 1000, 300);
  PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  AddShip(3, 2, 300);
  // Ship 2 has the same tanker class as ship 1 but is left out of the task force, and ship 3 is in
  // it without being a tanker. Only ship 1 meets both conditions, and it gets its class capacity
  // of 900.
  FormTaskForce(300, {1, 3});

  SetTankerCapacities();

  EXPECT_EQ(gShips[1].cargoFuel, 900);
  EXPECT_EQ(gShips[2].cargoFuel, 0);  // in port
  EXPECT_EQ(gShips[3].cargoFuel, 0);  // not a tanker
}

TEST_F(CampaignStartTest, RouteDistancesFollowAPlansChainThroughItsOwnSidesPorts) {
  // Plan 12 runs from 473 through 471, 477 and 445; the sea is open.
  PlaceBase(473, 10, 10, 0);
  PlaceBase(471, 14, 10, 0);
  PlaceBase(477, 20, 10, 1);  // the enemy's: skipped, the chain goes on from 471
  PlaceBase(445, 14, 16, 0);

  BuildHqRouteDistances();

  // Each entry is the leg that ends at the next port of the chain. From 473 to 471 is 4 hexes, the
  // skipped port gets 0, and the leg to 445 is measured from 471, the last port passed, which
  // gives 6.
  EXPECT_EQ(gHqRouteDistance[12][0], 4);
  EXPECT_EQ(gHqRouteDistance[12][1], 0);
  EXPECT_EQ(gHqRouteDistance[12][2], 6);
}

}  // namespace

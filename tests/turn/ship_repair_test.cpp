/*
 * Checks the daily repair of ships and the separate phase that sends replacement aircraft to
 * understrength groups. The repair tests place damaged ships at a base or at sea, run RepairShips
 * and compare damage, fires, flooding, weapons and the yard's repair points. Because repair draws
 * on gRandom2, they check bounds, repeat the phase until the work is done, or count the draws. The
 * aircraft tests follow planes from the pool through a depot base into a new sub-group, and the
 * last one covers the growth of the computer's base forces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/ship_repair.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

class RepairShipsTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 1, 9);
    // Each class number equals its type code, so AddShip can be given the type directly.
    for (int16_t type : {SHIP_DD, SHIP_AD, SHIP_AR, SHIP_AS}) DefineShipClass(type, type, 20, 30);
  }
  static Ship& DamagedShip(int16_t id, int16_t place, int16_t damage) {
    Ship& ship = AddShip(id, SHIP_DD, place);
    ship.damage = damage;
    return ship;
  }
};

TEST_F(RepairShipsTest, TendersOfTheRightKindRaiseTheRepairLevelUntilTheirDayIsFull) {
  Ship& ship = DamagedShip(3001, 300, 20);
  Ship& destroyerTender = AddShip(3002, SHIP_AD, 300);
  Ship& busyTender = AddShip(3003, SHIP_AD, 300);
  busyTender.tenderLoad = 1000;
  Ship& repairShip = AddShip(3004, SHIP_AR, 300);
  repairShip.tenderLoad = 900;
  AddShip(3005, SHIP_AS, 300);        // submarine tender: no help for a destroyer
  AddShip(2001, SHIP_AR, 300);        // another nationality
  Ship& burning = AddShip(3006, SHIP_AR, 300);
  burning.fires = 1;
  PlaceHeadquarters(7, 30, 30, 1, 5, 3).deviceCounts[0] = 120;

  // The call also books work on the tenders it uses: 3002 rises to 500 and 3004 goes from 900 to
  // the daily limit of 1000. Calling it again is therefore not neutral, and the later calls here
  // see these loads. The full, burning, foreign and submarine tenders add nothing to the level.
  EXPECT_EQ(ShipRepairLevelAtBase(300, 3001, 0), 2 + 1 + 2);
  EXPECT_EQ(destroyerTender.tenderLoad, 500);
  EXPECT_EQ(busyTender.tenderLoad, 1000);
  EXPECT_EQ(repairShip.tenderLoad, 1000);
  EXPECT_EQ(ship.tenderLoad, 0);

  // The port caps the level; a base short of supply takes one off.
  EXPECT_EQ(ShipRepairLevelAtBase(300, 3001, 20), 13);
  gLocations[300].suppliesRequired = 10;
  EXPECT_EQ(ShipRepairLevelAtBase(300, 3001, 20), 12);
}

TEST_F(RepairShipsTest, AtSeaWithoutADockingBaseFiresHalveAndOnlyHeavyDamageIsRepaired) {
  PlaceBase(301, 80, 80, 1);
  gShipClasses[SHIP_DD].durability = 0;
  // Thirty ships lie on either side of the damage limit. Whether a heavily damaged ship recovers
  // its point is random, so a single ship could not show it reliably.
  for (int16_t id = 3001; id <= 3060; ++id) {
    Ship& ship = DamagedShip(id, 301, id <= 3030 ? 40 : 80);
    ship.fires = 10;
  }
  std::initializer_list<int16_t> none{};
  int16_t taskForce = FormTaskForce(301, none);
  for (int16_t id = 3001; id <= 3060; ++id) RemoveShipFromTaskForce(id, taskForce);
  // Cuts the task force's link to a base, so its ships have nowhere to dock.
  gLocations[taskForce].linkedLocation = 0;

  RepairShips();

  int lowered = 0;
  for (int16_t id = 3001; id <= 3060; ++id) {
    const Ship& ship = gShips[id];
    EXPECT_EQ(ship.fires, 5) << id;
    if (id <= 3030) {
      EXPECT_EQ(ship.damage, 40) << id;
    } else {
      // At most one point comes off in a phase: 80 either stays or becomes 79, and the count below
      // asks for at least one success.
      EXPECT_GE(ship.damage, 79) << id;
      lowered += ship.damage == 79;
    }
  }
  EXPECT_GT(lowered, 0);
}

TEST_F(RepairShipsTest, TheYardRepairsSystemDamageForRepairPointsAndWeaponsComeBackWithIt) {
  Location& yard = gLocations[300];
  yard.shipRepairPoints = 100000;
  Ship& ship = DamagedShip(3001, 300, 6);
  gShipClasses[SHIP_DD].mounts[2] = 4;
  ship.deviceCounts[2] = 1;
  ship.slotDamaged[2] = 3;
  bool sawYard = false;
  for (int pulse = 0; pulse < 60 && (ship.damage > 0 || ship.deviceCounts[2] < 4); ++pulse) {
    RepairShips();
    // The yard number has to be caught while work is under way, since it is back to 0 once the
    // ship is repaired.
    if (ship.damage > 0 && ship.repairYard == 300) sawYard = true;
  }
  EXPECT_EQ(ship.damage, 0);
  EXPECT_EQ(ship.deviceCounts[2], 4);
  EXPECT_EQ(ship.slotDamaged[2], 0);
  EXPECT_EQ(ship.repairYard, 0);
  EXPECT_TRUE(sawYard);
  // The number of points the yard repairs is left open, but each costs 70, so the total must be a
  // multiple of it: all 6 points would cost 420.
  EXPECT_EQ((100000 - yard.shipRepairPoints) % 70, 0) << "each point costs the class durability + 20";
  EXPECT_LT(yard.shipRepairPoints, 100000);
}

TEST_F(RepairShipsTest, ADockedShipWithOnlyFiresStillTakesTheYardsDraw) {
  Location& yard = gLocations[300];
  yard.shipRepairPoints = 100000;
  Ship& ship = AddShip(3001, SHIP_DD, 300);
  ship.fires = 40;
  // The draw count is part of the behaviour: one draw more or fewer would shift every later result
  // taken from gRandom2, even if this ship ended up the same.
  uint64_t before = gRandom2.GetDrawCount();

  RepairShips();

  // The threshold, the repair step, the flooding test, the yard's draw and the
  // test that doubles the step; no draw for the damage it does not have.
  EXPECT_EQ(gRandom2.GetDrawCount() - before, 5u);
  EXPECT_EQ(ship.damage, 0) << "never below none";
  EXPECT_EQ(yard.shipRepairPoints, 100000);
  EXPECT_LT(ship.fires, 40);
}

TEST_F(RepairShipsTest, FloodingIsPumpedOutInAPortWithRepairWorkButNotWithoutIt) {
  struct Case {
    const char* what;
    int16_t port;
    int16_t floodingAfter;
  } cases[] = {
      // One point of flooding against a step of at least 2: emptied, never below none.
      {"a port of size 9", 9, 0},
      // No repair level and damage no draw of 100 exceeds: the water stays.
      {"a port of size 0", 0, 1},
  };
  for (const Case& c : cases) {
    // Run by hand for each case, on top of the run made by the test framework, so that base 300 is
    // placed anew before its port is changed.
    SetUp();
    gLocations[300].port = c.port;
    Ship& ship = DamagedShip(3001, 300, 100);
    ship.flooding = 1;
    RepairShips();
    EXPECT_EQ(ship.flooding, c.floodingAfter) << c.what;
  }
}

TEST_F(RepairShipsTest, AShipMissingWeaponsKeepsOnePointOfDamageUntilTheyAreBack) {
  gShipClasses[SHIP_DD].mounts[0] = 2;
  Ship& ship = AddShip(3001, SHIP_DD, 300);
  ship.deviceCounts[0] = 2;
  ship.otherDamage = 5;
  gLocations[300].port = 0;  // no yard work: level 0
  RepairShips();
  EXPECT_EQ(ship.damage, 0);
  ship.deviceCounts[0] = 1;
  // Set back to 5 so that both passes start alike and differ only in the weapon count. With 2 of 2
  // mounts filled damage stays at 0; with 1 of 2 it is raised to 1.
  ship.otherDamage = 5;
  RepairShips();
  EXPECT_EQ(ship.damage, 1);
}

class AirReplacementTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 1);
    PlaceBase(301, 80, 80, 1).supply = 1000;
    // The headquarters shares the hex of base 301, and base 300 reports to it. That makes 301 the
    // depot: planes for group 10 are paid for and appear there, far from the group itself.
    PlaceHeadquarters(5, 80, 80, 1, 1, 5);
    gLocations[300].hq = 5;
    PlaceAircraftType(3, {.range = 12});
    gCampaignState.aircraftPool[3][1] = 50;
    PlaceAirGroup(10, {.aircraftType = 3, .location = 300, .maxPlanesOverride = 24});
  }
};

TEST_F(AirReplacementTest, AGroupFarFromItsDepotGetsItsMissingPlanesAsASubGroup) {
  RunAirReplacementPhase();

  // New sub-groups are looked for from number 2400 on; parentGroup ties them to the group they are
  // meant for.
  const AirGroup& sub = gAirGroups[2400];
  EXPECT_EQ(sub.parentGroup, 10);
  EXPECT_EQ(sub.locationId, 301);
  EXPECT_EQ(sub.aircraftType, 3);
  EXPECT_EQ(sub.experience, 40);
  // The group has none of its 24 planes, so 50 - 24 = 26 remain in the pool. The depot pays 12
  // supply a plane, 288 in all.
  EXPECT_EQ(gCampaignState.aircraftPool[3][1], 26);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[3][1], 24);
  EXPECT_EQ(gLocations[301].supply, 1000 - 24 * 12);
  EXPECT_EQ(gAirGroups[10].replacementDelay, 7);
  ASSERT_EQ(gOperationsReportLineCount, 1);
  EXPECT_STREQ(gOperationsReportLines[0], "24 Wildcat replacements arrive at Base 301");

  // The next day the delay holds them back, and later the group is full.
  RunAirReplacementPhase();
  EXPECT_EQ(gCampaignState.aircraftPool[3][1], 26);
}

TEST_F(AirReplacementTest, SmallShortfallsShortPoolsAndPoorDepotsGetNothing) {
  struct Case {
    uint8_t ready;
    int32_t pool;
    int32_t supply;
  };
  // 3 missing of 24 is not above 24 / 8 + 2; a pool of 9 is not above 0 / 2 + 9;
  // 24 fighters cost 288 supply beyond twice the need.
  for (const Case& c : {Case{21, 50, 1000}, Case{0, 9, 1000}, Case{0, 50, 287}}) {
    // The group is placed afresh for each case, and each case breaks one limit while the other two
    // are met. The last depot has 287 supply, one less than the 288 needed.
    PlaceAirGroup(10, {.aircraftType = 3, .location = 300, .maxPlanesOverride = 24});
    gAirGroups[10].readyCount = c.ready;
    gCampaignState.aircraftPool[3][1] = c.pool;
    gLocations[301].supply = c.supply;
    RunAirReplacementPhase();
    EXPECT_EQ(gAirGroups[2400].parentGroup, 0) << int{c.ready} << " " << c.pool << " " << c.supply;
    EXPECT_EQ(gCampaignState.aircraftPool[3][1], c.pool);
  }
}

TEST_F(AirReplacementTest, AFullPlaneTableEndsThePhaseWithoutTakingFromThePool) {
  PlaceAirGroup(11, {.aircraftType = 3, .location = 300, .maxPlanesOverride = 24});
  // No free entry to reuse and no room to add one: both are needed for the plane table to count as
  // full.
  gPlaneFreeHead = 0;
  gPlaneCount = MAX_PLANES;
  RunAirReplacementPhase();
  // The sub-group is claimed before its planes are created, so it keeps its parent although no
  // plane was found. The pool is charged later than that, which is why it still holds 50.
  EXPECT_EQ(gAirGroups[2400].parentGroup, 10);
  EXPECT_EQ(gAirGroups[2401].parentGroup, 0) << "the phase ended at the first group";
  EXPECT_EQ(gCampaignState.aircraftPool[3][1], 50);
}

TEST_F(AirReplacementTest, TheComputerRaisesTheTemplatesOfItsBaseForces) {
  gComputerSide = AI_PLAYS_ALLIED;
  Location& base = gLocations[300];
  base.airfield = 4;
  base.aviationSupportRequired = 200;
  // The base leads to its unit through baseForceUnit, and the unit to its template through
  // formation. The template's counts are multiplied by the airfield size, here 4.
  base.baseForceUnit = 1000;
  Location& unit = PlaceGroundUnit(1000, 30, 30, 1);
  Location& form = PlaceGroundUnit(1001, 0, 0, 1);
  unit.formation = 1001;
  unit.devices[0] = 254;
  unit.toeCounts[0] = 20;
  unit.devices[1] = 254;
  unit.toeCounts[1] = 240;
  form.deviceCounts[1] = 70;
  unit.devices[2] = 40;
  unit.toeCounts[2] = 3;
  form.deviceCounts[2] = 2;
  unit.devices[3] = 41;
  unit.toeCounts[3] = 30;
  form.deviceCounts[3] = 2;
  form.deviceCounts[4] = 9;  // no device in the unit's slot
  unit.devices[5] = 42;
  unit.toeCounts[5] = 100;
  form.deviceCounts[5] = 20000;  // times the airfield: beyond the count's range

  ReinforceAiBaseForces();

  // Device 254 is also raised to the support the base requires: 20 becomes 200. In the next slot
  // 70 * 4 = 280 exceeds both 200 and the present 240, so the product wins.
  EXPECT_EQ(unit.toeCounts[0], 200);
  EXPECT_EQ(unit.toeCounts[1], 280);
  EXPECT_EQ(unit.toeCounts[2], 8);
  // 2 * 4 = 8 is below the present 30, and counts are not lowered.
  EXPECT_EQ(unit.toeCounts[3], 30);
  EXPECT_EQ(unit.toeCounts[4], 0);
  // 20000 * 4 = 80000 does not fit an int16_t, so the count stops at its maximum instead of
  // wrapping.
  EXPECT_EQ(unit.toeCounts[5], INT16_MAX);

  gComputerSide = AI_PLAYS_JAPANESE;
  // Put back to 3 because the first call made it 8; it stays at 3 now that the computer no longer
  // plays this base's side.
  unit.toeCounts[2] = 3;
  ReinforceAiBaseForces();
  EXPECT_EQ(unit.toeCounts[2], 3);
}

}  // namespace

/*
 * Checks how air groups launch strikes, patrols and searches as flights, how flight slots are
 * taken and freed, and how flights split. Launches draw on shared global tables: they move ready
 * planes from the group into a flight and update supply, ordnance and base counters. With the
 * tables cleared before each test, slots are handed out from 1 upward, which is why the tests read
 * gFlights[1] and gFlights[2] directly. The last test covers the reach of headquarters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/device_codes.h"
#include "world/flight.h"

namespace {

class FlightsTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    // The flight tables are globals that outlive a test. Without this reset, slot numbers and the
    // strike lead would carry over, and the fixed slot indexes in the tests would not hold.
    memset(gFlights, 0, sizeof(gFlights));
    memset(gFlightIcons, 0, sizeof(gFlightIcons));
    gFlightSlotCount = 0;
    gFlightFreeHead = 0;
    gStrikeLeadFlight = 0;
    gAirPhase = 1;
    // Base 300 belongs to side 1 and has the supply that launches use up. Bases 301 and 302 belong
    // to side 0 and lie five hexes from it in different directions, within the strike range of 10
    // that PlaceGroup sets.
    PlaceBase(300, 20, 20, 1).supply = 10000;
    PlaceBase(301, 25, 20, 0);
    PlaceBase(302, 20, 25, 0);
    PlaceAircraftType(1, {.name = "Dauntless", .kind = 3, .range = 40});
  }

  // A group at the place with `planes` crewed ready planes and the mission.
  static void PlaceGroup(int16_t id, int16_t place, int planes, int16_t mission = 1) {
    PlaceAirGroup(id, {.name = "VB-6", .side = 1, .location = place, .experience = 99, .morale = 99});
    gAirGroups[id].mission = mission;
    gAirGroups[id].strikeRange = 10;
    // Pilots and planes are added in pairs, so each plane has a crew. The count runs last so that
    // it takes in the planes just added.
    for (int i = 0; i < planes; ++i) SeatPilot(AddGroupPilot(id, {.experience = 70}), AddGroupPlane(id));
    CountAirGroupPlanes(id);
  }

  // A flight of `planes` flying planes of group 10.
  static int32_t FlightOf(int planes, uint16_t altitude, int16_t kind = FLIGHT_KIND_STRIKE) {
    // Builds the flight by hand instead of through a launch, so a test can pick its exact size and
    // altitude without range or supply rules coming in.
    int32_t flight = TakeFlightSlot();
    gFlights[flight].mission = kind;
    gFlights[flight].altitude = altitude;
    gFlights[flight].airGroup = 10;
    for (int i = 0; i < planes; ++i) {
      int32_t plane = AddGroupPlane(10, PLANE_FLYING);
      // Each plane names its flight before the chain is rebuilt. The rebuild covers just this one
      // slot, and no plane count is set by hand.
      gPlane[plane].flight = static_cast<int16_t>(flight);
    }
    RebuildFlightChains(flight, flight);
    return flight;
  }
};

TEST_F(FlightsTest, SlotsComeFromTheFreeListThenTheHighWaterMark) {
  EXPECT_EQ(TakeFlightSlot(), 1);
  EXPECT_EQ(TakeFlightSlot(), 2);
  EXPECT_EQ(TakeFlightSlot(), 3);
  DeleteFlight(2);
  // The mark is one past the highest slot in use. Deleting 2 leaves it at 4 because slot 3 is
  // still taken; deleting 3 later drops it to 3, since slot 2 has been taken again by then.
  EXPECT_EQ(gFlightSlotCount, 4);
  EXPECT_EQ(TakeFlightSlot(), 2);
  DeleteFlight(3);
  EXPECT_EQ(gFlightSlotCount, 3) << "the mark falls past free slots at the top";
  DeleteFlight(0);
  DeleteFlight(3);  // already free: nothing
  // Fakes a full table by setting the mark to its limit with an empty free list. Slot 0 then means
  // that none was available.
  gFlightSlotCount = MAX_FLIGHTS;
  gFlightFreeHead = 0;
  EXPECT_EQ(TakeFlightSlot(), 0) << "a full table gives no slot";
}

TEST_F(FlightsTest, AStrikeSendsTheReadyPlanesAtTheTarget) {
  PlaceGroup(10, 300, 3);
  CreateStrikeMission(10, 301);
  // One flight gives a count of 2, because slot 0 stands for no flight and is not handed out.
  ASSERT_EQ(gFlightSlotCount, 2);
  const Flight& flight = gFlights[1];
  EXPECT_EQ(flight.planeCount, 3);
  EXPECT_EQ(flight.mission, FLIGHT_KIND_STRIKE);
  EXPECT_EQ(flight.target, 301);
  EXPECT_EQ(flight.distance, 5);
  EXPECT_EQ(flight.destX, 25);
  EXPECT_EQ(gFlightIcons[1].side, 1);
  EXPECT_EQ(gAirGroups[10].readyCount, 0);
  EXPECT_EQ(gAirGroups[10].distanceLoad, 20);
  EXPECT_EQ(gLocations[301].pulseMarkA, 1);
  // Three planes launched cost the base three points of supply.
  EXPECT_EQ(gLocations[300].supply, 10000 - 3);
  int chained = 0;
  // A flight's planes are chained through nextFree, ending at 0. Walking the chain shows that the
  // planes themselves were moved, not just the flight's count.
  for (int32_t plane = flight.firstPlane; plane != 0; plane = gPlane[plane].nextFree) {
    EXPECT_EQ(gPlane[plane].state, PLANE_FLYING);
    EXPECT_EQ(gPlane[plane].flight, 1);
    ++chained;
  }
  EXPECT_EQ(chained, 3);
  EXPECT_GT(flight.bestPilotSkill, 0);
}

TEST_F(FlightsTest, AReconnaissanceStrikeSendsOnePlane) {
  // Mission 7 makes the strike a reconnaissance, so one of the three ready planes goes.
  PlaceGroup(10, 300, 3, 7);
  CreateStrikeMission(10, 301);
  EXPECT_EQ(gFlights[1].mission, FLIGHT_KIND_RECON);
  EXPECT_EQ(gFlights[1].planeCount, 1);
}

TEST_F(FlightsTest, ALaterStrikeAtTheSameDistanceFollowsTheLead) {
  PlaceGroup(10, 300, 2);
  PlaceGroup(11, 300, 2);
  CreateStrikeMission(10, 301);
  // Group 11 is ordered at 302, but its distance of five equals the lead's, so it joins flight 1
  // and takes over target 301.
  CreateStrikeMission(11, 302);
  EXPECT_EQ(gStrikeLeadFlight, 1);
  EXPECT_EQ(gFlights[2].leadFlight, 1);
  EXPECT_EQ(gFlights[2].target, 301);
}

TEST_F(FlightsTest, AnEnemyStrikeAtTheLeadsDistanceKeepsItsOwnTarget) {
  PlaceGroup(10, 300, 2);  // Allied, at base 300, five hexes from base 301
  // The fixture sets supply on base 300 alone, so the base that launches the second strike is
  // stocked here.
  gLocations[301].supply = 10000;
  PlaceGroup(12, 301, 2);
  // PlaceGroup puts groups on side 1. Changing the side makes this group an enemy of the lead
  // flight; joining that flight would have aimed it at 301, the base it takes off from.
  gAirGroups[12].side = 0;
  CreateStrikeMission(10, 301);
  CreateStrikeMission(12, 300);
  ASSERT_EQ(gFlights[2].planeCount, 2);
  EXPECT_EQ(gFlights[2].target, 300) << "not sent at its own base";
  EXPECT_EQ(gFlights[2].leadFlight, 0);
  EXPECT_EQ(gStrikeLeadFlight, 1);
}

TEST_F(FlightsTest, TargetsOutOfRangeOrAnOverloadedCarrierLaunchNothing) {
  PlaceGroup(10, 300, 3);
  gAirGroups[10].strikeRange = 4;
  CreateStrikeMission(10, 301);
  EXPECT_EQ(gFlightSlotCount, 0) << "out of range: no slot taken";

  PlaceShip(5, 5, 1, 10);
  gShips[5].baseId = 300;
  // A group aboard a ship has SHIP_ID_BASE plus the ship's id as its location. Twelve planes are
  // too many for this ship, so all twelve stay ready.
  PlaceGroup(11, SHIP_ID_BASE + 5, 12);
  CreateStrikeMission(11, 301);
  EXPECT_EQ(gFlights[1].planeCount, 0);
  EXPECT_EQ(gAirGroups[11].readyCount, 12);
}

TEST_F(FlightsTest, ACarrierGroupWithoutReplacementsSendsNoMoreThanItsServingPilots) {
  PlaceShip(7, 7, 1, 40);
  AddShip(7, 7, 300);
  PlaceGroup(10, SHIP_ID_BASE + 7, 2);
  // These six pilots have an availableTurn of 1 and do not count as serving, which leaves the two
  // from PlaceGroup. Their planes still count as ready, so 8 planes less 2 launched leaves 6.
  for (int i = 0; i < 6; ++i) {
    SeatPilot(AddGroupPilot(10, {.experience = 70, .availableTurn = 1}), AddGroupPlane(10));
  }
  CountAirGroupPlanes(10);
  gAirGroups[10].noReplacements = 1;

  CreateStrikeMission(10, 301);

  EXPECT_EQ(gFlights[1].planeCount, 2) << "in port, half of 8 planes; two serving pilots";
  EXPECT_EQ(gAirGroups[10].readyCount, 6);
}

TEST_F(FlightsTest, APatrolFliesItsShareOverTheHomeBase) {
  PlaceAircraftType(2, {.name = "Wildcat", .kind = 0, .range = 12});
  PlaceGroup(10, 300, 4, 3);
  gAirGroups[10].aircraftType = 2;
  // Half of four planes is two: two fly, two stay ready. A patrol has no target, so its
  // destination is the home base's own hex.
  gAirGroups[10].searchPercent = 50;
  CreateAirMission(10);
  const Flight& flight = gFlights[1];
  EXPECT_EQ(flight.mission, FLIGHT_KIND_PATROL);
  EXPECT_EQ(flight.planeCount, 2);
  EXPECT_EQ(flight.target, 0);
  EXPECT_EQ(flight.destX, 20);
  EXPECT_EQ(flight.destY, 20);
  EXPECT_EQ(gLocations[300].capPlanes, 2);
  EXPECT_EQ(gAirGroups[10].readyCount, 2);

  PlaceGroup(11, 300, 4, 8);  // a search group of dive bombers
  gAirGroups[11].searchPercent = 100;
  gAirPhase = 4;
  CreateAirMission(11);
  EXPECT_EQ(gFlights[2].planeCount, 0) << "searches do not fly at night";
}

TEST_F(FlightsTest, ALaunchCutToNoPlanesStillSendsOneUnlessItsStoresAreEmpty) {
  // A strike held to the atomic bombs left: none left, none flies; one left, one flies.
  PlaceGroup(10, 300, 3);
  // Weapon device 197 ties the strike to the stock of atomic bombs.
  gAirGroups[10].weaponDevices[0] = 197;
  gCampaignState.atomicBombs = 0;
  CreateStrikeMission(10, 301);
  EXPECT_EQ(gFlights[1].planeCount, 0);
  EXPECT_EQ(gAirGroups[10].readyCount, 3);
  gCampaignState.atomicBombs = 1;
  CreateStrikeMission(10, 301);
  // The second strike sits in slot 2, so the launch that sent no planes still used up slot 1.
  EXPECT_EQ(gFlights[2].planeCount, 1);
  EXPECT_EQ(gAirGroups[10].readyCount, 2);

  // A carrier's strike (in port: half of its three planes) held to its aviation
  // ordnance: none left, none flies.
  PlaceShip(6, 6, 1, 40);
  AddShip(6, 6, 300);
  // The ship's last device slot holds the aviation ordnance, and the ammoLarge entry of the same
  // slot is its stock.
  gShips[6].devices[SHIP_SLOTS - 1] = DEVICE_AVIATION_ORDNANCE;
  gShips[6].ammoLarge[SHIP_SLOTS - 1] = 0;
  PlaceGroup(12, SHIP_ID_BASE + 6, 3);
  CreateStrikeMission(12, 301);
  EXPECT_EQ(gAirGroups[12].readyCount, 3);
  gShips[6].ammoLarge[SHIP_SLOTS - 1] = 2;
  CreateStrikeMission(12, 301);
  // Half of three planes rounds down to one, so two stay ready and the stock falls from 2 to 1.
  // The stock of 2 did not limit this launch.
  EXPECT_EQ(gAirGroups[12].readyCount, 2);
  EXPECT_EQ(gShips[6].ammoLarge[SHIP_SLOTS - 1], 1);

  // Half of a single fighter on patrol.
  PlaceAircraftType(2, {.name = "Wildcat", .kind = 0, .range = 12});
  PlaceGroup(11, 300, 1, 3);
  gAirGroups[11].aircraftType = 2;
  gAirGroups[11].searchPercent = 50;
  CreateAirMission(11);
  EXPECT_EQ(gFlights[2].planeCount, 1);
}

TEST_F(FlightsTest, APatrolPlanesFirstRadarEndsTheLookAtItsSlots) {
  constexpr int16_t BOMB = 30;
  constexpr int16_t RADAR = 31;
  DefineDevice(BOMB, DEVICE_TYPE_GP_BOMB, 5);
  DefineDevice(RADAR, DEVICE_TYPE_AIR_RADAR, 1);
  PlaceAircraftType(2, {.name = "Wildcat", .kind = 0, .range = 12});
  PlaceGroup(10, 300, 1, 3);
  AirGroup& group = gAirGroups[10];
  group.aircraftType = 2;
  group.searchPercent = 100;
  // The radar sits between two bombs, so the test can tell a slot handled before the radar from
  // one after it.
  const uint8_t load[3] = {BOMB, RADAR, BOMB};
  for (int slot = 0; slot < 3; ++slot) {
    group.weaponDevices[slot] = load[slot];
    group.weaponCounts[slot] = 4;
  }
  // The plane carries its own copy of the load. The checks below read that copy, because the
  // launch strips the plane's slots.
  int32_t plane = gAirGroups[10].firstPlane;
  for (int slot = 0; slot < 3; ++slot) {
    gPlane[plane].loadout[slot] = load[slot];
    gPlane[plane].loadoutCount[slot] = 4;
  }

  CreateAirMission(10);

  // Stops here if the plane did not fly, as the loadout checks would then say nothing about
  // patrols.
  ASSERT_EQ(gPlane[plane].flight, 1);
  EXPECT_EQ(gFlights[1].radarDevice, RADAR);
  EXPECT_EQ(gPlane[plane].loadout[0], 0) << "a patrol leaves its bombs at home";
  EXPECT_EQ(gPlane[plane].loadout[1], RADAR);
  EXPECT_EQ(gPlane[plane].loadout[2], BOMB) << "a slot after the radar is not looked at";
}

TEST_F(FlightsTest, SplittingMovesHalfOrAPortion) {
  // The planes moved are half, rounded down, plus one: 2 gives 1 + 1 = 2, 3 gives 1 + 1 = 2, and 8
  // gives 4 + 1 = 5. A flight of two therefore moves whole and leaves the old slot with no planes.
  struct Case {
    int planes;
    int moved;
  } cases[] = {{2, 2}, {3, 2}, {8, 5}};
  for (const Case& c : cases) {
    int32_t flight = FlightOf(c.planes, 10000);
    // Read after FlightOf has taken its slot and before the split, so it is the number the split's
    // new flight will get.
    int32_t before = gFlightSlotCount;
    SplitFlight(flight);
    int32_t added = before;  // the next slot from the high-water mark
    EXPECT_EQ(gFlights[flight].planeCount, c.planes - c.moved) << c.planes;
    EXPECT_EQ(gFlights[added].planeCount, c.moved) << c.planes;
    EXPECT_EQ(gFlights[added].leadFlight, flight);
  }
}

TEST_F(FlightsTest, CreationAndSplitsSetTheCombatWorkingFields) {
  PlaceGroup(10, 300, 8);
  CreateStrikeMission(10, 301);
  // The size is read back instead of fixed, so the test does not depend on how many of the eight
  // planes the strike sends. At least two are needed for a split.
  const int16_t launched = gFlights[1].planeCount;
  ASSERT_GE(launched, 2);
  EXPECT_EQ(gFlights[1].combatMark, -1);
  EXPECT_EQ(gFlights[1].splitPlaneCount, 0);
  // The slot the split takes still holds an earlier phase's values.
  Flight& stale = gFlights[2];
  stale.phaseFlags[0] = stale.phaseFlags[1] = 1;
  stale.splitMark = 9;
  stale.splitSpan = 9;

  SplitFlight(1);

  const Flight& split = gFlights[2];
  const int16_t moved = split.planeCount;
  EXPECT_EQ(moved, launched / 2 + 1);
  EXPECT_EQ(gFlights[1].planeCount, launched - moved);
  // The field starts at 0 on launch and then records the change. If eight planes flew, five would
  // move, leaving -5 here and 5 on the new flight.
  EXPECT_EQ(gFlights[1].splitPlaneCount, -moved) << "both counts of the old flight fall by the planes moved";
  EXPECT_EQ(split.splitPlaneCount, moved);
  EXPECT_EQ(split.combatMark, -1);
  EXPECT_EQ(split.phaseFlags[0], 0);
  EXPECT_EQ(split.phaseFlags[1], 0);
  EXPECT_EQ(split.splitMark, 0);
  // A split sets this field to 5280, not to zero like the marks above.
  EXPECT_EQ(split.splitSpan, 5280);
}

TEST_F(FlightsTest, LargeLowStrikesSplitIntoFours) {
  int32_t flight = FlightOf(12, 10000);
  // Twelve planes at altitude 10000 become three flights of four, the new ones in slots 2 and 3.
  // At 20000 a group of nine leaves instead, and 12 - 9 = 3 remain.
  SplitLargeFlight(flight);
  EXPECT_EQ(gFlights[flight].planeCount, 4);
  EXPECT_EQ(gFlights[2].planeCount, 4);
  EXPECT_EQ(gFlights[3].planeCount, 4);
  int32_t high = FlightOf(12, 20000);
  SplitLargeFlight(high);
  EXPECT_EQ(gFlights[high].planeCount, 3) << "high flights split off nines";
}

TEST_F(FlightsTest, HeadquartersReachIsTheirCommandRadius) {
  // The headquarters is two hexes from base 300 with a radius of 3, so the base is in reach.
  Location& hq = PlaceHeadquarters(5, 22, 20, 1, 4, 3);
  hq.hqKind = 4;
  EXPECT_EQ(FindNearestHeadquarters(300), 5);
  EXPECT_TRUE(IsInHeadquartersRange(300));
  // Asked about place 7005, the search gives that same id back instead of headquarters 5.
  EXPECT_EQ(FindNearestHeadquarters(7005), 7005);
  // Damage of 60 puts the headquarters out of use although its distance has not changed.
  hq.rDamage = 60;
  EXPECT_EQ(FindNearestHeadquarters(300), 0);
  EXPECT_FALSE(IsInHeadquartersRange(300));
}

}  // namespace

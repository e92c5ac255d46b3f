/*
 * Drives air group transfers and the diversion of carrier flights through a small hand-built
 * world, then checks where groups, planes and pilots end up. A transfer test adds planes, writes
 * the destination into the group and runs one of the transfer routines, which works from the
 * global tables. The diversion tests put a flight in the air from a carrier, damage her and look
 * for a new home for it. Both kinds share those global tables, so set-up order matters: crews and
 * planes first, then the order or the damage, then the call. Where the outcome hangs on dice, the
 * draws are scripted in the order the code takes them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/air_landing.h"
#include "combat/air_transfers.h"
#include "tests/combat/air_landing_fixture.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FAR_BASE = 310;   // hex 13,10: 3 hexes from the group's base
constexpr int16_t SECOND_CARRIER = 41;

class AirTransferTest : public AirLandingTest {
 protected:
  void SetUp() override {
    // The parent set-up has to come first, since the extra field is added to the world it builds.
    AirLandingTest::SetUp();
    PlaceField(FAR_BASE, 13, 10, 3, "Henderson");
  }

  // A ready plane of the group with a seated pilot of the given experience.
  static int32_t ReadyPlane(int16_t group, uint8_t experience = 50) {
    int32_t plane = AddGroupPlane(group, PLANE_READY);
    // Seating links pilot and plane both ways, so tests can reach either one from the other.
    SeatPilot(AddGroupPilot(group, {.experience = experience}), plane);
    return plane;
  }

  // Call this after the last plane is added: the counts are taken here, and planes added later
  // would be missing from them. The target is written straight into the group.
  static void OrderTransfer(int16_t group, int16_t destination) {
    CountAirGroupPlanes(group);
    gAirGroups[group].transferTarget = destination;
  }
};

// Each case spoils one condition of an otherwise flyable transfer. The group must stay at home in
// all of them, but only the clash of headquarters also wipes the order; the others leave it
// standing for a later attempt.
TEST_F(AirTransferTest, OrdersThatCannotBeFlownNowStayPendingOrAreCancelled) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool cancelled;
  };
  const Case cases[] = {
      {"wrecked runway at home", [] { gLocations[BASE].rDamage = 100; }, false},
      {"beyond the day's range", [] { gAirGroups[GROUP].distanceLoad = 10; }, false},
      {"already past the day's range", [] { gAirGroups[GROUP].distanceLoad = 20; }, false},
      {"no airfield there", [] { gLocations[FAR_BASE].airfield = 0; }, false},
      {"enemy base", [] { gLocations[FAR_BASE].side = SIDE_JAPANESE; }, false},
      {"home-bound headquarters, other command",
       [] {
         gAirGroups[GROUP].hq = 107;
         gLocations[FAR_BASE].hq = 5;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAirWorld();
    PlaceAircraftType(1, {.kind = KIND_FIGHTER, .range = 12});
    PlaceField(BASE, 10, 10, 4, "Midway");
    PlaceField(FAR_BASE, 13, 10, 3, "Henderson");
    PlaceAirGroup(GROUP, {.location = BASE});
    ReadyPlane(GROUP);
    OrderTransfer(GROUP, FAR_BASE);
    // The spoiling step runs last, because the reset and the placements above would overwrite it.
    c.setUp();
    TransferAirGroupPlanes();
    EXPECT_EQ(gAirGroups[GROUP].locationId, BASE);
    EXPECT_EQ(gAirGroups[GROUP].transferTarget, c.cancelled ? 0 : FAR_BASE);
  }
}

// The base list offers a float group any coastal base, airfield or not; the player's
// picks carry it there, while the computer's transfers still want an airfield.
TEST_F(AirTransferTest, APlayersPickTakesAFloatGroupToABaseWithoutAnAirfield) {
  struct Case {
    const char* name;
    void (*transfer)();
    bool homeClosed;
    bool moves;
  };
  // The destination has an airfield of size 0, so the cases differ in who moves the group and
  // whether the home runway is usable. A wrecked runway at home holds back even a float group that
  // the player has picked.
  const Case cases[] = {
      {"computer", [] { TransferAirGroupPlanes(); }, false, false},
      {"base list", [] { TransferPendingAirGroups(); }, false, true},
      {"base list, home runway closed", [] { TransferPendingAirGroups(); }, true, false},
      {"map pick", [] { TransferAirGroupNow(GROUP); }, false, true},
      {"map pick, home runway closed", [] { TransferAirGroupNow(GROUP); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAirWorld();
    PlaceAircraftType(1, {.kind = KIND_FLOAT_PLANE, .range = 12});
    PlaceField(BASE, 10, 10, 4, "Midway");
    PlaceField(FAR_BASE, 13, 10, 0, "Tulagi");
    PlaceAirGroup(GROUP, {.location = BASE});
    ReadyPlane(GROUP);
    OrderTransfer(GROUP, FAR_BASE);
    if (c.homeClosed) gLocations[BASE].rDamage = 100;
    c.transfer();
    EXPECT_EQ(gAirGroups[GROUP].locationId, c.moves ? FAR_BASE : BASE);
  }
}

// Counterpart of the cancelled case above: with 107 on both sides the order is flown. Arrival
// clears the order and charges the 3 hexes to the group's distance for the day.
TEST_F(AirTransferTest, AHomeBoundGroupMovesWithinItsOwnCommand) {
  gAirGroups[GROUP].hq = 107;
  gLocations[FAR_BASE].hq = 107;
  ASSERT_EQ(LocationDistance(BASE, FAR_BASE), 3);
  // Trouble needs a draw above the pilot's experience, so 100 keeps the landing dice from
  // upsetting the result.
  ReadyPlane(GROUP, 100);
  OrderTransfer(GROUP, FAR_BASE);
  TransferAirGroupPlanes();
  EXPECT_EQ(gAirGroups[GROUP].locationId, FAR_BASE);
  EXPECT_EQ(gAirGroups[GROUP].transferTarget, 0);
  EXPECT_EQ(gAirGroups[GROUP].distanceLoad, 3);
}

TEST_F(AirTransferTest, PilotsInTroubleCrashOrLandHardInTheOrderOfTheirDice) {
  // The names follow the scripted fates. Planes are handled newest first, so the last one created
  // takes the first draws.
  int32_t crashes = ReadyPlane(GROUP);
  int32_t landsHard = ReadyPlane(GROUP);
  int32_t landsWell = ReadyPlane(GROUP);
  int32_t wellPilot = gPlane[landsWell].pilot;
  OrderTransfer(GROUP, FAR_BASE);
  int32_t lossesBefore = gCampaignState.operationalLosses[1];
  // The chain lists the newest plane first. Each: trouble (experience, then fatigue),
  // the crash (the damage draw first), the trouble test again and the hard landing.
  ScriptDiceDraws({0, 99, 0, 99,       // lands well: never in trouble
                   0, 99, 99, 20, 0,   // lands hard: in trouble only the second time
                   99, 20, 0});        // crashes: in trouble at once
  TransferAirGroupPlanes();
  // Nothing left over shows that all twelve draws were used; an extra or missing test would shift
  // every later plane's fate.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);

  EXPECT_EQ(gPlane[crashes].state, PLANE_FREE);
  EXPECT_EQ(gCampaignState.operationalLosses[1] - lossesBefore, 1);
  EXPECT_EQ(gPlane[landsHard].state, PLANE_REPAIRING);
  // A hard landing costs the plane its pilot, unlike the overland move further down, where the
  // pilot stays seated.
  EXPECT_EQ(gPlane[landsHard].pilot, 0);
  EXPECT_EQ(gPlane[landsWell].state, PLANE_READY);
  EXPECT_EQ(gPilot[wellPilot].fatigue, 3);
  EXPECT_EQ(gAirGroups[GROUP].readyCount, 1);
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, 1);
}

// A ferry flight on a tired pilot: the fatigue byte holds at its top, not wrapping
// round to a rested pilot, whatever the landing brings.
TEST_F(AirTransferTest, AWornOutPilotsFatigueHoldsAtItsTop) {
  const int32_t pilot = gPlane[ReadyPlane(GROUP)].pilot;
  // The 3-hex flight adds at least 3, and 254 + 3 = 257 would wrap to 1 in a byte.
  gPilot[pilot].fatigue = 254;
  OrderTransfer(GROUP, FAR_BASE);
  TransferAirGroupPlanes();
  EXPECT_EQ(gPilot[pilot].fatigue, 255);
}

// The base and the carrier share a hex, so no distance is flown and no fatigue is added. With
// experience 0 almost any landing test would find trouble, so two planes still ready point to none
// being made. The deck work grows by one for each plane.
TEST_F(AirTransferTest, AHopOntoACarrierInTheSameHexOnlyKeepsItsDeckCrewBusy) {
  ReadyPlane(GROUP, 0);
  ReadyPlane(GROUP, 0);
  int16_t workBefore = gShips[CARRIER].tenderLoad;
  OrderTransfer(GROUP, SHIP_ID_BASE + CARRIER);
  TransferAirGroupPlanes();
  EXPECT_EQ(gAirGroups[GROUP].locationId, SHIP_ID_BASE + CARRIER);
  EXPECT_EQ(gShips[CARRIER].tenderLoad - workBefore, 2);
  EXPECT_EQ(gAirGroups[GROUP].readyCount, 2);
  for (int32_t id = 1; id < gPlaneCount; ++id) EXPECT_EQ(gPilot[gPlane[id].pilot].fatigue, 0);
}

TEST_F(AirTransferTest, PlanesThatCannotFlyStayBehindInASubGroupThatTakesTheGroupSettings) {
  ReadyPlane(GROUP, 100);
  int32_t inRepair = AddGroupPlane(GROUP, PLANE_REPAIRING);
  int32_t spare = AddGroupPlane(GROUP, PLANE_RESERVE);
  int32_t idlePilot = AddGroupPilot(GROUP, {.experience = 100});  // flies the spare
  // Not available until turn 5, so he cannot take the spare plane and is left with the grounded
  // ones.
  int32_t restingPilot = AddGroupPilot(GROUP, {.availableTurn = 5});
  gAirGroups[GROUP].noUpgrade = 1;
  OrderTransfer(GROUP, FAR_BASE);

  TransferAirGroupPlanes();

  // No sub-group exists yet, so the split must take the first free row.
  const int16_t behind = static_cast<int16_t>(FIRST_FREE_GROUP_ID);
  ASSERT_EQ(gAirGroups[behind].parentGroup, GROUP);
  EXPECT_EQ(gAirGroups[behind].locationId, BASE);
  EXPECT_EQ(gAirGroups[behind].noUpgrade, 1);
  EXPECT_EQ(gPlane[inRepair].airGroup, behind);
  EXPECT_EQ(gAirGroups[behind].damagedCount, 1);
  EXPECT_EQ(gPilot[restingPilot].airGroup, behind);
  // The spare found a pilot and went along.
  EXPECT_EQ(gPlane[spare].airGroup, GROUP);
  EXPECT_EQ(gPlane[spare].pilot, idlePilot);
  EXPECT_EQ(gAirGroups[GROUP].locationId, FAR_BASE);
}

// With no row left for a split, the plane under repair travels with the group instead of being
// lost or left without an owner.
TEST_F(AirTransferTest, WithEverySubGroupRowTakenGroundedPlanesGoAlongWithTheirGroup) {
  for (int16_t slot = FIRST_FREE_GROUP_ID; slot < MAX_AIR_GROUPS; ++slot) {
    // Parent 5 keeps these rows from counting as sub-groups of the moving group, which would
    // otherwise take them back on arrival and free rows.
    PlaceAirGroup(slot, {.name = "Other", .location = FAR_BASE, .parentGroup = 5});
  }
  ReadyPlane(GROUP, 100);
  int32_t inRepair = AddGroupPlane(GROUP, PLANE_REPAIRING);
  OrderTransfer(GROUP, FAR_BASE);
  TransferAirGroupPlanes();
  EXPECT_EQ(gPlane[inRepair].airGroup, GROUP);
  EXPECT_EQ(gAirGroups[GROUP].locationId, FAR_BASE);
  // Row 0 stands for no group. It must stay blank, or the failed search for a row has been used as
  // if it were a real one.
  EXPECT_EQ(gAirGroups[0].aircraftType, 0);
  EXPECT_EQ(gAirGroups[0].firstPlane, 0);
}

TEST_F(AirTransferTest, ABaseListPickBeyondFlyingRangeGoesByLandWithEveryPilotInHisPlane) {
  constexpr int16_t ROAD_END = 311;
  PlaceField(ROAD_END, 30, 10, 3, "Lae");
  ASSERT_GT(LocationDistance(BASE, ROAD_END), 12);
  const int32_t flying = ReadyPlane(GROUP);
  const int32_t pilot = gPlane[flying].pilot;
  AddGroupPlane(GROUP, PLANE_RESERVE);
  OrderTransfer(GROUP, ROAD_END);
  // The grid is indexed by x times the map size plus y, here hex 30,10. The note on the next line
  // must follow a direct write like this one.
  gHexRangeGrid[30 * MAP_SIZE + 10] = 5;  // the last overland fill reached it
  NoteHexRangeGridWritten();
  TransferPendingAirGroups();
  const AirGroup& g = gAirGroups[GROUP];
  EXPECT_EQ(g.locationId, ROAD_END);
  EXPECT_EQ(g.transferTarget, 0);
  EXPECT_EQ(g.distanceLoad, 1);
  // Going by land puts every plane under repair, the unmanned reserve included, and costs 1 of the
  // day's distance rather than the hexes covered.
  EXPECT_EQ(g.damagedCount, g.totalCount);
  EXPECT_EQ(g.readyCount, 0);
  EXPECT_EQ(g.reserveCount, 0);
  EXPECT_EQ(gPlane[flying].state, PLANE_REPAIRING);
  EXPECT_EQ(gPlane[flying].pilot, pilot) << "a plane under repair keeps its pilot";
  EXPECT_EQ(gPilot[pilot].plane, flying);
  // The grid is shared by all tests, so the faked route is removed again.
  ClearFloodFills();
}

TEST_F(AirTransferTest, ArrivingWhereTwoOfItsSubGroupsWaitTheGroupTakesBothBack) {
  ReadyPlane(GROUP, 100);
  for (int16_t slot : {2400, 2401}) {
    PlaceAirGroup(slot, {.location = FAR_BASE, .parentGroup = GROUP});
    AddGroupPlane(slot, PLANE_REPAIRING);
  }
  OrderTransfer(GROUP, FAR_BASE);
  TransferAirGroupPlanes();
  EXPECT_EQ(gAirGroups[2400].aircraftType, 0);
  EXPECT_EQ(gAirGroups[2401].aircraftType, 0);
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, 2);
  // Counting the lines tells two mergers from one; a plain search for the text would pass with
  // either.
  int combining = 0;
  for (const std::string& line : notices_.Lines()) {
    combining += line.find("VF-2 sub-groups ~ COMBINING at Henderson") != std::string::npos;
  }
  EXPECT_EQ(combining, 2);
}

// The carrier's planes are in the air when her deck is wrecked.
class DiversionTest : public AirTransferTest {
 protected:
  void SetUp() override {
    AirTransferTest::SetUp();
    // Closing the home field takes it out of the search, as it also lies near the flight.
    gLocations[BASE].airfield = 0;
    PlaceAirGroup(GROUP, {.location = SHIP_ID_BASE + CARRIER});
    flight_ = LaunchFlight(GROUP, 2, 3);
    gFlights[flight_].destX = 12;  // a hex from Henderson; a fighter's diversion reach is 4
  }
  int32_t flight_ = 0;
};

TEST_F(DiversionTest, PlanesOfADeckWreckedBeyondHalfGoToTheNearestFitField) {
  // Damage and flooding are added: 30 + 20 = 50 leaves the flight alone, 30 + 21 = 51 diverts it.
  // The first pass changes nothing, so the second can use the same flight.
  for (int flooding : {20, 21}) {
    SCOPED_TRACE(flooding);
    gShips[CARRIER].damage = 30;
    gShips[CARRIER].flooding = static_cast<int16_t>(flooding);
    DivertCarrierPlanes();
    const int16_t group = gFlights[flight_].airGroup;
    if (flooding == 20) {
      EXPECT_EQ(group, GROUP);
      continue;
    }
    ASSERT_GE(group, FIRST_FREE_GROUP_ID);
    EXPECT_EQ(gAirGroups[group].locationId, FAR_BASE);
    EXPECT_EQ(gAirGroups[group].parentGroup, GROUP);
    // Flight, planes and pilots must all name the new sub-group; one left behind would belong to
    // two groups at once.
    for (int32_t plane : PlanesOf(flight_)) {
      EXPECT_EQ(gPlane[plane].airGroup, group);
      EXPECT_EQ(gPilot[gPlane[plane].pilot].airGroup, group);
    }
    EXPECT_TRUE(notices_.Has("VF-2 planes diverting to Henderson"));
  }
}

TEST_F(DiversionTest, WithEverySubGroupRowTakenTheFlightStaysWithItsGroup) {
  for (int16_t slot = FIRST_FREE_GROUP_ID; slot < MAX_AIR_GROUPS; ++slot) {
    PlaceAirGroup(slot, {.name = "Other", .location = BASE, .parentGroup = 5});
  }
  gShips[CARRIER].damage = 60;
  DivertCarrierPlanes();
  EXPECT_EQ(gFlights[flight_].airGroup, GROUP);
  for (int32_t plane : PlanesOf(flight_)) EXPECT_EQ(gPlane[plane].airGroup, GROUP);
  // No row means no diversion, so none may be announced, and row 0 must not pick up the planes.
  EXPECT_FALSE(notices_.Has("diverting"));
  EXPECT_EQ(gAirGroups[0].firstPlane, 0);
}

TEST_F(DiversionTest, WithoutAFieldInReachTheyLandOnAnotherCarrier) {
  gLocations[FAR_BASE].airfield = 0;
  PlaceShip(SECOND_CARRIER, 2, SHIP_CV, 90, "Yorktown");
  const int16_t force = FormTaskForce(FAR_BASE, {SECOND_CARRIER});
  gShips[CARRIER].damage = 60;
  gLocations[force].localWeather = -100;

  // Diversion is not called separately here: the landing step must divert the flight itself before
  // bringing it down.
  LandAircraftAndAssignPilots();

  EXPECT_TRUE(notices_.Has("VF-2 planes diverting to CV Yorktown"));
  int landed = 0;
  for (int32_t id = 1; id < gPlaneCount; ++id) {
    if (gPlane[id].state == PLANE_FREE) continue;
    EXPECT_EQ(gAirGroups[gPlane[id].airGroup].locationId, SHIP_ID_BASE + SECOND_CARRIER);
    ++landed;
  }
  // Guards the loop above, which would also pass if no plane had survived.
  EXPECT_EQ(landed, 2);
}

// The lowest score of distance minus airfield size wins, and runway damage raises it. The reach is
// inclusive: 8 still admits the field 8 hexes away, while 3 falls short of the nearer one at 4 and
// gives 0.
TEST_F(DiversionTest, ALargeSoundFieldFartherAwayBeatsASmallOneNearer) {
  PlaceField(320, 16, 10, 1, "Small");  // 4 hexes: score 4 - 1 = 3
  PlaceField(330, 20, 10, 6, "Large");  // 8 hexes: score 8 - 6 = 2
  ASSERT_EQ(HexDistanceXY(12, 10, 16, 10), 4);
  ASSERT_EQ(HexDistanceXY(12, 10, 20, 10), 8);
  gLocations[FAR_BASE].airfield = 0;
  EXPECT_EQ(FindDiversionBase(flight_, 8), 330);
  gLocations[330].rDamage = 2;  // now 3 as well: the lower id stays
  EXPECT_EQ(FindDiversionBase(flight_, 8), 320);
  EXPECT_EQ(FindDiversionBase(flight_, 3), 0);
}

}  // namespace

/*
 * Docks ships at a port, asks for a force by formation code and checks which ships, flagship and
 * leader it ends up with, or that a refusal leaves nothing behind. The formed force is not
 * returned but left in gSelectedTaskForce, which the helpers read. Limits such as
 * gFormationMinCapacity are globals read by the next formation, so they are set after SetUp, which
 * clears them. The last tests call the flagship, sortie and carrier group rules directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/formation_settings.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

// A Japanese port under a Japanese computer, with one ship class per type used. Class
// ids start above the few classes that formations treat apart.
class TaskForceFormationTest : public ::testing::Test {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t ALLIED_BASE = 400;

  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    ClearFormationSettings();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
    PlaceBase(ALLIED_BASE, 80, 80, SIDE_ALLIED);
    for (int16_t type : {SHIP_CV, SHIP_CVL, SHIP_CVE, SHIP_BB, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_DD, SHIP_AO,
                         SHIP_TK}) {
      DefineShipClass(ClassOf(type), type, 20, 33);
    }
    // The last argument is the capacity: two of these transports give a force a cargoCapacity of
    // 2000.
    DefineShipClass(ClassOf(SHIP_AP), SHIP_AP, 10, 14, 6000, 1000, 1000);
    gShipClasses[ClassOf(SHIP_CA)].durability = 40;
    gShipClasses[ClassOf(SHIP_CL)].durability = 30;
  }
  void TearDown() override {
    // Scripted draws left unused by one test would otherwise feed the dice of the next.
    ClearScriptedDiceDraws();
    ClearFormationSettings();
  }

  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }

  // Ships of the type at the base, numbered on from `first`.
  void Dock(int16_t type, int count, int16_t first, int16_t place = BASE) {
    // Ranges docked in one test must not overlap. Three ships from 1 take ids 1, 2 and 3, so the
    // next type has to start at 4 or above.
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(first + i), ClassOf(type), place);
  }
  // Ships of the formed task force by type.
  static std::map<int16_t, int> Taken() {
    std::map<int16_t, int> byType;
    for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
      // Without the check for a selected force, a selection of 0 would match every ship whose
      // taskForceId is 0.
      if (gSelectedTaskForce > 0 && gShips[ship].taskForceId == gSelectedTaskForce) ++byType[ShipTypeOf(ship)];
    }
    return byType;
  }
  static int TaskForceRows() {
    int rows = 0;
    // Counts rows over the whole id range, not just the selected one, so a half-built force left
    // by a refusal is found. Each match adds 1.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) rows += gLocations[tf].type == LOC_TYPE_TASK_FORCE;
    return rows;
  }
};

TEST_F(TaskForceFormationTest, ASurfaceForceTakesItsHeavyShipsAndDestroyersAndOneCruiserAsLeader) {
  Dock(SHIP_CA, 3, 1);
  Dock(SHIP_CL, 2, 10);
  Dock(SHIP_CLAA, 1, 20);
  Dock(SHIP_BB, 1, 25);
  Dock(SHIP_DD, 4, 30);
  NoticeRecorder notices;

  ASSERT_TRUE(FormTaskForceForMission(2, BASE));

  const int16_t tf = gSelectedTaskForce;
  ASSERT_TRUE(IsTaskForceId(tf));
  // The maps are compared as a whole, so a type that is not listed must not appear at all. One of
  // the two light cruisers stays in port, and 3 + 1 + 4 gives the shipCount of 8.
  const std::map<int16_t, int> expected = {{SHIP_CA, 3}, {SHIP_CL, 1}, {SHIP_DD, 4}};
  EXPECT_EQ(Taken(), expected) << "no anti-aircraft cruiser, no battleship, one light cruiser";
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.mission, TF_MISSION_SURFACE_COMBAT);
  EXPECT_EQ(force.missionKind, 2);
  EXPECT_EQ(force.homeBase, BASE);
  EXPECT_EQ(force.shipCount, 8);
  EXPECT_EQ(ShipTypeOf(force.flagship), SHIP_CA);
  // Ship 25 is the battleship, which must still be lying at the base.
  EXPECT_EQ(gShips[25].baseId, BASE);
  EXPECT_EQ(gTraceCode, 58131) << "the formation's checkpoint is the last one stored";
}

TEST_F(TaskForceFormationTest, RefusalsLeaveNoTaskForce) {
  struct Case {
    const char* what;
    int16_t code;
    int16_t base;
    int cruisers;
    int32_t minEndurance;
  };
  const Case cases[] = {
      {"too few heavy ships", 2, BASE, 1, 0},
      {"route not found", 2, BASE, 3, 9999 * 65},
      {"no base given, as the orders phase asks", 1, 0, 3, 0},
      {"a base of the human side", 2, ALLIED_BASE, 3, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Dock(SHIP_CA, c.cruisers, 1, c.base == ALLIED_BASE ? ALLIED_BASE : BASE);
    Dock(SHIP_DD, 4, 30);
    // Has to follow SetUp, which clears the formation settings.
    gFormationMinEndurance = c.minEndurance;

    EXPECT_FALSE(FormTaskForceForMission(c.code, c.base)) << c.what;
    // A refusal must both clear the selection and free the row, since callers find the result
    // through gSelectedTaskForce.
    EXPECT_EQ(gSelectedTaskForce, 0) << c.what;
    EXPECT_EQ(TaskForceRows(), 0) << c.what;
  }
}

TEST_F(TaskForceFormationTest, ALightlyDamagedShipInTheYardSailsWhenTheYardsDieAllows) {
  struct Case {
    const char* what;
    bool player;
    int32_t die;
    bool joins;
  };
  // The ship's damage is 1, so a die of 2 lets it sail and a die of 0 keeps it in the yard, by the
  // same rule for computer and player.
  const Case cases[] = {
      {"computer, die at least the damage", false, 2, true},
      {"computer, die below the damage", false, 0, false},
      {"player, die at least the damage", true, 2, true},
      {"player, die below the damage", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Dock(SHIP_CA, 3, 1);
    Dock(SHIP_DD, 4, 30);
    gShips[3].repairYard = BASE;
    gShips[3].damage = 1;
    // The random pick in ship order: the places of two cruisers, the yard's die for the
    // third, then its place.
    ScriptDiceDraws({0, 0, c.die, 0});

    // Both entry points are given the same script, so they have to draw in the same order: a draw
    // added to either would shift the yard's die.
    ASSERT_TRUE(c.player ? AutoSelectTaskForceShips(2, BASE) : FormTaskForceForMission(2, BASE));

    EXPECT_EQ(gShips[3].taskForceId == gSelectedTaskForce, c.joins);
    EXPECT_EQ(Taken()[SHIP_CA], c.joins ? 3 : 2) << "the fill-up never takes a damaged ship from the yard";
  }
}

TEST_F(TaskForceFormationTest, ARepairRunLeavesAShipUnderRepairInThisPortsYard) {
  Dock(SHIP_CA, 2, 1);
  for (int16_t ship : {1, 2}) gShips[ship].damage = 30;
  // Both cruisers have damage 30, so the yard entry is the only thing that tells ship 2 from ship
  // 1.
  gShips[2].repairYard = BASE;

  ASSERT_TRUE(FormTaskForceForMission(0, BASE));

  EXPECT_EQ(gShips[1].taskForceId, gSelectedTaskForce);
  EXPECT_NE(gShips[2].taskForceId, gSelectedTaskForce) << "already being mended here";
  EXPECT_EQ(gLocations[gSelectedTaskForce].shipCount, 1);
}

TEST_F(TaskForceFormationTest, ATransportBelowTheLiftItNeedsIsRefusedAndOnceFormedStopsTakingTransports) {
  Dock(SHIP_AP, 3, 1);
  // Three transports lift 3 x 1000 = 3000, one short of what is asked, so the whole force is
  // refused.
  gFormationMinCapacity = 3001;
  EXPECT_FALSE(FormTaskForceForMission(5, BASE));
  EXPECT_EQ(TaskForceRows(), 0);

  // After the refusal the ships are still free in port, so no new SetUp is needed. The first
  // transport lifts 1000, below 1500; the second brings 2000 and ends the picking, which leaves
  // the third in port.
  gFormationMinCapacity = 1500;
  ASSERT_TRUE(FormTaskForceForMission(5, BASE));
  EXPECT_EQ(Taken()[SHIP_AP], 2) << "the second transport passes the lift asked for";
  EXPECT_EQ(gLocations[gSelectedTaskForce].cargoCapacity, 2000);
  EXPECT_EQ(gLocations[gSelectedTaskForce].mission, TF_MISSION_TRANSPORT);
}

TEST_F(TaskForceFormationTest, ALandingShipStandingInForCargoShipsCannotAlsoStandInForATransport) {
  // A transport asks two transports and up to two cargo ships. With no cargo ship in
  // port the landing ship takes a cargo ship's place and is then owed to it.
  struct Case {
    int transports;
    bool formed;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SetUp();
    DefineShipClass(ClassOf(SHIP_LST), SHIP_LST, 10, 14, 6000, 1000, 1000);
    Dock(SHIP_AP, c.transports, 1);
    Dock(SHIP_LST, 1, 10);
    // One transport and the landing ship carry 1000 each and would reach 2000 together, so the
    // first case fails on the number of transports and not on the lift.
    gFormationMinCapacity = 2000;
    EXPECT_EQ(FormTaskForceForMission(5, BASE), c.formed) << c.transports;
    if (!c.formed) {
      EXPECT_EQ(TaskForceRows(), 0);
      continue;
    }
    EXPECT_EQ(Taken()[SHIP_AP], 2);
    EXPECT_EQ(Taken()[SHIP_LST], 1);
  }
}

TEST_F(TaskForceFormationTest, AReplenishmentForceFormsFromTankersWhenNoOilerIsInPort) {
  Dock(SHIP_TK, 4, 1);
  // The port's count of tankers is a field of its own, set here to match the four docked. Forming
  // must move the share of the ships taken from the port's row to the force's, 4 - 2 = 2 on each.
  gLocations[BASE].portTankers = 4;

  ASSERT_TRUE(FormTaskForceForMission(6, BASE));

  EXPECT_EQ(Taken()[SHIP_TK], 2);
  EXPECT_EQ(gLocations[BASE].portTankers, 2);
  EXPECT_EQ(gLocations[gSelectedTaskForce].portTankers, 2);
  EXPECT_EQ(gLocations[gSelectedTaskForce].mission, TF_MISSION_REPLENISHMENT);
}

TEST_F(TaskForceFormationTest, AnAirCombatForceShortOfDestroyersTakesUpToSixCarriers) {
  Dock(SHIP_CV, 4, 1);
  Dock(SHIP_CVL, 3, 10);
  Dock(SHIP_DD, 6, 30);

  ASSERT_TRUE(FormTaskForceForMission(1, BASE));

  const std::map<int16_t, int> taken = Taken();
  // Seven carriers are in port and six may sail. The split between the two types is left open, but
  // at() throws if either is missing.
  EXPECT_EQ(taken.at(SHIP_CV) + taken.at(SHIP_CVL), 6);
  EXPECT_EQ(taken.at(SHIP_DD), 6);
  EXPECT_EQ(ShipTypeOf(gLocations[gSelectedTaskForce].flagship), SHIP_CV);
}

TEST_F(TaskForceFormationTest, AFlagOfficerCommandsASizeableSurfaceForce) {
  Dock(SHIP_CA, 2, 1);
  Dock(SHIP_DD, 4, 30);
  PlaceLeader(50, {.name = "Captain A.", .rank = 5, .nationality = 2});
  // Both cruisers get the same captain, so he is aboard whichever of them becomes flagship.
  gShips[1].captain = 50;
  gShips[2].captain = 50;
  PlaceLeader(60, {.name = "Admiral B.", .rank = 20, .nationality = 2});
  gLeaders[60].naval = 70;
  // Higher in rank and in naval rating than leader 60, so only his place on ship 3 can explain why
  // he is passed over.
  PlaceLeader(61, {.name = "Admiral C.", .rank = 21, .nationality = 2, .shipId = 3});
  gLeaders[61].naval = 90;

  ASSERT_TRUE(FormTaskForceForMission(3, BASE));

  const int16_t tf = gSelectedTaskForce;
  EXPECT_EQ(gLocations[tf].leader, 60) << "the captain gives way; a leader already afloat is not free";
  // The link has to hold both ways: the force names its leader, and the leader's own location
  // names the force.
  EXPECT_EQ(gLeaders[60].locationId, tf);
}

TEST_F(TaskForceFormationTest, TheFlagGoesToTheHighestTypeThenTheSturdierShipAndAnEmptyForceIsCleared) {
  Dock(SHIP_CL, 1, 1);
  Dock(SHIP_CA, 1, 2);
  Dock(SHIP_DD, 1, 3);
  AddShip(4, ClassOf(SHIP_CA), 0);
  // A copy of the heavy cruiser class that differs only in durability, 60 against 40, so that
  // ships 2 and 4 tie on type and the sturdier one decides.
  gShipClasses[ClassOf(SHIP_CA) + 50] = gShipClasses[ClassOf(SHIP_CA)];
  gShipClasses[ClassOf(SHIP_CA) + 50].durability = 60;
  gShips[4].classId = static_cast<int16_t>(ClassOf(SHIP_CA) + 50);
  const int16_t tf = FormTaskForce(BASE, {1, 2, 3, 4});

  ChooseTaskForceFlagship(tf);
  EXPECT_EQ(gLocations[tf].flagship, 4);
  EXPECT_EQ(gLocations[tf].nationality, gShips[4].nationality);

  // With no ship to carry the flag, the call clears the row itself: type becomes 0 and side
  // becomes 2. A caller must not go on using such a force.
  const int16_t empty = FormTaskForce(BASE, {});
  ChooseTaskForceFlagship(empty);
  EXPECT_EQ(gLocations[empty].side, 2);
  EXPECT_EQ(gLocations[empty].type, 0);
}

TEST_F(TaskForceFormationTest, ADamagedCarrierSailsOnlyWhileItsSideIsNotFarAhead) {
  // Japanese carriers of 60 each against one Allied carrier of 50.
  gShipClasses[ClassOf(SHIP_CV)].capacity = 60;
  Dock(SHIP_CV, 3, 1);
  Dock(SHIP_DD, 1, 30);
  AddShip(3000, ClassOf(SHIP_CV), ALLIED_BASE).nationality = 4;
  struct Case {
    const char* what;
    int16_t ship;
    int16_t flooding;
    int16_t damage;
    int alliedCapacity;
    bool sails;
  };
  // Flooding and damage are added together: the destroyer may sail at 5 + 10 = 15 but not at 16. A
  // carrier at 13 depends on the balance. The ship asked about is left out of its own side's sum,
  // so 2 x 60 = 120 exceeds 2 x 50 = 100 and it stays, while 2 x 61 = 122 lets it go.
  const Case cases[] = {
      {"destroyer at 15", 30, 5, 10, 50, true},
      {"destroyer at 16", 30, 6, 10, 50, false},
      {"carrier at 10", 1, 0, 10, 50, true},
      {"carrier at 13, own 120 against twice 50", 1, 3, 10, 50, false},
      {"carrier at 13, own 120 against twice 61", 1, 3, 10, 61, true},
  };
  for (const Case& c : cases) {
    gShips[c.ship].flooding = c.flooding;
    gShips[c.ship].damage = c.damage;
    gShipClasses[ClassOf(SHIP_CV)].capacity = 60;
    // Moves the Allied carrier to the light carrier class, so its capacity can vary without
    // changing the 60 of the Japanese carriers.
    gShips[3000].classId = ClassOf(SHIP_CVL);
    gShipClasses[ClassOf(SHIP_CVL)].capacity = static_cast<int16_t>(c.alliedCapacity);
    EXPECT_EQ(CarrierBalanceAllowsSortie(c.ship), c.sails) << c.what;
    // SetUp is not run between these cases, so the ship is mended by hand before the next one.
    gShips[c.ship].flooding = 0;
    gShips[c.ship].damage = 0;
  }
}

TEST_F(TaskForceFormationTest, AnEscortCarrierEmbarksTheLastCarrierGroupAtItsBaseWithASaturatedCapacity) {
  DefineShipClass(ClassOf(SHIP_CVE), SHIP_CVE, 15, 18, 6000, 1000, 200);
  AddShip(3001, ClassOf(SHIP_CVE), ALLIED_BASE);
  PlaceAirGroup(5, {.type = 5, .location = ALLIED_BASE});
  PlaceAirGroup(6, {.type = 5, .location = ALLIED_BASE});
  // Group 7 differs from 5 and 6 in nationality and is not taken, so the last group that fits is
  // 6.
  PlaceAirGroup(7, {.type = 5, .nationality = 5, .location = ALLIED_BASE});

  // The call does more than answer: when no group is aboard it embarks one from the base, which
  // changes the group's location and capacity.
  EXPECT_TRUE(ShipHasCarrierGroup(3001, ALLIED_BASE));
  EXPECT_EQ(gAirGroups[6].locationId, SHIP_ID_BASE + 3001);
  // Twice 200 is 400, more than the 255 an unsigned byte can hold, so the value is capped and does
  // not wrap round to 144.
  EXPECT_EQ(gAirGroups[6].shipCapacity, 255) << "twice 200 saturates the byte";
  EXPECT_EQ(gAirGroups[5].locationId, ALLIED_BASE);

  // With its group aboard the carrier answers from that group; a ferried group of
  // another kind aboard answers false.
  EXPECT_TRUE(ShipHasCarrierGroup(3001, ALLIED_BASE));
  // Asking again with the group aboard sets its capacity to the plain 200 of the ship's class, no
  // longer doubled.
  EXPECT_EQ(gAirGroups[6].shipCapacity, 200);
  // Group 7 joins group 6 on the ship, and its type 3 alone turns the answer to false although
  // group 6 has not left.
  gAirGroups[7].locationId = SHIP_ID_BASE + 3001;
  gAirGroups[7].type = 3;
  EXPECT_FALSE(ShipHasCarrierGroup(3001, ALLIED_BASE));
}

}  // namespace

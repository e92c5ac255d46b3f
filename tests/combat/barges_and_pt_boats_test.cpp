/*
 * Checks how barges and PT boats are drawn from the pool of ships, paid for in supplies and formed
 * into new task forces. Each test puts craft in the pool, runs an activation call for a base or a
 * convoy, and then follows a ship's taskForceId to the row in gLocations that holds the new force.
 * Payment is read back from the base's supply or the cargo ship's cargoSupplies. All of this lives
 * in global tables, so the world must be reset before each case; tests that loop over complete
 * scenarios call SetUp again themselves.
 */
#include <gtest/gtest.h>

#include "combat/barges_and_pt_boats.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

// A port on each side and ship classes for every kind of craft; pool ships are added by
// each test (AddShip with no place leaves a ship in the pool).
class BargesAndPtBoatsTest : public ::testing::Test {
 protected:
  static constexpr int16_t JAPANESE_BASE = 300;
  static constexpr int16_t ALLIED_BASE = 400;
  static constexpr int16_t LCT = 1;
  static constexpr int16_t LCM = 2;
  static constexpr int16_t LCVP = 3;
  static constexpr int16_t SMALL_AG = 4;  // class capacity 99
  static constexpr int16_t LARGE_AG = 5;  // class capacity 100
  static constexpr int16_t PT = 6;
  static constexpr int16_t CARGO = 7;     // AK of capacity 5000
  static constexpr int16_t DESTROYER = 8;

  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_NONE;
    PlaceBase(JAPANESE_BASE, 40, 40, SIDE_JAPANESE);
    // The PT boat tests depend on this hq value: with 105 instead, the same base is refused PT
    // boats.
    PlaceBase(ALLIED_BASE, 60, 60, SIDE_ALLIED).hq = 100;
    DefineShipClass(LCT, SHIP_LCT, 8, 10, 600, 100, 300);
    DefineShipClass(LCM, SHIP_LCM, 8, 10, 600, 100, 40);
    DefineShipClass(LCVP, SHIP_LCVP, 8, 10, 600, 100, 10);
    DefineShipClass(SMALL_AG, SHIP_AG, 8, 10, 600, 100, 99);
    DefineShipClass(LARGE_AG, SHIP_AG, 8, 10, 600, 100, 100);
    DefineShipClass(PT, SHIP_PT, 30, 40, 600, 100, 0);
    DefineShipClass(CARGO, SHIP_AK, 10, 12, 6000, 1000, 5000);
    DefineShipClass(DESTROYER, SHIP_DD, 18, 35);
  }

  static Location& Base(int16_t id) { return gLocations[id]; }
  // The task force a ship was put into, 0 while it lies in the pool.
  static int16_t ForceOf(int16_t ship) { return gShips[ship].taskForceId; }
};

TEST_F(BargesAndPtBoatsTest, BargeCostFollowsTheShipTypeAndAnAuxiliarysSize) {
  // The two AG classes sit on either side of a step in cost: capacity 100 costs 35, capacity 99
  // only 20. A destroyer is no barge and costs 0.
  const struct {
    int16_t classId;
    int16_t cost;
  } cases[] = {{LCT, 60}, {LCM, 25}, {LCVP, 10}, {LARGE_AG, 35}, {SMALL_AG, 20}, {DESTROYER, 0}};
  int16_t ship = 10;
  for (const auto& c : cases) {
    AddShip(ship, c.classId, 0);
    EXPECT_EQ(BargeShipCapacity(ship), c.cost) << "class " << c.classId;
    ++ship;
  }
  // Ids of zero or below name no ship and must give a cost of 0.
  EXPECT_EQ(BargeShipCapacity(0), 0);
  EXPECT_EQ(BargeShipCapacity(-5), 0);
}

TEST_F(BargesAndPtBoatsTest, PoolSearchesSkipShipsInPlayAndKeepToTheRange) {
  AddShip(10, LCT, JAPANESE_BASE);     // at a base
  AddShip(11, LCT, 0).arrivalTurn = 30;  // not yet due
  AddShip(12, LCT, 0);
  AddShip(13, PT, 0);
  EXPECT_EQ(FindAvailableBargeShip(100, 1, 3000), 12);
  EXPECT_EQ(FindAvailableBargeShip(59, 1, 3000), 0) << "an LCT costs 60";
  // Starting at 13 leaves only the PT boat in range, and a barge search must not return it.
  EXPECT_EQ(FindAvailableBargeShip(100, 13, 3000), 0);
  EXPECT_EQ(FindAvailablePtBoatShip(1, 3000), 13);
  EXPECT_EQ(FindAvailablePtBoatShip(3000, 10000), 0);
  EXPECT_EQ(FindAvailablePtBoatShip(-20, 20000), 13) << "a range beyond the table is cut to it";
}

TEST_F(BargesAndPtBoatsTest, LargeAlliedRequestsTakeTheReservedLandingCraftFirst) {
  AddShip(3100, LCM, 0);
  AddShip(6400, LCT, 0);
  // Ship 3100 has the lower id, yet 25000 picks the LCT at 6400. At 15000 the search returns to
  // the lower id, so the preference depends on the amount offered.
  EXPECT_EQ(FindAvailableBargeShip(25000, 3000, 10000), 6400);
  EXPECT_EQ(FindAvailableBargeShip(15000, 3000, 10000), 3100);
  EXPECT_EQ(FindAvailableBargeShip(25000, 1, 3000), 0) << "the Japanese pool never reaches them";

  Base(ALLIED_BASE).supply = 25000;
  ActivateBaseBarges(ALLIED_BASE);
  const int16_t force = ForceOf(6400);
  ASSERT_GT(force, 0);
  // The reserved LCT is taken first and so leads the force; the LCM then joins the same row.
  EXPECT_EQ(gLocations[force].flagship, 6400);
  EXPECT_EQ(ForceOf(3100), force);
  EXPECT_EQ(Base(ALLIED_BASE).supply, 25000 - 60 - 25);
}

TEST_F(BargesAndPtBoatsTest, ABaseSpendsOnlySuppliesAboveItsReserve) {
  AddShip(10, LCT, 0).nationality = 1;
  AddShip(11, LCT, 0);
  // The reserve of 10000 is tested before each purchase, not after it. At 10040 the first LCT is
  // bought for 60, leaving 9980, which is below the reserve, so ship 11 stays in the pool.
  Base(JAPANESE_BASE).supply = 10040;
  ActivateBaseBarges(JAPANESE_BASE);
  const int16_t force = ForceOf(10);
  ASSERT_GT(force, 0);
  EXPECT_EQ(ForceOf(11), 0);
  EXPECT_EQ(Base(JAPANESE_BASE).supply, 9980);
  const Location& row = gLocations[force];
  EXPECT_EQ(row.type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(row.mission, TF_MISSION_TRANSPORT);
  EXPECT_EQ(row.missionKind, TF_KIND_BARGE);
  EXPECT_EQ(row.shipCount, 1);
  EXPECT_EQ(row.cargoCapacity, 300u) << "the class capacity, not the supply cost";
  EXPECT_EQ(row.nationality, 1);
  EXPECT_EQ(gSelectedTaskForce, force);
  EXPECT_EQ(gShips[10].arrivalTurn, 0);
}

TEST_F(BargesAndPtBoatsTest, ABaseFormsAtMostFifteenBargesOrTwelvePtBoats) {
  // Twenty of each craft exceed both limits, and the supply would pay for them all, so only the
  // limit can stop the forming. Ship 3016 is the sixteenth barge and 3113 the thirteenth boat.
  for (int16_t ship = 3001; ship <= 3020; ++ship) AddShip(ship, LCVP, 0);
  for (int16_t ship = 3101; ship <= 3120; ++ship) AddShip(ship, PT, 0);
  Base(ALLIED_BASE).supply = 20000;
  ActivateBaseBarges(ALLIED_BASE);
  EXPECT_EQ(gLocations[ForceOf(3001)].shipCount, 15);
  EXPECT_EQ(ForceOf(3016), 0);
  EXPECT_EQ(Base(ALLIED_BASE).supply, 20000 - 15 * 10);

  // Supply is restored so that the boats' cost can be read alone: 20000 - 19400 = 600, or 50 for
  // each of the 12.
  Base(ALLIED_BASE).supply = 20000;
  ActivateBasePtBoats(ALLIED_BASE);
  const int16_t boats = ForceOf(3101);
  ASSERT_GT(boats, 0);
  EXPECT_EQ(gLocations[boats].shipCount, 12);
  EXPECT_EQ(gLocations[boats].mission, TF_MISSION_SURFACE_COMBAT);
  EXPECT_EQ(gLocations[boats].missionKind, TF_KIND_PT_BOAT);
  EXPECT_EQ(gLocations[boats].nationality, 4);
  EXPECT_EQ(ForceOf(3113), 0);
  EXPECT_EQ(Base(ALLIED_BASE).supply, 19400);
  EXPECT_EQ(gSelectedTaskForce, boats);
}

TEST_F(BargesAndPtBoatsTest, RefusedBasesChangeNothing) {
  AddShip(3001, LCT, 0);
  AddShip(3002, PT, 0);
  const struct {
    const char* what;
    int32_t supply;
    int16_t port;
    int16_t hq;
    uint8_t nationality;
  } cases[] = {
      {"supplies at the reserve", 10000, 3, 100, 4},
      {"no port", 20000, 0, 100, 4},
      {"Soviet before the Soviet Union is at war", 20000, 3, 100, NATIONALITY_SOVIET},
  };
  // The cases share one base and one pool, so each pass sets all four fields again. Only the field
  // named by the case stands in the way.
  for (const auto& c : cases) {
    Location& base = Base(ALLIED_BASE);
    base.supply = c.supply;
    base.port = c.port;
    base.hq = c.hq;
    base.nationality = c.nationality;
    ActivateBaseBarges(ALLIED_BASE);
    ActivateBasePtBoats(ALLIED_BASE);
    EXPECT_EQ(ForceOf(3001), 0) << c.what;
    EXPECT_EQ(ForceOf(3002), 0) << c.what;
    EXPECT_EQ(base.supply, c.supply) << c.what;
  }
  // The last case left the base Soviet, with supply 20000 and port 3. Restoring the nationality
  // makes hq 105 the only remaining obstacle.
  Base(ALLIED_BASE).nationality = 4;
  Base(ALLIED_BASE).hq = 105;
  ActivateBasePtBoats(ALLIED_BASE);
  EXPECT_EQ(ForceOf(3002), 0) << "PT boats only at bases of the Pacific commands";
}

TEST_F(BargesAndPtBoatsTest, WithNoFreeTaskForceRowNothingIsSpent) {
  AddShip(3001, LCT, 0);
  // Every Allied task force row is occupied, at a hex away from the base, so the search for a free
  // row must fail before any supplies are taken.
  for (int16_t row = FIRST_ALLIED_TF_ID; row < MAX_LOCATIONS; ++row) {
    gLocations[row].type = LOC_TYPE_TASK_FORCE;
    gLocations[row].side = SIDE_ALLIED;
    gLocations[row].x = 100;
    gLocations[row].y = 100;
  }
  Base(ALLIED_BASE).supply = 20000;
  ActivateBaseBarges(ALLIED_BASE);
  EXPECT_EQ(ForceOf(3001), 0);
  EXPECT_EQ(Base(ALLIED_BASE).supply, 20000);
}

TEST_F(BargesAndPtBoatsTest, CargoShipsTurnTheirSuppliesIntoBargesTheyCanPayFor) {
  AddShip(3001, LCT, 0);
  AddShip(3002, LCM, 0);
  // 25 pays for one LCM with nothing left over, while 9 falls one short of the cheapest barge, the
  // LCVP at 10.
  AddShip(3500, CARGO, ALLIED_BASE).cargoSupplies = 25;
  AddShip(3501, CARGO, ALLIED_BASE).cargoSupplies = 9;
  const int16_t convoy = FormTaskForce(ALLIED_BASE, {3500, 3501});
  gLocations[convoy].homeBase = ALLIED_BASE;
  // Cleared so the final check can show that forming barges from a convoy leaves the selection
  // alone, unlike forming them at a base.
  gSelectedTaskForce = 0;
  ActivateBargeTaskForce(convoy);
  const int16_t barges = ForceOf(3002);
  ASSERT_GT(barges, 0);
  EXPECT_NE(barges, convoy);
  EXPECT_EQ(ForceOf(3001), 0) << "an LCT costs more than 25";
  EXPECT_EQ(gShips[3500].cargoSupplies, 0);
  EXPECT_EQ(gShips[3501].cargoSupplies, 9);
  EXPECT_EQ(gLocations[barges].missionKind, TF_KIND_BARGE);
  EXPECT_EQ(gLocations[barges].cargoCapacity, 40u);
  EXPECT_EQ(gSelectedTaskForce, 0);
}

TEST_F(BargesAndPtBoatsTest, TooLittleCargoLeavesNoNewTaskForce) {
  AddShip(3001, LCVP, 0);
  AddShip(3002, PT, 0);
  // Both amounts are one short: 9 against the LCVP's 10, and later 49 against a PT boat's 50.
  AddShip(3500, CARGO, ALLIED_BASE).cargoSupplies = 9;
  const int16_t convoy = FormTaskForce(ALLIED_BASE, {3500});
  ActivateBargeTaskForce(convoy);
  gShips[3500].cargoSupplies = 49;
  ActivatePtBoatTaskForce(convoy);
  EXPECT_EQ(ForceOf(3001), 0);
  EXPECT_EQ(ForceOf(3002), 0);
  // Looks for an empty force left behind when nothing could be paid for.
  for (int16_t row = FIRST_ALLIED_TF_ID; row < MAX_LOCATIONS; ++row) {
    if (row != convoy) {
      EXPECT_NE(gLocations[row].type, LOC_TYPE_TASK_FORCE) << row;
    }
  }
}

TEST_F(BargesAndPtBoatsTest, OnlyUnitedStatesForcesOfThePlayerFormPtBoats) {
  // The British force is refused under a player but allowed when the computer plays the Allies.
  const struct {
    uint8_t nationality;
    int16_t computerSide;
    bool formed;
  } cases[] = {
      {NATIONALITY_BRITISH, AI_PLAYS_NONE, false},
      {NATIONALITY_US_NAVY, AI_PLAYS_NONE, true},
      {NATIONALITY_BRITISH, AI_PLAYS_ALLIED, true},
  };
  for (const auto& c : cases) {
    SetUp();
    gComputerSide = c.computerSide;
    AddShip(3001, PT, 0);
    AddShip(3500, CARGO, ALLIED_BASE).cargoSupplies = 120;
    const int16_t convoy = FormTaskForce(ALLIED_BASE, {3500});
    gLocations[convoy].nationality = c.nationality;
    ActivatePtBoatTaskForce(convoy);
    EXPECT_EQ(ForceOf(3001) > 0, c.formed) << int(c.nationality) << " " << c.computerSide;
    // One boat costs 50, so 120 becomes 70. The rest would pay for another, but the pool holds
    // only one.
    EXPECT_EQ(gShips[3500].cargoSupplies, c.formed ? 70 : 120);
    if (c.formed) {
      EXPECT_EQ(gSelectedTaskForce, ForceOf(3001));
    }
  }
}

TEST_F(BargesAndPtBoatsTest, TheFirstCraftIsAnnouncedWhenTheComputerPlaysBothSides) {
  for (int16_t side : {AI_PLAYS_NONE, AI_PLAYS_BOTH}) {
    SetUp();
    gComputerSide = side;
    AddShip(3001, LCT, 0);
    AddShip(3002, LCT, 0);
    // A new recorder for each pass keeps the notices of one setting out of the other.
    NoticeRecorder notices;
    Base(ALLIED_BASE).supply = 20000;
    ActivateBaseBarges(ALLIED_BASE);
    const auto lines = notices.Notices();
    if (side == AI_PLAYS_BOTH) {
      // Two LCTs are in the pool, but only one notice is expected.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("BARGES ACTIVATED !!!"), std::string::npos);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(BargesAndPtBoatsTest, TheDayStepsMarkForcesMadeOnlyOfCraft) {
  for (int16_t ship : {10, 11, 12, 20, 21, 22, 23, 30}) {
    // Ships 10 to 12 and 20 to 22 are LCTs, 23 is the cargo ship and 30 the PT boat.
    AddShip(ship, ship < 20 ? LCT : (ship == 23 ? CARGO : (ship == 30 ? PT : LCT)), JAPANESE_BASE);
  }
  const int16_t barges = FormTaskForce(JAPANESE_BASE, {10, 11, 12});
  const int16_t mixed = FormTaskForce(JAPANESE_BASE, {20, 21, 22, 23});
  const int16_t boats = FormTaskForce(JAPANESE_BASE, {30});
  for (int16_t tf : {barges, mixed, boats}) {
    // A starting kind of 5 makes any marking visible. The single cargo ship among three LCTs is
    // enough for the mixed force to keep it.
    gLocations[tf].missionKind = 5;
    gLocations[tf].mission = TF_MISSION_TRANSPORT;
  }
  SetBargeTaskForceMissions();
  SetPtBoatTaskForceMissions();
  EXPECT_EQ(gLocations[barges].missionKind, TF_KIND_BARGE);
  EXPECT_EQ(gLocations[barges].mission, TF_MISSION_TRANSPORT);
  EXPECT_EQ(gLocations[mixed].missionKind, 5);
  EXPECT_EQ(gLocations[boats].missionKind, TF_KIND_PT_BOAT);
  // Boats also change mission from transport to surface combat, whereas barges keep transport.
  EXPECT_EQ(gLocations[boats].mission, TF_MISSION_SURFACE_COMBAT);
}

}  // namespace

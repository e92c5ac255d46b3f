/*
 * Checks how task forces burn fuel, how they are found to be short of it, and how tankers reach
 * them. SendTaskForceToReplenish compares a force's fuel with its planned trip and sets needsFuel,
 * the flag that tankers look for when choosing a client. A tanker is tied to its client through
 * moveGroup and target, and RefuelFromReplenishmentTaskForces serves, drops or replaces that
 * client. For a computer force that qualifies, the trip check also forms a new tanker force out of
 * oilers in port.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ai/planning/planning_services.h"
#include "tests/support/formation_settings.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "turn/fuel_use.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

class NavalFuelTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    // Noon is the default hour. The trip check depends on the hour, so its cases set their own.
    gCampaignState.hour = 12;
  }
};

// The charge is the cruise allowance less the hexes already sailed: 3 - 0 = 3, 3 - 1 = 2 and 3 - 3
// = 0. A friendly port of size 3 waives it, but a smaller or an enemy port does not, whatever the
// enemy port's size.
TEST_F(NavalFuelTest, ForcesHoldingStationBurnTheirCruiseAllowance) {
  // Destroyers cruise at 18 knots: three hexes a pulse.
  struct Case {
    const char* what;
    int16_t portSide;  // -1: no base in the hex
    int16_t port;
    uint8_t movesUsed;
    uint8_t mission;
    int charged;
  } cases[] = {
      {"at sea", -1, 0, 0, 2, 3},
      {"friendly port of size 3", 0, 3, 0, 2, 0},
      {"friendly port of size 2", 0, 2, 0, 2, 3},
      {"enemy port", 1, 5, 0, 2, 3},
      {"sailed one hex", -1, 0, 1, 2, 2},
      {"sailed its allowance", -1, 0, 3, 2, 0},
      {"fast transport", -1, 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // The port lies in the force's own hex, and the cases marked -1 leave that hex without a base.
    if (c.portSide >= 0) PlaceBase(300, 50, 50, c.portSide, c.port);
    int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
    Location& row = gLocations[tf];
    row.movesUsed = c.movesUsed;
    row.mission = c.mission;
    int fuelBefore = gShips[1].fuel;
    AdjustShipFuel();
    // The charge is entered as steps moved, so holding station counts like sailing that many
    // hexes.
    EXPECT_EQ(row.stepsMoved, c.charged) << c.what;
    EXPECT_EQ(gShips[1].fuel < fuelBefore, c.charged > 0) << c.what;
  }
}

TEST_F(NavalFuelTest, TripCheckSendsOnlyForcesShortOfFuel) {
  struct Case {
    const char* what;
    // At 60 units a hex, twelve hexes need 720. An endurance of 6000 covers that while 300 and 400
    // do not, so for the two strike forces the hour alone makes the difference.
    int16_t endurance;  // per ship, movement units
    uint8_t mission;
    int16_t hour;
    int16_t orderedX;
    uint8_t needsFuel;
    int16_t tripFuelNeed;
  } cases[] = {
      {"ample fuel", 6000, 5, 12, 56, 0, 12 * 60},
      {"short of fuel", 300, 5, 12, 56, 1, 12 * 60},
      // Strike forces that reach their goal this morning go in and worry later.
      {"strike force reaching its goal by morning", 400, 2, 0, 56, 0, 12 * 60},
      {"strike force reaching its goal by afternoon", 400, 2, 12, 56, 1, 12 * 60},
      {"no orders at all", 600, 5, 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.hour = c.hour;
    PlaceBase(300, 50, 50, 0);
    int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
    Location& row = gLocations[tf];
    // Both ships get the same endurance, so the result does not depend on which of them the check
    // reads.
    gShips[1].endurance = gShips[2].endurance = c.endurance;
    row.mission = c.mission;
    row.homeBase = 300;
    // The ordered hex lies six hexes from both the force and its home base. An x of 0 means no
    // ordered hex, and the trip then needs no fuel.
    row.startX = c.orderedX;
    row.startY = c.orderedX > 0 ? 50 : 0;
    SendTaskForceToReplenish(tf);
    EXPECT_EQ(row.needsFuel, c.needsFuel) << c.what;
    EXPECT_EQ(row.tripFuelNeed, c.tripFuelNeed) << c.what << ": six hexes out and six back";
  }
}

TEST_F(NavalFuelTest, TripNeedBeyondTheFieldHoldsAtItsTopInsteadOfWrapping) {
  // No sea route counts as 9,999 hexes each way: far more fuel than the field holds.
  PlaceBase(300, 50, 50, 0);
  PlaceBase(301, 60, 50, 0);
  // Closes the hex around the destination so that no sea route leads to it.
  SealHex(60, 50);
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
  Location& row = gLocations[tf];
  row.mission = 5;
  row.homeBase = 300;
  row.destination = 301;
  // Confirms the premise: without the 9,999 the need would fit and the limit would go untested.
  ASSERT_GE(LocationRouteLength(tf, 301), 9999);
  SendTaskForceToReplenish(tf);
  // At 60 units a hex the trip comes to 2 * 9,999 * 60 = 1,199,880. Cut down to 16 bits that would
  // read 20,232, a believable but false need, so the value must stop at the top.
  EXPECT_EQ(row.tripFuelNeed, INT16_MAX);
  EXPECT_EQ(row.needsFuel, 1);
}

TEST_F(NavalFuelTest, ForceBoundInlandTurnsHomeForFuel) {
  PlaceBase(300, 50, 50, 0);
  Location& airfield = PlaceBase(301, 60, 50, 0);
  // Changing the type after placement makes this a destination that ships cannot sail to.
  airfield.type = LOC_TYPE_PRIMARY_AIRFIELD;
  int16_t tf = SeaTaskForce(0, 55, 50, DESTROYER, 1, 1);
  Location& row = gLocations[tf];
  row.homeBase = 300;
  row.destination = 301;
  SendTaskForceToReplenish(tf);
  EXPECT_EQ(row.needsFuel, 1);
  EXPECT_EQ(row.destination, 300);
  // The course changes along with the destination: x 50 is the hex of home base 300.
  EXPECT_EQ(row.destX, 50);

  // A home base that is itself out of reach gives way to the flagship's national port.
  row.homeBase = 301;
  row.destination = 301;
  // The replacement port is looked up through the flagship, so this field must name a ship. Ship 1
  // is the only one in the force.
  row.flagship = 1;
  SendTaskForceToReplenish(tf);
  EXPECT_EQ(row.homeBase, 342);
  EXPECT_EQ(row.destination, 342);
}

class ReplenishmentTest : public NavalFuelTest {
 protected:
  // Builds a computer-run tanker force with the given load out of a capacity of 1000, and places
  // its home base at (40, 40). Its ships are numbered from 50 so that they don't collide with the
  // clients' low numbers.
  int16_t Tanker(int16_t x, int16_t y, int32_t load) {
    PlaceBase(300, 40, 40, 0);
    int16_t tf = SeaTaskForce(0, x, y, TRANSPORT, 50, 2);
    Location& row = gLocations[tf];
    row.mission = 6;
    row.computerControl = 1;
    row.homeBase = 300;
    row.cargoCapacity = 1000;
    row.cargoLoad = load;
    return tf;
  }
  static int16_t Thirsty(int16_t x, int16_t y, int16_t firstShip, int ships) {
    int16_t tf = SeaTaskForce(0, x, y, DESTROYER, firstShip, ships);
    // Only the flag is set and the ships' fuel is left alone. The flag by itself makes a force a
    // client.
    gLocations[tf].needsFuel = 1;
    return tf;
  }
};

TEST_F(ReplenishmentTest, TankerLowOnFuelAbandonsItsClientAndTurnsHome) {
  int16_t client = Thirsty(55, 50, 1, 2);
  // A load of 99 out of 1000 is too little to go on serving, although the client still needs fuel.
  int16_t tanker = Tanker(50, 50, 99);
  Location& row = gLocations[tanker];
  row.moveGroup = client;
  row.target = static_cast<uint16_t>(client);
  row.hasOrderedDestination = 1;
  RefuelFromReplenishmentTaskForces();
  // All three ties to the client have to go together, or the tanker would still be following it or
  // holding an order while heading home.
  EXPECT_EQ(row.moveGroup, 0);
  EXPECT_EQ(row.target, 0);
  EXPECT_EQ(row.hasOrderedDestination, 0);
  EXPECT_EQ(row.destination, 300);
  // The ordered hex changes too, to the home base at (40, 40), so it agrees with the new
  // destination.
  EXPECT_EQ(row.startX, 40);
  EXPECT_EQ(row.startY, 40);
}

TEST_F(ReplenishmentTest, TankerServesAClientAlongsideAndSeeksTheNearest) {
  int16_t alongside = Thirsty(50, 50, 1, 2);
  int16_t near = Thirsty(58, 50, 3, 2);
  // At four hexes this force is closer than the one at eight, so distance alone would pick it. Its
  // single ship is what rules it out.
  Thirsty(54, 50, 5, 1);      // a lone ship is not worth a tanker
  Thirsty(90, 50, 7, 2);      // beyond reach
  int16_t tanker = Tanker(50, 50, 800);
  Location& row = gLocations[tanker];
  row.moveGroup = alongside;
  row.hasOrderedDestination = 1;

  RefuelFromReplenishmentTaskForces();
  // One call does both jobs: it fuels the client in the tanker's hex, then ties the tanker to the
  // next one.
  EXPECT_EQ(gLocations[alongside].needsFuel, 0);
  EXPECT_EQ(row.moveGroup, near);
  EXPECT_EQ(row.target, near);
  EXPECT_EQ(row.startX, 58);
  EXPECT_EQ(row.startY, 50);
}

TEST_F(ReplenishmentTest, ForceAlongsideIsFuelledAtOnceButOneHexOffWaitsForTheTanker) {
  // A carrier force of more than 99 aircraft far from home has its weight halved: one
  // hex away that weight is 0, yet fuel only passes when the tanker is in its hex.
  struct Case {
    const char* what;
    int16_t x;
    uint8_t needsFuelAfter;
    bool chosen;
  } cases[] = {
      {"in the tanker's hex", 50, 0, false},
      {"one hex away", 51, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    int16_t carriers = Thirsty(c.x, 50, 1, 2);
    // Above the 99 aircraft that trigger the halving. At one hex the weight becomes 1 / 2 = 0 in
    // whole numbers, the same as in the tanker's own hex, so weight cannot show whether the two
    // are together.
    gLocations[carriers].planeCount = 120;
    gLocations[carriers].homeBase = 300;
    int16_t tanker = Tanker(50, 50, 800);
    ASSERT_EQ(LocationDistance(tanker, carriers), c.x - 50) << c.what;
    // A force in the same hex is fuelled during the search itself, so no client is left to return
    // and the result is 0.
    EXPECT_EQ(FindTaskForceNeedingFuel(tanker), c.chosen ? carriers : 0) << c.what;
    EXPECT_EQ(gLocations[carriers].needsFuel, c.needsFuelAfter) << c.what;
  }
}

// Sets up a computer headquarters with an oiler and fuel in port, so that the trip check has all
// it needs to form a tanker force.
class ReplenishmentFormingTest : public NavalFuelTest {
 protected:
  static constexpr int16_t HQ = 10;
  static constexpr int16_t PORT = 300;       // the headquarters' port, with an oiler
  static constexpr int16_t PLAN_BASE = 301;  // where the headquarters' plan points
  void SetUp() override {
    NavalFuelTest::SetUp();
    // Cleared here and again in TearDown, so settings neither reach these tests from earlier ones
    // nor pass on to later ones.
    ClearFormationSettings();
    // Hands side 0, the side of the forces built here, to the computer. With the value 1 the same
    // force belongs to the human and gets no tanker.
    gComputerSide = 0;
    gActiveAiModule = 0;
    DefineShipClass(106, SHIP_AO, 20, 33, 6000);
    PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
    PlaceBase(PORT, 40, 40, 0).hq = HQ;
    PlaceBase(PLAN_BASE, 44, 40, 0).hq = HQ;
    // Fuel for the new tanker to load. It leaves port with a load order, not with a full cargo.
    gLocations[PORT].fuel = 20000;
    gLocations[HQ].hqPlanBase = PLAN_BASE;
    gCampaignState.homeBase[0][0] = PORT;
    // The last argument is a base here, not a task force, so the oiler lies in port ready to be
    // drawn on.
    AddShip(50, 106, PORT);
  }
  void TearDown() override { ClearFormationSettings(); }
  // A force far out at sea, too short of fuel for its ordered hex.
  static int16_t Stranded(int16_t planes, int16_t endurance = 300) {
    int16_t tf = SeaTaskForce(0, 80, 40, DESTROYER, 1, 2);
    Location& row = gLocations[tf];
    // At the 60 units a hex seen in the trip check, 300 lasts five hexes, while the ordered hex is
    // twenty hexes further out.
    gShips[1].endurance = gShips[2].endurance = endurance;
    row.mission = 1;
    row.hq = HQ;
    row.homeBase = PORT;
    row.planeCount = planes;
    row.startX = 100;
    row.startY = 40;
    return tf;
  }
  // Finds the force that follows the client, or returns 0 if there is none. The type is checked as
  // well, so that a row not in use as a task force is never taken for a tanker.
  static int16_t TankerServing(int16_t client) {
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (tf != client && gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].moveGroup == client) {
        return tf;
      }
    }
    return 0;
  }
};

TEST_F(ReplenishmentFormingTest, ComputerForceOutOfRangeGetsATankerSentOut) {
  struct Case {
    const char* what;
    // Thirty aircraft are enough to earn a tanker. The second case has none and qualifies only
    // because its fuel is completely gone.
    int16_t planes;
    int16_t endurance;
  } cases[] = {
      {"carriers with thirty aircraft", 30, 300},
      {"a squadron with no fuel left far from its goal", 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    int16_t client = Stranded(c.planes, c.endurance);
    SendTaskForceToReplenish(client);
    EXPECT_EQ(gLocations[client].needsFuel, 1) << c.what;
    int16_t tanker = TankerServing(client);
    ASSERT_TRUE(IsTaskForceId(tanker)) << c.what;
    const Location& row = gLocations[tanker];
    EXPECT_EQ(row.carrier, LOAD_ORDER_FUEL) << c.what;
    EXPECT_EQ(row.target, client) << c.what;
    // The tanker is sent to the base the headquarters plans around, while target and moveGroup
    // name the client it is meant for.
    EXPECT_EQ(row.destination, PLAN_BASE) << c.what;
    EXPECT_EQ(row.hasOrderedDestination, 1) << c.what;
    // Forming a force must not leave the new one selected.
    EXPECT_EQ(gSelectedTaskForce, 0) << c.what;
  }
}

TEST_F(ReplenishmentFormingTest, AForceAlreadyServedGetsNoSecondTankerOnLaterChecks) {
  // Oilers enough in port for more than one replenishment force.
  for (int16_t ship = 51; ship <= 54; ++ship) AddShip(ship, 106, PORT);
  // Counts the task forces in the table; each comparison adds 1 when true. A second tanker would
  // raise the count even if it followed no client.
  const auto forces = [] {
    int count = 0;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) count += gLocations[tf].type == LOC_TYPE_TASK_FORCE;
    return count;
  };
  int16_t carriers = Stranded(30);
  SendTaskForceToReplenish(carriers);
  // Without a first tanker the comparison below would hold for the wrong reason.
  ASSERT_TRUE(IsTaskForceId(TankerServing(carriers)));
  const int before = forces();
  SendTaskForceToReplenish(carriers);
  EXPECT_EQ(forces(), before);
}

// Each case departs from the successful one in a single condition: one aircraft fewer, the human
// side, or an early turn. Fuel is 300, not 0, because an empty force would qualify with no
// aircraft at all.
TEST_F(ReplenishmentFormingTest, NoTankerIsFormedForASmallForceOrTheHumanSideOrEarlyTurns) {
  struct Case {
    const char* what;
    int16_t planes;
    int16_t computerSide;
    int16_t turn;
  } cases[] = {
      {"twenty-nine aircraft with fuel for a few hexes", 29, 0, 5},
      {"the human side's force", 30, 1, 5},
      {"the second turn", 30, 0, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    gComputerSide = c.computerSide;
    gCampaignState.turn = c.turn;
    int16_t carriers = Stranded(c.planes);
    SendTaskForceToReplenish(carriers);
    // The shortage is still flagged, so a missing tanker cannot be put down to the force having
    // enough fuel.
    EXPECT_EQ(gLocations[carriers].needsFuel, 1) << c.what;
    EXPECT_EQ(TankerServing(carriers), 0) << c.what;
  }
}

}  // namespace

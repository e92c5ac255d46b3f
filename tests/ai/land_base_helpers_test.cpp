/*
 * Checks the planning helpers of the land war on a small world: a Japanese headquarters and base
 * in one hex, an Allied base in the next, and open land around them. Each test starts from the
 * fixture's world, writes the fields it needs straight into the global tables, calls a helper, and
 * reads the result or the fields the helper wrote back. Most tests add near misses beside the one
 * case that qualifies, so a dropped condition shows as a wrong sum or id. The later tests follow
 * an attack from local raids through the stage base and its load to the decision to go.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ai/planning/enemy_bases.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/target_bases.h"
#include "ai/planning/transport_routing.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/ship.h"

namespace {

constexpr int16_t HQ = 10;       // Japanese, at (50, 50)
constexpr int16_t OWN = 300;     // Japanese base at (50, 50)
constexpr int16_t ENEMY = 310;   // Allied base at (51, 50), next door

// Opens all six sides of the hexes from (40, 40) to (60, 60) to land movement. A unit placed
// outside the block, such as the one at (100, 100) further down, finds no port to march to.
void OpenLandAround() {
  for (int x = 40; x <= 60; ++x) {
    for (int y = 40; y <= 60; ++y) {
      for (int d = 0; d < 6; ++d) gHexMap[HexGridIndex(x, y)].hexside[d] = HEXSIDE_LAND;
    }
  }
}

class LandBaseHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    // June 1943 and turn 40 lie past the early-war limits that some helpers apply. Tests of those
    // limits set their own turn and date.
    SetCampaignDate(6, 43);
    gCampaignState.turn = 40;
    // A fixed seed makes the draws that a test does not script the same on every run.
    gRandom2.SeedRandom(7);
    gActiveAiModule = 0;
    OpenLandAround();
    PlaceHeadquarters(HQ, 50, 50, 0, HQ_KIND_ARMY, 0).hqPlan = 4;
    PlaceBase(OWN, 50, 50, 0);
    PlaceBase(ENEMY, 51, 50, 1);
  }
  // The scripted draws and the acting side are globals that SetUp does not set by name, so a test
  // that changes them could otherwise pass them on to the next.
  void TearDown() override {
    ClearScriptedDiceDraws();
    gAiActingSide = 0;
  }

  // Experience 70 and readiness 80 make a unit fit for the helpers here, and tests spoil one
  // quality at a time. The reference points at the live entry in gLocations, so it also shows what
  // a helper later writes to the unit.
  static Location& Unit(int16_t id, int16_t x, int16_t y, int16_t side, int16_t assault,
                        int16_t type = LOC_TYPE_INFANTRY) {
    Location& unit = PlaceGroundUnit(id, x, y, side, type);
    unit.assault = assault;
    unit.experience = 70;
    unit.readiness = 80;
    return unit;
  }
  // A task force of the base's side formed at the base, with one ship of lift 0.
  static int16_t TaskForceAt(int16_t base, int16_t ship) {
    // The ship needs its class, and the task force needs the ship at the base, so the three calls
    // keep this order. The result is the task force's index in gLocations.
    DefineShipClass(1, 20, 10, 20);
    AddShip(ship, 1, base);
    return FormTaskForce(base, {ship});
  }
};

TEST_F(LandBaseHelpersTest, StrengthSumsCountTheRightSideInTheHexMarchingThereOrAboard) {
  Unit(900, 50, 50, 0, 10);
  Unit(901, 50, 50, 0, 20).fatigue = 50;      // too tired to attack
  Unit(902, 50, 50, 0, 40).assignedBase = OWN;  // holds a base role
  Unit(903, 50, 50, 1, 100);
  // Still at (45, 45), but its destination hex is the base's, so it counts along with unit 903:
  // 100 + 200 = 300.
  Location& marching = Unit(904, 45, 45, 1, 200);
  marching.destX = 50;
  marching.destY = 50;

  EXPECT_EQ(SumFriendlyStrengthInHex(OWN), 10);
  EXPECT_EQ(SumEnemyGroundStrengthAt(OWN), 300);

  const int16_t taskForce = TaskForceAt(OWN, 20);
  gLocations[taskForce].troopsAboard = 5;
  Location& carried = Unit(905, 0, 0, 0, 70);
  carried.carryingShip = 20;
  Unit(906, 0, 0, 0, 8).carryingShip = 20;

  // The 78 is the strength of the two units aboard, 70 + 8. The 5 in troopsAboard is not added to
  // it. The call also stores the sum in the task force's garrisonValue.
  EXPECT_EQ(SumTroopsAboardInHex(HQ, OWN), 78);
  EXPECT_EQ(gLocations[taskForce].garrisonValue, 78);
  EXPECT_EQ(SumTroopsAboardInHex(ENEMY, OWN), 0);  // not the Allied side's
  // For a unit aboard, the sum covers everything on its ship. For a unit ashore it is that unit's
  // own strength, without the others in its hex.
  EXPECT_EQ(SumCarriedStrength(905), 78);
  EXPECT_EQ(SumCarriedStrength(900), 10);
}

TEST_F(LandBaseHelpersTest, StrengthSumsPastSixteenBitsDoNotWrapToAWeakForce) {
  const int16_t taskForce = TaskForceAt(OWN, 20);
  gLocations[taskForce].troopsAboard = 2;
  for (int16_t id : {905, 906}) Unit(id, 0, 0, 0, 20000).carryingShip = 20;
  // 20000 + 20000 is above 32767, the most a signed 16-bit value holds. Wrapped, it would read as
  // -25536, and a strong force would look like none.
  EXPECT_EQ(SumTroopsAboardInHex(HQ, OWN), 40000);
  EXPECT_EQ(SumCarriedStrength(905), 40000);

  // Three units of 30000 make 90000, which would wrap to 24464 in 16 bits. The destination hex and
  // the move points are what let them count as closing on the enemy base.
  for (int16_t id : {900, 901, 902}) {
    Location& unit = Unit(id, 50, 50, 0, 30000);
    unit.destX = 51;
    unit.destY = 50;
    unit.movePoints = 30;
  }
  EXPECT_GE(SumFriendlyAssaultStrengthNear(HQ, ENEMY), 90000);
}

TEST_F(LandBaseHelpersTest, PresenceTestsFindEnemyUnitsAndEnemyConvoys) {
  Unit(950, 51, 50, 1, 10);
  EXPECT_TRUE(HasEnemyGroundUnitAtLocation(HQ, ENEMY));
  EXPECT_FALSE(HasEnemyGroundUnitAtLocation(HQ, OWN));
  EXPECT_FALSE(HasEnemyGroundUnitAtLocation(0, ENEMY));  // no side: of every side

  const int16_t convoy = TaskForceAt(OWN, 21);
  // Enemy is meant from the side of the base asked about: this is a Japanese task force bound for
  // an Allied base.
  gLocations[convoy].orderedDestination = ENEMY;
  EXPECT_FALSE(IsEnemyConvoyBoundForBase(ENEMY));  // empty
  gLocations[convoy].troopsAboard = 3;
  EXPECT_TRUE(IsEnemyConvoyBoundForBase(ENEMY));
  EXPECT_FALSE(IsEnemyConvoyBoundForBase(OWN));
}

TEST_F(LandBaseHelpersTest, BaseSearchesKeepToTheirBoxesDistancesAndMarks) {
  // The enemy base with most planes in a box of nine hexes around the place.
  PlaceBase(311, 55, 55, 1).planeCount = 5;
  PlaceBase(312, 60, 50, 1).planeCount = 50;  // ten columns off: outside
  PlaceBase(313, 45, 45, 1);                  // no aircraft
  // Base 311 lies five columns and five rows off, inside the box, and wins with 5 planes although
  // 312 has 50. Without its planes there is no winner, as a base with no aircraft is never
  // returned.
  EXPECT_EQ(FindBestEnemyBaseNear(HQ, OWN), 311);
  gLocations[311].planeCount = 0;
  EXPECT_EQ(FindBestEnemyBaseNear(HQ, OWN), 0);

  // The nearest port of the side with lift to spare, closer than 60 hexes, not busy.
  PlaceBase(320, 110, 50, 0).portCargoCapacity = 5000;  // 60 hexes off
  PlaceBase(321, 60, 50, 0).portCargoCapacity = 5000;
  gLocations[321].hasOrderedDestination = 1;
  PlaceBase(322, 70, 50, 0).portCargoCapacity = 4000;
  // Port 321 is nearer but busy, so the search goes on to 322. Its capacity of 4000 serves a lift
  // of 1000 but not of 1001, which puts the edge at four times the lift asked for.
  EXPECT_EQ(FindNearestFriendlyPortWithLift(HQ, 1000, OWN), 322);
  EXPECT_EQ(FindNearestFriendlyPortWithLift(HQ, 1001, OWN), 0);
}

TEST_F(LandBaseHelpersTest, TheNearestEnemyBaseOfAnAreaIsAWeakBaseUnderOurAirWithNoConvoyBound) {
  const int16_t area = GetLocationTheatre(ENEMY);
  Location& enemy = gLocations[ENEMY];
  // With this the enemy base qualifies. Each step below then breaks a single condition: the area,
  // the garrison, and last the convoy already on its way.
  enemy.airBalance = -5;
  EXPECT_EQ(FindNearestEnemyBaseInArea(OWN, area), ENEMY);
  EXPECT_EQ(FindNearestEnemyBaseInArea(OWN, area + 1), 0);
  enemy.garrisonValue = 1;
  EXPECT_EQ(FindNearestEnemyBaseInArea(OWN, area), 0);
  // The garrison goes back to 0 so that the convoy alone explains the last miss.
  enemy.garrisonValue = 0;
  const int16_t convoy = TaskForceAt(OWN, 22);
  gLocations[convoy].orderedDestination = ENEMY;
  gLocations[convoy].troopsAboard = 3;
  EXPECT_EQ(FindNearestEnemyBaseInArea(OWN, area), 0);
}

TEST_F(LandBaseHelpersTest, HomeLiftCountsSoundShipsOfTheActingSideAtOrBasedOnTheHomeBase) {
  gCampaignState.homeBase[0][0] = OWN;
  DefineShipClass(2, 20, 10, 20, 6000, 1000, 150);
  DefineShipClass(3, 20, 10, 20, 6000, 1000, 99);  // too little to count
  AddShip(1, 2, OWN);
  AddShip(2, 2, OWN).damage = 16;
  AddShip(3, 3, OWN);
  AddShip(4, 2, 0);
  PlaceBase(330, 70, 70, 0);
  AddShip(5, 2, 330);
  const int16_t taskForce = TaskForceAt(330, 6);
  // Ship 5 is moved by hand from its port into the task force. It has no base of its own now and
  // counts through the homeBase of its force.
  gShips[5].baseId = 0;
  gShips[5].taskForceId = taskForce;
  gLocations[taskForce].homeBase = OWN;
  AddShip(3001, 2, OWN);  // the other side's ids

  // Ships 1 and 5 give 150 each. Ship 2 is too damaged, ship 3 lifts too little, ship 4 has no
  // base, and ship 6 has a lift of 0.
  EXPECT_EQ(SumHomeBaseLiftCapacity(HQ), 300);
  // The sum follows the acting side and not the side of the headquarters passed in, which is still
  // Japanese. That leaves ship 3001 with its 150.
  gAiActingSide = 1;
  EXPECT_EQ(SumHomeBaseLiftCapacity(HQ), 150);
}

TEST_F(LandBaseHelpersTest, AHeadquartersRadiusCodeReachesTargetsWithinItsHexes) {
  // A capacity of 103 stands for a radius of 3 hexes: the base 3 hexes off is inside, the one 4
  // hexes off is not.
  gLocations[HQ].capacity = 103;
  PlaceBase(340, 53, 50, 1);
  PlaceBase(341, 54, 50, 1);
  EXPECT_TRUE(IsTargetInHqRadius(HQ, 340));
  EXPECT_FALSE(IsTargetInHqRadius(HQ, 341));
  // 120 is not read as a radius of 20. It gives no reach at all, so even the base 3 hexes off
  // fails.
  gLocations[HQ].capacity = 120;
  EXPECT_FALSE(IsTargetInHqRadius(HQ, 340));
}

TEST_F(LandBaseHelpersTest, AStrandedUnitIsRoutedToTheBestReachedFriendlyPort) {
  PlaceBase(350, 53, 50, 0);
  PlaceBase(351, 55, 50, 0, 0, 3);  // no port
  Location& unit = Unit(900, 54, 50, 0, 10);
  // Bases 350 and 351 are both one hex from the unit, so the port decides between them.
  EXPECT_EQ(FindNearestOwnPort(900), 350);
  RouteToNearestFriendlyBase(900);
  EXPECT_EQ(unit.destination, 350);
  EXPECT_EQ(unit.destX, 53);
  EXPECT_EQ(unit.destY, 50);

  Location& lost = Unit(901, 100, 100, 0, 10);
  RouteToNearestFriendlyBase(901);
  EXPECT_EQ(lost.destination, 0);
  EXPECT_EQ(FindNearestOwnPort(901), 0);
}

TEST_F(LandBaseHelpersTest, AssaultStrengthNearCountsFreshInfantryClosingFromNextDoorAfterTheEarlyWar) {
  Location& close = Unit(900, 50, 50, 0, 40);
  close.destX = 51;
  close.destY = 50;
  close.movePoints = 30;
  // At 1000 against 40, this unit would swamp the expected sum if a march to a neighbouring hex
  // were counted.
  Location& off = Unit(901, 50, 50, 0, 1000);
  off.destX = 51;
  off.destY = 49;  // another hex
  off.movePoints = 30;

  struct Case {
    int16_t turn, month, year;
    int32_t expected;
  };
  // January to July of 1941 and 1942 count nothing; the December of 1941 does count.
  for (const Case& c : {Case{9, 6, 43, 0}, Case{10, 7, 42, 0}, Case{10, 7, 41, 0}, Case{10, 12, 41, 40},
                        Case{10, 8, 42, 40}, Case{10, 1, 43, 40}}) {
    // Turn 9 fails even in a month that would count, and turn 10 is the first that passes. The
    // other rows keep turn 10 and vary the date alone.
    gCampaignState.turn = c.turn;
    SetCampaignDate(c.month, c.year);
    EXPECT_EQ(SumFriendlyAssaultStrengthNear(HQ, ENEMY), c.expected) << c.turn << " " << c.month << "/" << c.year;
  }
}

TEST_F(LandBaseHelpersTest, ALocalAttackOnAnUndefendedBaseSendsExactlyOneUnit) {
  for (int16_t id : {900, 901}) {
    Location& unit = Unit(id, 50, 50, 0, 20);
    unit.hq = HQ;
  }
  gLocations[ENEMY].port = 0;
  LaunchLocalAttack(HQ, OWN);
  EXPECT_EQ(gLocations[900].target, ENEMY);
  EXPECT_EQ(gLocations[900].destination, ENEMY);
  EXPECT_EQ(gLocations[900].aiAssignment, HQ);
  // The two units are alike, so the lower id goes. With no defence to outweigh, one unit is enough
  // and the second stays.
  EXPECT_EQ(gLocations[901].target, 0);
}

TEST_F(LandBaseHelpersTest, ALocalAttackSendsFitUnitsInTurnUntilTheyOutweighTheDefenceFourTimes) {
  Unit(950, 51, 50, 1, 10);  // the defence: 10
  struct Sent {
    int16_t id;
    int16_t assault;
    int16_t type;
    bool sent;
  };
  // The order of the rows matters, since units are tried by rising id and the total is checked
  // after each one. The 30 of unit 902 is short of 4 × 10 = 40; with unit 903 it is 60, and the
  // sending stops before 904.
  const Sent units[] = {
      {900, 30, LOC_TYPE_ARMORED, false},      // armour holds the base
      {901, 1000, LOC_TYPE_INFANTRY, false},  // forty times the defence or more
      {902, 30, LOC_TYPE_INFANTRY, true},
      {903, 30, LOC_TYPE_ARTILLERY, true},     // 60 now outweighs 4 × 10
      {904, 30, LOC_TYPE_INFANTRY, false},
  };
  for (const Sent& u : units) Unit(u.id, 50, 50, 0, u.assault, u.type).hq = HQ;

  LaunchLocalAttack(HQ, OWN);

  for (const Sent& u : units) EXPECT_EQ(gLocations[u.id].destination == ENEMY, u.sent) << u.id;
}

TEST_F(LandBaseHelpersTest, ALocalAttackWithoutACloseEnemyBaseChangesNothing) {
  Unit(900, 50, 50, 0, 20).hq = HQ;
  gLocations[ENEMY].x = 53;  // two hexes: no 50 points left there
  LaunchLocalAttack(HQ, OWN);
  EXPECT_EQ(gLocations[900].target, 0);
  EXPECT_EQ(gLocations[900].destination, 0);
}

TEST_F(LandBaseHelpersTest, TheStageBaseDefaultStandsWithoutABetterCandidateAndTheSupplyFloorRisesByYear) {
  // No default and no candidate: the default comes back as it is.
  gLocations[HQ].hqPlanBase = 0;
  EXPECT_EQ(ChooseStageBase(HQ, ENEMY), 0);
  EXPECT_EQ(gLocations[ENEMY].hqBase, 0);

  // A default and a candidate in one hex, one point apart but for the supply floor.
  Location& fallback = PlaceBase(400, 40, 40, 0, 3, 4);
  fallback.supply = 100000;
  fallback.fuel = 20000;
  Location& candidate = PlaceBase(401, 40, 40, 0, 3, 4);
  candidate.hq = HQ;
  candidate.garrisonValue = 100;
  candidate.airBalance = 100;
  // 35000 lies between the two supply floors: enough in June 1943, when the candidate wins, and
  // too little in June 1944, when the default wins instead.
  candidate.supply = 35000;
  candidate.fuel = 20000;
  gLocations[HQ].hqPlanBase = 400;

  SetCampaignDate(6, 43);
  EXPECT_EQ(ChooseStageBase(HQ, ENEMY), 401);
  // The choice is also written down: the target base keeps its stage base in hqBase, and the
  // chosen candidate gets the target base as its own target.
  EXPECT_EQ(gLocations[ENEMY].hqBase, 401);
  EXPECT_EQ(candidate.target, ENEMY);
  SetCampaignDate(6, 44);
  EXPECT_EQ(ChooseStageBase(HQ, ENEMY), 400);
}

TEST_F(LandBaseHelpersTest, TheInvasionLoadCountsUnitsAtTheStageBaseAndAboardShipsThere) {
  gLocations[ENEMY].hqBase = OWN;
  Unit(900, 50, 50, 0, 10).target = ENEMY;
  gLocations[900].airfieldTarget = 30;  // its load cost
  Unit(901, 55, 55, 0, 10).target = ENEMY;
  gLocations[901].airfieldTarget = 50;  // elsewhere
  const int16_t taskForce = TaskForceAt(OWN, 23);
  gLocations[taskForce].orderedDestination = OWN;
  Location& aboard = Unit(902, 0, 0, 0, 10);
  aboard.carryingShip = 23;
  aboard.target = ENEMY;
  aboard.airfieldTarget = 7;

  TallyInvasionLoadAtStage(HQ, ENEMY);
  // The stage base is copied from the target base to the headquarters. The load, 30 ashore + 7
  // aboard = 37, goes both to the headquarters and to the stage base's quota; the 50 of unit 901
  // stays out because it stands elsewhere.
  EXPECT_EQ(gLocations[HQ].hqBase, OWN);
  EXPECT_EQ(gLocations[HQ].supplyCapacity, 37);
  EXPECT_EQ(gLocations[OWN].sealiftQuota, 37);
}

TEST_F(LandBaseHelpersTest, AnAssaultNeedsAStageBaseAndSendsUnitsBeyondWhatIsEnoughBackToIt) {
  gLocations[HQ].hqPlanBase = 0;
  EXPECT_FALSE(IsAssaultReady(HQ, ENEMY));

  gLocations[ENEMY].hqBase = OWN;
  gLocations[ENEMY].garrisonValue = 10;
  Unit(902, 50, 50, 0, 400).target = ENEMY;
  gLocations[902].readiness = 75;  // not ready: counts nothing
  EXPECT_FALSE(IsAssaultReady(HQ, ENEMY));

  for (int16_t id : {900, 901}) {
    Location& unit = Unit(id, 50, 50, 0, 600);
    unit.target = ENEMY;
    unit.airfieldTarget = 4;  // its load cost
  }
  // Asking the question also changes orders. Unit 900 alone is enough, so 901 and the unready 902
  // are retargeted to the stage base, and the quota holds the load of 900 alone: 4, not 8.
  EXPECT_TRUE(IsAssaultReady(HQ, ENEMY));
  EXPECT_EQ(gLocations[900].target, ENEMY);
  EXPECT_EQ(gLocations[901].target, OWN);  // 600 was more than enough
  EXPECT_EQ(gLocations[902].target, OWN);
  EXPECT_EQ(gLocations[OWN].sealiftQuota, 4);
}

TEST_F(LandBaseHelpersTest, AHeadquartersTurnsToAWeakNeighbourOfItsStageOrHoldsForAirfieldsInTheDecembersFrom1943) {
  Location& hq = gLocations[HQ];
  PlaceBase(360, 58, 58, 1, 0, 0);  // the target: no airfield
  hq.target = 360;
  // No base is placed under this id. It is a mark that shows whether turning to the neighbour
  // clears the field.
  hq.landingTarget = 361;
  hq.hqBase = OWN;
  SetCampaignDate(12, 43);
  EXPECT_FALSE(CanLeaveFriendlyBase(HQ, OWN));
  EXPECT_EQ(hq.target, 360);

  gLocations[OWN].nearestEnemyBase = ENEMY;
  gLocations[OWN].rearDepth = 1;
  EXPECT_TRUE(CanLeaveFriendlyBase(HQ, OWN));
  EXPECT_EQ(hq.target, ENEMY);
  EXPECT_EQ(hq.landingTarget, 0);

  // Only the Decembers hold for airfields: in June 1944 the headquarters goes for its
  // target without one.
  hq.target = 360;
  // At a depth of 5 the stage base no longer draws the headquarters to its weak neighbour, so the
  // answer depends on the target and the date.
  gLocations[OWN].rearDepth = 5;
  gCampaignState.turn = 1;
  SetCampaignDate(6, 44);
  EXPECT_TRUE(CanLeaveFriendlyBase(HQ, OWN));
  EXPECT_EQ(hq.target, 360);
  SetCampaignDate(12, 44);
  EXPECT_FALSE(CanLeaveFriendlyBase(HQ, OWN));
}

TEST_F(LandBaseHelpersTest, AHeadquartersGoesForItsTargetOnlyWhenTheDrawsAllowIt) {
  constexpr int16_t TARGET = 360;  // three hexes off, no airfield
  struct Case {
    const char* what;
    int16_t turn;
    int32_t defence;
    int16_t airfield;
    std::initializer_list<int32_t> draws;  // lucky, L, M, R
    bool goes;
    int32_t drawsTaken;
  };
  // Neighbouring rows differ in one value to pin an edge. R of 4 against M of 5 holds, but goes
  // once the target has an airfield; L of 501 holds, and L of 500 goes.
  const Case cases[] = {
      {"a near weak target: R at least M", 40, 20, 0, {0, 5, 5, 5}, true, 4},
      {"R below M holds without an airfield", 40, 20, 0, {0, 5, 5, 4}, false, 4},
      {"R below M goes for an airfield", 40, 20, 1, {0, 5, 5, 4}, true, 4},
      {"a strong target after turn 30: no go, one draw", 40, 1000, 0, {0, 0, 0, 0}, false, 1},
      {"the early turns go, but L above 500 holds", 30, 1100, 0, {0, 501, 0, 0}, false, 2},
      {"the early turns go with L of 500", 30, 1100, 0, {0, 500, 0, 0}, true, 4},
  };
  for (const Case& c : cases) {
    // The call can change the headquarters and uses up draws, so each row rebuilds the world
    // before setting its own values.
    SetUp();
    gCampaignState.turn = c.turn;
    Location& target = PlaceBase(TARGET, 53, 50, 1, 3, c.airfield);
    target.garrisonValue = c.defence;
    Location& hq = gLocations[HQ];
    hq.target = TARGET;
    hq.hqBase = 0;
    hq.hqPlanBase = 0;
    hq.forwardAirBase = OWN;
    ScriptDiceDraws(c.draws);

    EXPECT_EQ(CanLeaveFriendlyBase(HQ, OWN), c.goes) << c.what;
    // Four draws are scripted, so four less those left is the number taken. It shows at which draw
    // the decision ended, which the answer alone would not.
    EXPECT_EQ(4 - ScriptedDiceDrawsLeft(), c.drawsTaken) << c.what;
    EXPECT_EQ(hq.target, TARGET) << c.what;
    if (!c.goes) {
      EXPECT_EQ(hq.forwardAirBase, OWN) << c.what;
    }
    ClearScriptedDiceDraws();
  }
}

}  // namespace

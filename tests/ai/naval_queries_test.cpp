/*
 * Exercises the AI's naval queries on small hand-built worlds: ship tallies, headquarters quotas,
 * port choice, loading, force balances and gun strength. A test places what it needs, calls the
 * function under test, then checks the return value or the rows rewritten in gLocations. Those
 * rows, gShips and a few other globals are the channel between set-up, call and check, so a value
 * set by hand has to follow the helper that placed its row. Expected numbers are often written as
 * sums to keep the contributors visible.
 */
#include <gtest/gtest.h>

#include <array>

#include "ai/operations/naval_queries.h"
#include "ai/operations/task_force_formation.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/hq_route_distances.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ = 10;
constexpr int16_t STAGING = 300;
constexpr int16_t SUPPLY = 301;
constexpr int16_t AREA_BASE = 302;     // a base of the headquarters' area
constexpr int16_t OTHER_BASE = 303;    // a base of another headquarters

// Ship classes beyond the naval fixture's.
constexpr int16_t FLEET_CARRIER = 10;  // CV, 40 aircraft
constexpr int16_t LIGHT_CRUISER = 11;
constexpr int16_t BATTLESHIP = 12;
constexpr int16_t PATROL_CRAFT = 13;   // PC, an escort
constexpr int16_t OILER = 14;
constexpr int16_t SUBMARINE = 15;

// Adds the ship classes that the tallies must tell apart and makes side 0 both the computer's side
// and the acting one. In these tests, ships with ids from 3001 up belong to side 1.
class NavalQueriesTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = 0;
    gAiActingSide = 0;
    DefineShipClass(FLEET_CARRIER, SHIP_CV, 20, 30, 6000, 1000, 40);
    DefineShipClass(LIGHT_CRUISER, SHIP_CL, 20, 32);
    DefineShipClass(BATTLESHIP, SHIP_BB, 18, 27);
    DefineShipClass(PATROL_CRAFT, SHIP_PC, 12, 18);
    DefineShipClass(OILER, SHIP_AO, 12, 16);
    DefineShipClass(SUBMARINE, SHIP_SS, 12, 18);
  }

  // The headquarters with its staging and supply bases and one more base of its area.
  static void PlaceHeadquartersArea() {
    // The staging and supply bases are tied to the area by the headquarters' row, AREA_BASE by its
    // own hq field. OTHER_BASE points at HQ + 1, so its ships must stay out of the area's counts.
    PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
    PlaceBase(STAGING, 40, 40, 0);
    PlaceBase(SUPPLY, 30, 30, 0);
    PlaceBase(AREA_BASE, 50, 50, 0).hq = HQ;
    PlaceBase(OTHER_BASE, 60, 60, 0).hq = HQ + 1;
    gLocations[HQ].hqBase = STAGING;
    gLocations[HQ].hqPlanBase = SUPPLY;
  }

  // One location's seven tally fields as a single value, so one EXPECT_EQ covers them together.
  // The first member holds aircraft, not ships: one carrier of 40 aircraft reads 40.
  struct Tallies {
    int16_t carriers, heavy, destroyers, escorts, tankers;
    int32_t cargo, troopLift;
    bool operator==(const Tallies&) const = default;
  };
  static Tallies TalliesOf(int16_t id) {
    const Location& row = gLocations[id];
    return {row.carrierAircraft, row.heavyShips, row.destroyers, row.escortShips,
            row.portTankers,     row.portCargoCapacity, row.portTroopLift};
  }
};

// One ship of each of nine classes stands at the staging base; the submarine adds to no field.
// Troop lift is the transport's 100 plus 500 / 4 = 125 from the cargo ship, whose 500 also counts
// in full as cargo.
TEST_F(NavalQueriesTest, ShipTypeTallyCountsEachCategoryOfPresentShips) {
  PlaceBase(STAGING, 40, 40, 0);
  PlaceBase(SUPPLY, 30, 30, 1);
  gLocations[AREA_BASE].heavyShips = 7;  // a stale count is cleared
  int16_t id = 1;
  for (int16_t classId : {FLEET_CARRIER, LIGHT_CRUISER, BATTLESHIP, DESTROYER, PATROL_CRAFT,
                          TRANSPORT, OILER, CARGO_SHIP, SUBMARINE}) {
    AddShip(id++, classId, STAGING);
  }
  AddShip(id++, BATTLESHIP, STAGING).arrivalTurn = 3;  // not yet arrived
  AddShip(id++, BATTLESHIP, STAGING).classId = 0;      // no class
  AddShip(3001, LIGHT_CRUISER, SUPPLY);
  // This ship and the next are gathered into the task force below, so they count on its row and
  // leave the supply base with a single light cruiser.
  AddShip(3002, LIGHT_CRUISER, 0);
  AddShip(3003, DESTROYER, 0);
  const int16_t tf = FormTaskForce(SUPPLY, {3002, 3003});

  TallyShipTypesAtLocations();

  // The side-0 light cruiser is a destroyer; a quarter of the cargo ship's room lifts troops.
  EXPECT_EQ(TalliesOf(STAGING), (Tallies{40, 1, 2, 1, 1, 500, 100 + 125}));
  // Side 1's light cruisers are heavy ships, at a base and in a task force.
  EXPECT_EQ(TalliesOf(SUPPLY), (Tallies{0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(TalliesOf(tf), (Tallies{0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(gLocations[AREA_BASE].heavyShips, 0);
}

// Ships at the staging base are credited there, while those at the supply base, at the other area
// base and in the area's task force go to the supply base. The headquarters' row adds both groups
// together.
TEST_F(NavalQueriesTest, HeadquartersTallyCountsTheShipsServingItsAreaOnce) {
  PlaceHeadquartersArea();
  AddShip(1, BATTLESHIP, STAGING);
  AddShip(2, DESTROYER, SUPPLY);
  AddShip(3, TRANSPORT, AREA_BASE);
  AddShip(4, CARGO_SHIP, STAGING);
  AddShip(5, BATTLESHIP, OTHER_BASE);          // another headquarters' base
  AddShip(3001, BATTLESHIP, STAGING);          // the other side's ship
  // A task force homed at a base of the area counts wherever it sails.
  AddShip(6, LIGHT_CRUISER, 0);
  const int16_t tf = FormTaskForce(STAGING, {6});
  gLocations[tf].homeBase = AREA_BASE;
  gLocations[tf].x = 120;
  gLocations[tf].y = 120;

  TallySideShipsByType(HQ);
  // Copies taken after the first run. The second run reproduces them only if old counts are
  // cleared before the ships are added again.
  const Tallies once[] = {TalliesOf(HQ), TalliesOf(STAGING), TalliesOf(SUPPLY), TalliesOf(tf)};
  TallySideShipsByType(HQ);

  // On the headquarters the transport's room joins the cargo lift.
  EXPECT_EQ(TalliesOf(HQ), (Tallies{0, 1, 2, 0, 0, 100 + 500, 0}));
  EXPECT_EQ(TalliesOf(STAGING), (Tallies{0, 1, 0, 0, 0, 500, 125}));
  // The two destroyers are ship 2 and the task force's light cruiser; the 100 of troop lift is the
  // transport at AREA_BASE.
  EXPECT_EQ(TalliesOf(SUPPLY), (Tallies{0, 0, 2, 0, 0, 0, 100}));
  EXPECT_EQ(TalliesOf(tf), (Tallies{0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(once[0], TalliesOf(HQ));
  EXPECT_EQ(once[1], TalliesOf(STAGING));
  EXPECT_EQ(once[2], TalliesOf(SUPPLY));
  EXPECT_EQ(once[3], TalliesOf(tf));
}

// For each level the staging base gets 2 heavy ships, 4 destroyers, 4 escorts, 10000 cargo and
// 20000 sealift, and a separate supply base 4 escorts and 10000 sealift. The area's demand of 5000
// is a cargo reserve that also enters the headquarters' total: at level 2, 2 x 10000 + 5000 =
// 25000.
TEST_F(NavalQueriesTest, HeadquartersLevelSetsTheQuotasOfItsBases) {
  struct Quotas {
    int16_t carrier, heavy, destroyer, escort;
    int32_t cargo, sealift;
    bool operator==(const Quotas&) const = default;
  };
  auto quotasOf = [](int16_t id) {
    const Location& row = gLocations[id];
    return Quotas{row.carrierQuota, row.heavyShipQuota, row.destroyerQuota,
                  row.escortQuota,  row.cargoQuota,     row.sealiftQuota};
  };
  struct Case {
    int32_t level;
    int16_t supplyBase;
    Quotas hq, supply, staging;
  };
  const Case cases[] = {
      {2, SUPPLY, {0, 4, 8, 16, 25000, 40000}, {0, 0, 0, 8, 5000, 20000}, {0, 4, 8, 8, 20000, 40000}},
      // Level 0 leaves only the reserve, on the headquarters and its supply base.
      {0, SUPPLY, {0, 0, 0, 0, 5000, 0}, {0, 0, 0, 0, 5000, 0}, {0, 0, 0, 0, 0, 0}},
      // One base for both roles keeps the staging values.
      {1, STAGING, {0, 2, 4, 8, 15000, 20000}, {0, 2, 4, 4, 10000, 20000}, {0, 2, 4, 4, 10000, 20000}},
  };
  for (const Case& c : cases) {
    PlaceHeadquartersArea();
    // Written after the helper, which points hqPlanBase back at SUPPLY on every pass.
    gLocations[HQ].hqPlanBase = c.supplyBase;
    gLocations[HQ].areaSupplyDemand = 5000;
    gLocations[STAGING].carrierQuota = 9;  // cleared first
    gLocations[SUPPLY].escortQuota = 9;
    ApplyHeadquartersLevel(HQ, c.level);
    EXPECT_EQ(quotasOf(HQ), c.hq) << "level " << c.level;
    EXPECT_EQ(quotasOf(c.supplyBase), c.supply) << "level " << c.level;
    EXPECT_EQ(quotasOf(STAGING), c.staging) << "level " << c.level;
    ClearHeadquartersLevel(HQ);
    EXPECT_EQ(quotasOf(HQ), Quotas{});
    EXPECT_EQ(quotasOf(STAGING), Quotas{});
  }
}

// The task force at (80, 20) is 4 rows from port 646 and 10 from port 350. Taking fuel away port
// by port moves the choice outwards until nothing is left and the answer is 0.
TEST_F(NavalQueriesTest, TaskForceBoundHomeMakesForTheNearestFuelledPortOfItsChain) {
  // Theatre 1's chain runs 350, 646, 651 out from the home port 342.
  PlaceBase(342, 100, 5, 0);
  PlaceBase(350, 80, 10, 0).fuel = 20000;
  PlaceBase(646, 80, 24, 0).fuel = 20000;
  PlaceBase(651, 90, 30, 1).fuel = 20000;  // the enemy's
  const int16_t tf = SeaTaskForce(0, 80, 20, DESTROYER, 1, 1);

  EXPECT_EQ(ChooseDestinationPort(tf, 342, tf), 646);
  // One below the 10000 that the next test accepts, so the nearer port drops out.
  gLocations[646].fuel = 9999;
  EXPECT_EQ(ChooseDestinationPort(tf, 342, tf), 350);
  gLocations[350].fuel = 0;
  EXPECT_EQ(ChooseDestinationPort(tf, 342, tf), 0);
  EXPECT_EQ(ChooseDestinationPort(0, 342, tf), 0);
}

// The next port, 664, is offered when it is friendly, holds 10000 fuel, and the route is no
// shorter than the link and no longer than four links. With a route of 30, a link of 8 covers 32
// and fits; a link of 6 covers 24 and does not.
TEST_F(NavalQueriesTest, TaskForceBoundForAnObjectiveStopsAtTheNextPortOnlyForAFittingRoute) {
  // Theatre 2's chain runs 658, 664, 677, 681; the task force stands nearest 658.
  PlaceBase(658, 70, 40, 0).fuel = 20000;
  PlaceBase(664, 70, 50, 0);
  PlaceBase(700, 70, 70, 1);
  const int16_t tf = SeaTaskForce(0, 70, 42, DESTROYER, 1, 1);
  const int16_t route = LocationRouteLength(tf, 700);
  // The links below are derived from the route. Above 8, route / 4 - 1 is at least 1, so the case
  // of too many links still has a real link.
  ASSERT_GT(route, 8);
  struct Case {
    int32_t link;
    int32_t fuel;
    int16_t side;
    int16_t expected;
  };
  const Case cases[] = {
      {route, 10000, 0, 664},
      {route / 4 + 1, 10000, 0, 664},
      {route + 1, 10000, 0, 0},      // the route is shorter than the link
      {route / 4 - 1, 10000, 0, 0},  // more than four links away
      {route, 9999, 0, 0},           // no fuel to take on
      {route, 10000, 1, 0},          // lost to the enemy
  };
  for (const Case& c : cases) {
    gHqRouteDistance[2][1] = static_cast<int16_t>(c.link);
    gLocations[664].fuel = c.fuel;
    gLocations[664].side = c.side;
    EXPECT_EQ(ChooseDestinationPort(tf, 700, tf), c.expected) << "link " << c.link;
  }
  // The table is a global written directly by this test, so the link is taken out again before
  // other tests run.
  gHqRouteDistance[2][1] = 0;
}

// Indexes count from 0 along 658, 664, 677, 681. A port on the chain answers with its own place, a
// task force with that of the nearest friendly port: from (70, 52) the enemy's 664 is skipped, and
// 677 at 8 rows beats 658 at 12, giving 2.
TEST_F(NavalQueriesTest, ChainIndexIsTheLocationsOwnEntryOrTheNearestFriendlyPort) {
  PlaceBase(658, 70, 40, 0);
  PlaceBase(664, 70, 50, 1);
  PlaceBase(677, 70, 60, 0);
  EXPECT_EQ(FindChainPortIndex(677, 2), 2);
  EXPECT_EQ(FindChainPortIndex(700, 2), -1);  // a base off the chain
  // The enemy's port is passed over, however near.
  EXPECT_EQ(FindChainPortIndex(SeaTaskForce(0, 70, 52, DESTROYER, 1, 1), 2), 2);
  // Near the map's corner the nearest port is still a port, not the row's empty end.
  PlaceBase(681, 70, 70, 0);
  EXPECT_EQ(FindChainPortIndex(SeaTaskForce(0, 2, 2, DESTROYER, 5, 1), 2), 0);
  EXPECT_EQ(FindChainPortIndex(677, 15), -1);
}

TEST_F(NavalQueriesTest, FormationRangeAsksSixtyFiveUnitsPerHexOfRoute) {
  PlaceBase(STAGING, 40, 40, 0);
  PlaceBase(SUPPLY, 40, 50, 0);
  // Measured before the hex is sealed, while the route is still open.
  const int32_t route = LocationRouteLength(STAGING, SUPPLY);
  SetFormationRangeFromRoute(STAGING, SUPPLY);
  EXPECT_EQ(gFormationMinEndurance, route * 65);
  // No route at all lets every ship through.
  SealHex(40, 50);
  SetFormationRangeFromRoute(STAGING, SUPPLY);
  // The minimum turns negative, so an endurance of 0 or more clears it.
  EXPECT_EQ(gFormationMinEndurance, -5425);
}

// Seven forces differ in a field or two, which shows what sends a force home, dissolves it or
// leaves it alone. A set replenishTarget or a retirement of 0 holds a force in place even at its
// destination.
TEST_F(NavalQueriesTest, FinishedSurfaceForcesGoBackToTheStagingBase) {
  PlaceHeadquartersArea();
  auto force = [](int16_t firstShip, int16_t x, int16_t y, uint8_t mission) {
    const int16_t tf = SeaTaskForce(0, x, y, DESTROYER, firstShip, 1);
    Location& row = gLocations[tf];
    row.hq = HQ;
    row.mission = mission;
    row.destination = AREA_BASE;
    row.retirement = 1;
    return tf;
  };
  const int16_t atStaging = force(1, 40, 40, TF_MISSION_SURFACE_COMBAT);
  const int16_t arrived = force(2, 50, 50, TF_MISSION_SURFACE_COMBAT);
  const int16_t attacking = force(3, 50, 50, TF_MISSION_SURFACE_COMBAT);
  gLocations[attacking].replenishTarget = 900;
  const int16_t patrolling = force(4, 50, 50, TF_MISSION_SURFACE_COMBAT);
  gLocations[patrolling].retirement = 0;
  const int16_t lowOnFuel = force(5, 45, 45, TF_MISSION_SURFACE_COMBAT);
  // This force is still short of its destination, so arrival cannot be why it turns back; a fuel
  // need 2 above twice its endurance is.
  gLocations[lowOnFuel].tripFuelNeed = static_cast<int16_t>(gLocations[lowOnFuel].tfEndurance * 2 + 2);
  const int16_t bombarded = force(6, 50, 50, TF_MISSION_BOMBARDMENT);
  const int16_t otherHq = force(7, 50, 50, TF_MISSION_SURFACE_COMBAT);
  gLocations[otherHq].hq = HQ + 1;

  ReturnIdleTaskForcesToPort(HQ);

  EXPECT_EQ(gLocations[atStaging].type, 0) << "dissolved at the staging base";
  for (int16_t tf : {arrived, lowOnFuel, bombarded}) {
    const Location& row = gLocations[tf];
    EXPECT_EQ(row.destination, STAGING) << tf;
    EXPECT_EQ(row.homeBase, STAGING) << tf;
    EXPECT_EQ(row.disbandBase, STAGING) << tf;
    EXPECT_EQ(row.retirement, 0) << tf;
    EXPECT_EQ(row.destX, 40) << tf;
    EXPECT_EQ(row.mission, TF_MISSION_SURFACE_COMBAT) << tf;
  }
  for (int16_t tf : {attacking, patrolling, otherHq}) {
    EXPECT_EQ(gLocations[tf].destination, AREA_BASE) << tf;
  }
}

// Counts are divided by 2 and the remainder stays behind: of 5 elements the piece gets 2 and the
// unit keeps 3, of 3 disabled ones it gets 1 and leaves 2, and a single element stays with the
// unit.
TEST_F(NavalQueriesTest, FragmentTakesItsShareOfEveryElementSlot) {
  Location& unit = PlaceGroundUnit(900, 40, 40, 0);
  unit.detectionLevel = 4;
  unit.peakDetectionLevel = 7;
  DefineDevice(5, DEVICE_TYPE_SQUAD, 1);
  DefineDevice(6, DEVICE_TYPE_ARMY_WEAPON, 1);
  SetUnitElements(900, 0, 5, 5, 3);
  SetUnitElements(900, 1, 6, 1);

  SplitOffUnitFragment(900, 2);

  const Location& piece = gLocations[FIRST_FREE_UNIT_ID];
  EXPECT_EQ(piece.fragmentOf, 900);
  EXPECT_EQ(piece.x, 40);
  EXPECT_EQ(piece.y, 40);
  EXPECT_EQ(piece.detectionLevel, 4);
  // The peak starts from the current level of 4 and does not inherit the unit's 7.
  EXPECT_EQ(piece.peakDetectionLevel, 4);
  EXPECT_EQ(piece.devices[0], 5);
  EXPECT_EQ(piece.deviceCounts[0], 2);
  EXPECT_EQ(piece.disabledCounts[0], 1);
  EXPECT_EQ(piece.deviceCounts[1], 0);
  EXPECT_EQ(unit.deviceCounts[0], 3);
  EXPECT_EQ(unit.disabledCounts[0], 2);
  EXPECT_EQ(unit.deviceCounts[1], 1);
}

// Cargo fits if it shares the unit's target of 500, is the unit itself, is tied to it through
// fragmentOf in either direction or by a common parent, or is an air group.
TEST_F(NavalQueriesTest, CargoFitsWhenEveryUnitAboardServesTheSameOperation) {
  const int16_t tf = SeaTaskForce(0, 40, 40, TRANSPORT, 1, 1);
  PlaceGroundUnit(900, 40, 40, 0).target = 500;
  EXPECT_TRUE(TaskForceCargoFitsOperation(tf, 900)) << "nothing aboard";
  struct Case {
    const char* what;
    // Left at 0 where a link is tested, so a shared target cannot be what lets the cargo pass.
    uint16_t cargoTarget;
    int16_t cargoLink;
    int16_t unitLink;
    int16_t cargo;
    bool fits;
  };
  const Case cases[] = {
      {"same target", 500, 950, 0, 901, true},
      {"the unit itself", 0, 950, 0, 900, true},
      {"a piece of the unit", 0, 900, 0, 901, true},
      {"the unit's parent", 0, 950, 901, 901, true},
      {"pieces of one parent", 0, 950, 950, 901, true},
      {"an air group", 0, 950, 0, 9005, true},
      {"another operation", 600, 950, 0, 901, false},
  };
  for (const Case& c : cases) {
    Location& aboard = PlaceGroundUnit(901, 40, 40, 0);
    aboard.target = c.cargoTarget;
    aboard.fragmentOf = c.cargoLink;
    gLocations[900].fragmentOf = c.unitLink;
    gShips[1].cargoUnit = c.cargo;
    EXPECT_EQ(TaskForceCargoFitsOperation(tf, 900), c.fits) << c.what;
  }
}

// The three units before 903 are each ruled out by one thing: a base to hold, a carrier already
// set, another hex. The choice is recorded by writing the task force's id into the unit's carrier
// field.
TEST_F(NavalQueriesTest, FirstFreeFriendlyUnitInTheHexIsBoundToTheTaskForce) {
  PlaceBase(STAGING, 40, 40, 0);
  const int16_t tf = SeaTaskForce(0, 40, 40, TRANSPORT, 1, 1);
  gLocations[tf].cargoCapacity = 1000;
  PlaceGroundUnit(900, 40, 40, 0).assignedBase = STAGING;  // holds the base
  PlaceGroundUnit(901, 40, 40, 0).carrier = 7500;          // waits for another
  PlaceGroundUnit(902, 41, 40, 0);                         // elsewhere
  PlaceGroundUnit(903, 40, 40, 0);

  EXPECT_EQ(LoadFirstFreeUnitAtPlace(tf, STAGING), 903);
  EXPECT_EQ(gLocations[903].carrier, tf);
  EXPECT_EQ(gLocations[902].carrier, 0);
  EXPECT_EQ(gLocations[901].carrier, 7500);

  gLocations[STAGING].hq = 2;
  // Unit 903 is freed again, so the 0 that follows comes from the base's command number and not
  // from a lack of units.
  gLocations[903].carrier = 0;
  EXPECT_EQ(LoadFirstFreeUnitAtPlace(tf, STAGING), 0) << "no pick-up in this command";
  gLocations[STAGING].hq = 0;
  PlaceGroundUnit(904, 40, 40, 1);
  EXPECT_EQ(LoadFirstFreeUnitAtPlace(tf, STAGING), 0) << "the enemy holds the hex";
}

// Own planes in air combat forces count against 6 for each enemy heavy ship and 2 for each
// destroyer: 30 - (12 + 6) = 12. The force 15 rows off is out of reach.
TEST_F(NavalQueriesTest, ObjectiveBalanceWeighsOwnAgainstEnemyForcesInReach) {
  PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
  PlaceBase(STAGING, 40, 40, 1);
  auto force = [](int16_t side, int16_t firstShip, int16_t y, uint8_t mission) {
    const int16_t tf = SeaTaskForce(side, 40, y, DESTROYER, firstShip, 1);
    gLocations[tf].destination = STAGING;
    gLocations[tf].mission = mission;
    return tf;
  };
  gLocations[force(0, 1, 45, TF_MISSION_AIR_COMBAT)].planeCount = 30;
  gLocations[force(0, 2, 55, TF_MISSION_AIR_COMBAT)].planeCount = 50;  // out of reach
  const int16_t enemy = force(1, 3001, 43, TF_MISSION_SURFACE_COMBAT);
  gLocations[enemy].heavyShips = 2;
  gLocations[enemy].destroyers = 3;
  const int16_t elsewhere = force(1, 3002, 43, TF_MISSION_BOMBARDMENT);
  // Close enough but bound elsewhere; if counted, its four heavy ships would take off another 24.
  gLocations[elsewhere].destination = SUPPLY;
  gLocations[elsewhere].heavyShips = 4;

  EXPECT_EQ(CountTaskForcesNearObjective(HQ, STAGING), 30 - (6 * 2 + 2 * 3));
}

// The infantry, the enemy's artillery and the artillery one column over all carry the
// full-strength gun 1, so a unit let in by mistake would raise the sum.
TEST_F(NavalQueriesTest, CoastDefenceCountsLongGunsOfTheSideInTheHex) {
  PlaceBase(STAGING, 40, 40, 0);
  auto gun = [](int16_t id, int16_t type, int16_t range) {
    Device& device = DefineDevice(id, type, 1);
    device.range = range;
    device.effect = 400;
    device.penetration = 250;
  };
  gun(1, DEVICE_TYPE_NAVAL_GUN, 12);   // 3 + 2 + 2 = 7
  // Half of 7 is 3.5, which integer division cuts to 3.
  gun(2, DEVICE_TYPE_ARMY_WEAPON, 7);  // 7 at (7 - 4) / 6 = 3
  gun(3, DEVICE_TYPE_NAVAL_GUN, 4);    // too short
  gun(4, DEVICE_TYPE_TORPEDO, 12);     // no gun
  PlaceGroundUnit(900, 40, 40, 0, LOC_TYPE_COASTAL_DEFENSE);
  for (int slot = 0; slot < 4; ++slot) SetUnitElements(900, slot, static_cast<int16_t>(slot + 1), 3);
  PlaceGroundUnit(901, 40, 40, 0, LOC_TYPE_INFANTRY);
  SetUnitElements(901, 0, 1, 3);
  PlaceGroundUnit(902, 40, 40, 1, LOC_TYPE_ARTILLERY);
  SetUnitElements(902, 0, 1, 3);
  PlaceGroundUnit(903, 41, 40, 0, LOC_TYPE_ARTILLERY);
  SetUnitElements(903, 0, 1, 3);

  EXPECT_EQ(CoastDefenceGunStrength(STAGING), 7 + 3);
}

// A unit is worth guns plus assault, 4 + 6 = 10, and twice that at readiness 100.
TEST_F(NavalQueriesTest, ListedStrengthCountsUnitsOfTheTargetInTheHexUpToTheListsEnd) {
  PlaceBase(STAGING, 40, 40, 0);
  auto unit = [](int16_t id, int16_t x, uint16_t target, int16_t readiness) {
    Location& row = PlaceGroundUnit(id, x, 40, 0);
    row.guns = 4;
    row.assault = 6;
    row.target = target;
    row.readiness = readiness;
  };
  unit(900, 40, 500, 50);
  unit(901, 40, 500, 100);  // fully ready counts twice
  unit(902, 40, 600, 50);   // another target
  unit(903, 41, 500, 50);   // another hex
  unit(904, 40, 500, 50);   // after the list's end
  // The 0 ends the list, so 904 is not reached although its target and hex match.
  const std::array<int16_t, 6> list = {900, 901, 902, 903, 0, 904};
  EXPECT_EQ(SumListedUnitStrengthAtHex(list, STAGING, 500), 10 + 20);
  // This span holds no 0, so the sum must also stop at the span's length.
  EXPECT_EQ(SumListedUnitStrengthAtHex(std::span(list).first(1), STAGING, 500), 10);
}

// Two limits apply: the balance stops at 32767, the top of a signed 16-bit number, and the unit
// strength at 65535, the top of an unsigned one.
TEST_F(NavalQueriesTest, SixteenBitSumsStopAtTheTopInsteadOfWrapping) {
  PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
  PlaceBase(STAGING, 40, 40, 0);
  for (int16_t ship : {1, 2}) {
    const int16_t tf = SeaTaskForce(0, 40, 44, DESTROYER, ship, 1);
    gLocations[tf].destination = STAGING;
    gLocations[tf].mission = TF_MISSION_AIR_COMBAT;
    gLocations[tf].planeCount = 20000;
  }
  EXPECT_EQ(CountTaskForcesNearObjective(HQ, STAGING), 32767);

  for (int16_t id : {900, 901}) {
    Location& row = PlaceGroundUnit(id, 40, 40, 0);
    row.guns = 20000;
    row.assault = 20000;
    row.target = 500;
    // Full readiness doubles 20000 + 20000 to 80000, so one unit alone passes the limit.
    row.readiness = 100;
  }
  const std::array<int16_t, 3> list = {900, 901, 0};
  EXPECT_EQ(SumListedUnitStrengthAtHex(list, STAGING, 500), 65535);
}

TEST_F(NavalQueriesTest, SmallQueriesAnswerForTheirLocations) {
  PlaceBase(STAGING, 40, 40, 0);
  PlaceBase(SUPPLY, 43, 38, 0);
  EXPECT_EQ(LocationGridDistance(STAGING, SUPPLY), 5);
  EXPECT_EQ(LocationGridDistance(STAGING, -3), 9999);

  DefineDevice(21, DEVICE_TYPE_MINE, 1);
  Ship& layer = AddShip(1, DESTROYER, STAGING);
  layer.devices[2] = 21;
  layer.ammo[2] = 12;
  // Of the loads of 12 and 5 the first alone counts; the sum would be 17.
  layer.devices[12] = 21;  // past the weapon slots
  layer.ammo[12] = 5;
  EXPECT_EQ(CountMinesAboard(1), 12);
  EXPECT_EQ(CountMinesAboard(-1), 0);

  PlaceGroundUnit(900, 50, 50, 0).fragmentOf = SUPPLY;
  EXPECT_FALSE(IsAtTargetOf(STAGING, 900));
  EXPECT_TRUE(IsAtTargetOf(SUPPLY, 900));
  gLocations[900].fragmentOf = 0;
  // Both sides of the comparison are 0 here, and that must not pass as a match.
  EXPECT_FALSE(IsAtTargetOf(0, 900));

  Location& bound = PlaceGroundUnit(901, 50, 50, 1);
  bound.destX = 43;
  bound.destY = 38;
  EXPECT_FALSE(IsSideUnitBoundForHex(STAGING, SUPPLY)) << "the enemy's unit";
  // The first argument supplies the side and the second the hex, so moving the unit to STAGING's
  // side turns the answer.
  bound.side = 0;
  EXPECT_TRUE(IsSideUnitBoundForHex(STAGING, SUPPLY));
}

}  // namespace

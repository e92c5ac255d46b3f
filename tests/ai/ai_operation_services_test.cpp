/*
 * Checks the helper services that computer operations use for bases, ships and task forces: lift
 * and supply ratings, fleet needs, cargo pooling, and the orders that send task forces elsewhere.
 * Each test starts from a reset world with one Japanese port and one Allied base, adds ships or
 * units, calls a service and reads the result from gLocations and gShips. Most services write
 * their answer into the base's or task force's own fields, so several tests plant a stale value or
 * note the old one first.
 */
#include <gtest/gtest.h>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 300;   // a Japanese port at (40, 40)
constexpr int16_t ENEMY = 301;  // an Allied base at (80, 40)

class AiOperationServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gActiveAiModule = 0;
    PlaceBase(PORT, 40, 40, SIDE_JAPANESE);
    PlaceBase(ENEMY, 80, 40, SIDE_ALLIED);
    // Each ship type gets a class of the same number, which lets the tests pass a type code
    // straight to AddShip. The final 100 is the lift that one AK or AP adds in the capacity test.
    for (int16_t type = SHIP_CV; type <= SHIP_LCT; ++type) DefineShipClass(type, type, 12, 20, 6000, 500, 100);
  }
};

TEST_F(AiOperationServicesTest, ShippingCapacityCountsCargoShipsInPortAndTheSidesTaskForcesDockedOrBound) {
  AddShip(10, SHIP_AK, PORT);
  AddShip(11, SHIP_AP, PORT);
  AddShip(12, SHIP_DD, PORT);  // a warship brings no lift
  AddShip(20, SHIP_AK, ENEMY);
  // The ship is formed up at the other base, and the fields set below decide how the force counts.
  // A linked location of PORT makes it docked there, while a destination of PORT with no link
  // makes it bound there.
  const int16_t docked = FormTaskForce(ENEMY, {20});
  gLocations[docked].side = SIDE_JAPANESE;
  gLocations[docked].linkedLocation = PORT;
  gLocations[docked].cargoCapacity = 700;
  AddShip(21, SHIP_AK, ENEMY);
  const int16_t bound = FormTaskForce(ENEMY, {21});
  gLocations[bound].side = SIDE_JAPANESE;
  gLocations[bound].linkedLocation = 0;
  gLocations[bound].destination = PORT;
  gLocations[bound].cargoCapacity = 50;
  AddShip(22, SHIP_AK, ENEMY);
  const int16_t enemy = FormTaskForce(ENEMY, {22});  // the other side's, bound there too
  gLocations[enemy].destination = PORT;
  gLocations[enemy].cargoCapacity = 9000;
  // A leftover value that must be replaced, not added to.
  gLocations[PORT].cargoCapacity = 12345;

  ComputeBaseShippingCapacity(PORT);

  // The two cargo ships lying in port give 100 each. A task force gives its own cargoCapacity, 700
  // and 50, and not the lift of its ships, which makes 950.
  EXPECT_EQ(gLocations[PORT].cargoCapacity, 100 + 100 + 700 + 50);
}

TEST_F(AiOperationServicesTest, ALandingIsRatedByWhatStandsInTheBasesHex) {
  EXPECT_EQ(RateBaseAsTarget(ENEMY), 5);  // the base alone
  gLocations[ENEMY].forts = 3;
  PlaceGroundUnit(1000, 80, 40, SIDE_ALLIED);
  PlaceGroundUnit(1001, 80, 40, SIDE_JAPANESE);  // landed attackers count as well
  PlaceGroundUnit(1002, 81, 40, SIDE_ALLIED);    // next door: not in the hex
  PlaceHeadquarters(5, 80, 40, SIDE_ALLIED, 1, 3);
  // The terms are 5 for the base, 5 for each of 3 forts, 10 for each of the two units in the hex
  // and 20 for the headquarters, 60 in all.
  EXPECT_EQ(RateBaseAsTarget(ENEMY), 5 + 15 + 10 + 10 + 20);
  gLocations[1000].arrivalTurn = 3;  // not yet in play
  EXPECT_EQ(RateBaseAsTarget(ENEMY), 60 - 10);
  EXPECT_EQ(RateBaseAsTarget(0), 0);
  EXPECT_EQ(RateBaseAsTarget(1000), 0);
}

TEST_F(AiOperationServicesTest, ABaseIsShortOfSupplyUnderAQuarterOfItsNeedWithLowReadiness) {
  struct Case {
    int32_t supply;
    int16_t readiness;
    bool short_;
  };
  // Both conditions must hold, and both limits are exclusive: a quarter of 1000 is 250, so 249 is
  // short and 250 is not, and readiness 39 is low while 40 is not.
  for (const Case& c : {Case{249, 39, true}, Case{250, 39, false}, Case{249, 40, false}, Case{0, 0, true}}) {
    gLocations[PORT].suppliesRequired = 1000;
    gLocations[PORT].supply = c.supply;
    gLocations[PORT].readiness = c.readiness;
    EXPECT_EQ(IsBaseShortOfSupply(PORT), c.short_) << c.supply << " " << c.readiness;
  }
  EXPECT_FALSE(IsBaseShortOfSupply(0));
}

TEST_F(AiOperationServicesTest, TheFleetCompositionAddsHeavyShipsAndOilersToTheStoredNeedsAndHoldsShips) {
  Location& port = gLocations[PORT];
  port.destroyerQuota = 7;
  port.sealiftQuota = 40000;  // 18 amphibious ships
  for (int16_t s = 10; s < 15; ++s) AddShip(s, SHIP_CA, PORT);
  PlanInvasionFleetComposition(PORT);
  EXPECT_EQ(port.heavyShipQuota, 3);
  // Whole-number division: 18 / 8 is 2, plus 1 makes 3 oilers. The capped case below also comes to
  // 3, where an uncapped need ten times as large would give far more.
  EXPECT_EQ(port.tankerQuota, 18 / 8 + 1);
  EXPECT_EQ(port.heavyShips, 5);
  int held = 0;
  for (int16_t s = 10; s < 15; ++s) held += gShips[s].reservedFlag;
  // All five cruisers are counted as present, but only as many as the quota asks for are held.
  EXPECT_EQ(held, 3);
  port.sealiftQuota = 400000;  // capped at 20 amphibious ships
  PlanInvasionFleetComposition(PORT);
  EXPECT_EQ(port.tankerQuota, 20 / 8 + 1);
}

}  // namespace

TEST_F(AiOperationServicesTest, WornJapaneseTaskForcesFarFromTheirPortHeadForTheMainBase) {
  constexpr int16_t MAIN = 342;
  PlaceBase(MAIN, 20, 20, SIDE_JAPANESE);
  PlaceBase(302, 60, 40, SIDE_JAPANESE);  // far from PORT
  gComputerSide = AI_PLAYS_BOTH;
  gAiActingSide = SIDE_JAPANESE;
  struct Force {
    int16_t at;
    int16_t damage;
    int16_t tf = 0;
  };
  // Base 302 lies 20 hexes from PORT. Each of the last two forces lacks one of the two conditions,
  // so neither damage nor distance alone is enough.
  Force forces[] = {{302, 40}, {302, 10}, {PORT, 40}};  // worn and far; sound; worn but home
  int16_t ship = 30;
  for (Force& f : forces) {
    AddShip(ship, SHIP_DD, f.at);
    gShips[ship].damage = f.damage;
    // The id moves on only here, because the lines above still need the current ship.
    f.tf = FormTaskForce(f.at, {ship++});
    gLocations[f.tf].side = SIDE_JAPANESE;
    gLocations[f.tf].linkedLocation = PORT;
  }

  // The Allied pass has to come first; once the Japanese pass had given its orders, a field of 0
  // could no longer show that nothing happened.
  gAiActingSide = SIDE_ALLIED;  // the Allied day leaves them be
  ReturnWornTaskForces();
  EXPECT_EQ(gLocations[forces[0].tf].orderedDestination, 0);

  gAiActingSide = SIDE_JAPANESE;
  ReturnWornTaskForces();
  EXPECT_EQ(gLocations[forces[0].tf].orderedDestination, MAIN);
  EXPECT_EQ(gLocations[forces[0].tf].destination, MAIN);
  EXPECT_EQ(gLocations[forces[1].tf].orderedDestination, 0);
  EXPECT_EQ(gLocations[forces[2].tf].orderedDestination, 0);
}

TEST_F(AiOperationServicesTest, CargoOfUnreservedShipsInPortIsPooledIntoTheBasesStock) {
  gLocations[PORT].port = 5;
  Ship& free = AddShip(10, SHIP_AK, PORT);
  free.cargoSupplies = 200;
  free.cargoFuel = 100;
  Ship& held = AddShip(11, SHIP_AK, PORT);  // held for a move: keeps its cargo
  held.cargoSupplies = 300;
  held.reservedFlag = 1;
  AddShip(12, SHIP_AK, PORT);
  gShips[12].cargoSupplies = 400;
  const int16_t tf = FormTaskForce(PORT, {12});  // in a task force, not lying in port
  ASSERT_NE(tf, 0);
  // The stock is noted before the call so that the checks measure just what was added.
  const int32_t supply = gLocations[PORT].supply;
  const int32_t fuel = gLocations[PORT].fuel;

  PoolShipCargoIntoLocation(PORT);

  EXPECT_EQ(gShips[10].cargoSupplies, 0);
  EXPECT_EQ(gShips[10].cargoFuel, 0);
  EXPECT_EQ(gLocations[PORT].supply, supply + 200);
  EXPECT_EQ(gLocations[PORT].fuel, fuel + 100);
  EXPECT_EQ(gShips[11].cargoSupplies, 300);
  EXPECT_EQ(gShips[12].cargoSupplies, 400);
}

TEST_F(AiOperationServicesTest, TheNearestSuppliedBaseIsOfTheSideInRangeWithCargoShipsToSpare) {
  struct Case {
    const char* what;
    int16_t x;
    int16_t side;
    int32_t capacity;
    uint8_t busy;
    bool found;
  };
  // The need passed in is 1001. A capacity of 5000 leaves 3999 after it and passes, while 4000
  // covers the need but leaves only 2999, too little for the reserve.
  const Case cases[] = {
      {"near, with lift to spare", 50, SIDE_JAPANESE, 5000, 0, true},
      {"short of the need and reserve", 50, SIDE_JAPANESE, 4000, 0, false},
      {"the other side's", 50, SIDE_ALLIED, 9000, 0, false},
      {"marked busy", 50, SIDE_JAPANESE, 9000, 1, false},
      {"60 hexes off", 100, SIDE_JAPANESE, 9000, 0, false},
  };
  for (const Case& c : cases) {
    Location& base = PlaceBase(310, c.x, 40, c.side);
    base.portCargoCapacity = c.capacity;
    base.hasOrderedDestination = c.busy;
    EXPECT_EQ(FindNearestSuppliedFriendlyBase(PORT, 1001, PORT), c.found ? 310 : 0) << c.what;
  }
  // Of two equally near bases the lower id is taken.
  PlaceBase(311, 30, 40, SIDE_JAPANESE).portCargoCapacity = 9000;
  // Both bases are 10 hexes from PORT. Base 310 still stands at (100, 40) from the last case, too
  // far away to take part in the tie.
  PlaceBase(312, 50, 40, SIDE_JAPANESE).portCargoCapacity = 9000;
  EXPECT_EQ(FindNearestSuppliedFriendlyBase(PORT, 1001, PORT), 311);
}

TEST_F(AiOperationServicesTest, IdleTaskForcesOfTheHqGoToTheStageBaseOrBackHomeWhenItHasNoRoom) {
  constexpr int16_t HQ = 104;
  constexpr int16_t STAGE = 302;
  PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, 1, 5);
  PlaceBase(STAGE, 60, 40, SIDE_JAPANESE);
  gLocations[PORT].hq = HQ;
  gLocations[STAGE].hq = HQ;
  int16_t ship = 30;
  // Puts a task force of one destroyer at the base under the headquarters. The ship id is captured
  // by reference, so every call uses a new ship.
  auto dock = [&](int16_t base) {
    AddShip(ship, SHIP_DD, base);
    const int16_t tf = FormTaskForce(base, {ship++});
    gLocations[tf].hq = HQ;
    return tf;
  };
  const int16_t idle = dock(PORT);
  const int16_t loaded = dock(PORT);
  gLocations[loaded].troopsAboard = 500;
  const int16_t ordered = dock(PORT);
  gLocations[ordered].hasOrderedDestination = 1;
  const int16_t other = dock(PORT);
  gLocations[other].hq = 103;

  RelocateShipsToActiveBase(HQ, PORT, STAGE);
  EXPECT_EQ(gLocations[idle].destination, STAGE);
  EXPECT_EQ(gLocations[idle].homeBase, STAGE);
  // Troops aboard, a standing order or another headquarters each exempt a force. They differ from
  // the idle one in that single field.
  for (int16_t tf : {loaded, ordered, other}) EXPECT_EQ(gLocations[tf].destination, 0) << tf;

  // A stage port wrecked by bombing sends those idle there back to the home base.
  gLocations[STAGE].pDamage = 60;
  // Formed after the damage is set, so this force has no orders from the first call and its
  // destination can only come from the second.
  const int16_t atStage = dock(STAGE);
  RelocateShipsToActiveBase(HQ, PORT, STAGE);
  EXPECT_EQ(gLocations[atStage].destination, PORT);
}

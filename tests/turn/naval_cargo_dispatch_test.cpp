/*
 * Checks what cargo task forces do between ports: where an unloaded force is sent next, when a
 * loading force sails, and which load order an arriving force receives. Each test writes bases,
 * ships and task forces into the shared tables gLocations and gShips, calls the dispatch code, and
 * reads the outcome from the same rows. In those rows carrier holds the load order, and destX
 * stays 0 until a course is set. The table-driven tests call SetUp again for each case, so every
 * case starts from the fixture's world.
 */
#include <gtest/gtest.h>

#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "turn/cargo_dispatch.h"
#include "world/game_sides.h"
#include "world/location.h"

namespace {

class CargoDispatchTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_BOTH;
    PlaceBase(300, 40, 50, 0);  // home, ten hexes west of the task force
  }

  // A computer cargo force of one cargo ship (30 hexes of endurance) at (50, 50), just
  // unloaded with supplies still aboard.
  static int16_t CargoForce() {
    // The arguments are side, hex, ship class, first ship number and number of ships, so this
    // force holds ship 1 alone.
    int16_t tf = SeaTaskForce(0, 50, 50, CARGO_SHIP, 1, 1);
    Location& row = gLocations[tf];
    row.homeBase = 300;
    row.missionKind = 11;
    row.computerControl = 1;
    row.suppliesAboard = 1000;
    return tf;
  }

  static void NeedyBase(int16_t id, int16_t x, int16_t y) {
    Location& base = PlaceBase(id, x, y, 0);
    // A stock of 10 against a requirement of 500 leaves the base 490 short, which is what makes it
    // a candidate.
    base.supply = 10;
    base.suppliesRequired = 500;
  }
};

TEST_F(CargoDispatchTest, UnloadedCargoForceGoesToTheNearestNeedyBaseWithinItsSpareRange) {
  int16_t tf = CargoForce();
  // Whole-number division drops the remainder, so 20 / 3 gives 6. The limit is exclusive: a base
  // six hexes off is refused below, while one at five is accepted.
  EXPECT_EQ(TaskForceSpareRange(tf), 6) << "(30 - 10) / 3";

  NeedyBase(310, 56, 50);  // six hexes: just out of range
  AutoRouteCargoTaskForce(tf);
  EXPECT_EQ(gLocations[tf].destination, 0);
  EXPECT_EQ(gLocations[tf].destX, 0);

  NeedyBase(311, 50, 54);  // four hexes, but a loaded convoy is already on its way
  int16_t convoy = SeaTaskForce(0, 30, 30, CARGO_SHIP, 5, 1);
  gLocations[convoy].missionKind = 11;
  gLocations[convoy].destination = 311;
  gLocations[convoy].suppliesAboard = 2000;
  // Three needy bases now compete: 310 at six hexes is too far, 311 at four is already being
  // supplied, and so 312 at five wins although it is not the nearest.
  NeedyBase(312, 55, 50);  // five hexes
  AutoRouteCargoTaskForce(tf);
  EXPECT_EQ(gLocations[tf].destination, 312);
  EXPECT_EQ(gLocations[tf].orderedDestination, 312);
  EXPECT_EQ(gLocations[tf].destX, 55);
}

TEST_F(CargoDispatchTest, FastTransportAlwaysGoesHome) {
  int16_t tf = CargoForce();
  gLocations[tf].mission = 4;
  gLocations[tf].suppliesAboard = 0;
  // The needy base is only two hexes away, so its distance cannot be what rules it out. The
  // expected course, x 40, is the hex of home base 300.
  NeedyBase(312, 52, 50);
  AutoRouteCargoTaskForce(tf);
  EXPECT_EQ(gLocations[tf].destX, 40);
  EXPECT_EQ(gLocations[tf].destination, 0) << "the destination itself is left to its orders";
}

TEST_F(CargoDispatchTest, LoadedForceSailsOrStopsLoading) {
  struct Case {
    const char* what;
    // What was aboard before the latest loading. Compared with load it shows whether anything came
    // in: 100 to 100 means the base gave nothing and the force sails, while 100 to 200 of 500
    // means it stays and keeps its order.
    int32_t before;
    int32_t load;
    int16_t destination;
    int16_t refuelAt;
    uint8_t mission;
    bool sails;
    // The order left afterwards, kept apart from sails because the two can differ: a full force
    // with no destination drops its order yet gets no course.
    int16_t carrierAfter;
  } cases[] = {
      {"loaded nothing", 100, 100, 310, 0, 5, true, 0},
      {"full", 100, 500, 310, 0, 5, true, 0},
      {"still loading", 100, 200, 310, 0, 5, false, LOAD_ORDER_SUPPLIES},
      {"full with nowhere to go", 100, 500, 0, 0, 5, false, 0},
      {"fast transport with something aboard", 0, 50, 310, 0, 4, true, 0},
      {"bound by way of a refuelling stop", 100, 100, 310, 311, 5, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(310, 70, 50, 0);
    PlaceBase(311, 60, 60, 0);
    int16_t tf = SeaTaskForce(0, 50, 50, CARGO_SHIP, 1, 1);
    Location& row = gLocations[tf];
    row.cargoCapacity = 500;
    row.cargoLoad = c.load;
    row.destination = c.destination;
    row.refuelAt = c.refuelAt;
    row.mission = c.mission;
    row.carrier = LOAD_ORDER_SUPPLIES;
    // Starts above zero so that the reset on sailing can be seen.
    row.stepsMoved = 7;
    DispatchLoadedTaskForce(tf, c.before);
    EXPECT_EQ(row.carrier, c.carrierAfter) << c.what;
    EXPECT_EQ(row.destX != 0, c.sails) << c.what;
    if (c.sails) {
      // With a refuelling stop set, the course leads to base 311 at x 60 first, not to the
      // destination at x 70.
      EXPECT_EQ(row.destX, c.refuelAt > 0 ? 60 : 70) << c.what;
      EXPECT_EQ(row.stepsMoved, 0) << c.what;
    }
  }
  // Neither id names a force of this test. Nothing is checked afterwards: the calls only have to
  // return.
  DispatchLoadedTaskForce(9000, 0);
  DispatchLoadedTaskForce(-1, 0);
}

TEST_F(CargoDispatchTest, ArrivalsOrderUnloadingAndStartRuns) {
  PlaceBase(310, 70, 50, 0);
  int16_t loaded = SeaTaskForce(0, 70, 50, CARGO_SHIP, 1, 1);
  gLocations[loaded].cargoLoad = 300;
  gLocations[loaded].orderedDestination = 310;
  int16_t tanker = SeaTaskForce(0, 70, 50, CARGO_SHIP, 2, 1);
  gLocations[tanker].tankerRun = 1;
  gLocations[tanker].hasOrderedDestination = 1;
  gLocations[tanker].destination = 310;
  // Ten hexes short of base 310, so although it is loaded and bound there it must get no order.
  int16_t passing = SeaTaskForce(0, 60, 50, CARGO_SHIP, 3, 1);
  gLocations[passing].cargoLoad = 300;
  gLocations[passing].orderedDestination = 310;
  gShips[1].tenderLoad = 1000;
  gShips[2].tenderLoad = 5;

  HandleTaskForceArrivals();
  EXPECT_EQ(gLocations[loaded].carrier, LOAD_ORDER_UNLOAD);
  // The tanker's fuel order is carried out at once; the base has no fuel to give, so
  // the order is spent.
  EXPECT_EQ(gLocations[tanker].carrier, 0);
  EXPECT_EQ(gLocations[tanker].tankerRun, 0);
  EXPECT_EQ(gLocations[tanker].hasOrderedDestination, 0);
  EXPECT_EQ(gLocations[passing].carrier, 0);
  // Arrival costs a tenth of the load. A small load still shrinks: a tenth of 5 is 0 in whole
  // numbers, yet 5 falls to 4.
  EXPECT_EQ(gShips[1].tenderLoad, 900);
  EXPECT_EQ(gShips[2].tenderLoad, 4);

  // The player's force set not to unload keeps its cargo aboard.
  gComputerSide = AI_PLAYS_ALLIED;
  // The order from the first pass has to be cleared, or the check below would find it instead of
  // the result of the second pass.
  gLocations[loaded].carrier = 0;
  gLocations[loaded].unloadAtDestination = 0;
  HandleTaskForceArrivals();
  EXPECT_EQ(gLocations[loaded].carrier, 0);
}

// The limit is strict: with 100 requested, a stock of 700 is not enough and 701 is. Oil is tried
// before resources when both runs are set.
TEST_F(CargoDispatchTest, OilAndResourceRunsLoadWhereTheBaseHasSevenTimesItsNeed) {
  struct Case {
    const char* what;
    int16_t base;
    uint8_t oilRun, resourceRun;
    int32_t oil, resource;
    int16_t order;
  } cases[] = {
      {"oil plenty", 400, 1, 1, 701, 0, LOAD_ORDER_OIL},
      {"oil only seven times: resources instead", 400, 1, 1, 700, 701, LOAD_ORDER_RESOURCES},
      {"resource run short", 400, 0, 1, 5000, 700, 0},
      {"a home industry port", 220, 1, 0, 5000, 0, 0},
      {"its home base", 300, 1, 0, 5000, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp has already placed home base 300 at x 40, so that case moves the base under the force
    // instead of placing another.
    Location& port = c.base == 300 ? gLocations[300] : PlaceBase(c.base, 60, 50, 0);
    port.x = 60;
    port.oil = c.oil;
    port.oilRequested = 100;
    port.resource = c.resource;
    port.resourcesRequested = 100;
    int16_t tf = SeaTaskForce(0, 60, 50, CARGO_SHIP, 1, 1);
    Location& row = gLocations[tf];
    row.homeBase = 300;
    row.oilRun = c.oilRun;
    row.resourceRun = c.resourceRun;
    HandleTaskForceArrivals();
    EXPECT_EQ(row.carrier, c.order) << c.what;
    // Giving either order ends both runs, even if only oil is loaded. Without an order the flags
    // stay set, so the force is still on its run.
    EXPECT_EQ(row.oilRun == 0 && row.resourceRun == 0, c.order != 0) << c.what;
  }
}

}  // namespace

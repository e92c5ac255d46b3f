/*
 * Checks how fuel, oil, resources, supplies and troops move between ships and a base, and how each
 * transfer uses up a ship's working time for the pulse. Simple tests set stocks and orders, call
 * one load or unload, and compare both ends of the transfer. Two larger tests compare whole
 * outcomes: they restore one saved world, reseed the dice, run two ways of doing the same work,
 * and require equal notices, state and draws. In these tests tenderLoad is the used part of the
 * pulse in thousandths, and carrier holds the task force's loading order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_state_copy.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_unloading.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/index_checks.h"
#include "world/record_ids.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

// The fixture places this base at 10,10 for side 0 with a port of size 9. Tests that need another
// size overwrite the port field.
constexpr int16_t BASE = 300;
constexpr int16_t TANKER_CLASS = 1;
constexpr int16_t FREIGHTER_CLASS = 2;

class BulkCargoTest : public ::testing::Test {
 protected:
  // Resets the world before building it, which lets table tests call SetUp again to start each
  // case clean.
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    PlaceBase(BASE, 10, 10, 0, 9, 3);
    DefineShipClass(TANKER_CLASS, SHIP_AO, 10, 14, 6000, 1000, 10000);
    DefineShipClass(FREIGHTER_CLASS, SHIP_AK, 10, 12, 6000, 1000, 3000);
  }

  // A task force of the ships, docked at the base.
  int16_t DockedForce(std::initializer_list<int16_t> ships) {
    int16_t taskForce = FormTaskForce(BASE, ships);
    // The link to the base is what makes the force docked. The open beach test sets it to 0
    // instead.
    gLocations[taskForce].linkedLocation = BASE;
    return taskForce;
  }

  static void MakeCoast(int16_t x, int16_t y) { gHexMap[HexGridIndex(x, y)].sideSummary = 1; }
};

// What a run of cargo steps leaves: its notices, the saved state and the draws taken.
struct Outcome {
  // Notices keep their order, so two runs match only if they report the same things in the same
  // sequence.
  std::vector<std::string> notices;
  std::vector<uint64_t> state;
  uint64_t draws;
};

// Runs the steps from the saved start with the same dice each time.
Outcome RunFromStart(const SavedStateCopy& start, const std::function<void()>& steps) {
  // The world is restored and the dice reseeded before the recorder exists, so neither run
  // inherits anything from the other and the notices come from the steps alone.
  start.Restore();
  gRandom2.SeedRandom(7);
  NoticeRecorder recorder;
  steps();
  return Outcome{recorder.Lines(), DigestSavedBlocks(), gRandom2.GetDrawCount()};
}

void ExpectSameOutcome(const Outcome& actual, const Outcome& expected, const char* what) {
  EXPECT_EQ(actual.notices, expected.notices) << what;
  // A result of 0 stands for no differing block. Comparing digests covers all the saved state,
  // including rows a test did not think to look at.
  EXPECT_EQ(FirstDifferentDigest(actual.state, expected.state), 0) << what;
  EXPECT_EQ(actual.draws, expected.draws) << what;
}

TEST_F(BulkCargoTest, ABaseShortOfFuelHandsOutATenthOfItsStockPerShip) {
  // With 25000 in stock and nothing requested the ship gets a tenth, 2500. With 40000 against a
  // request of 9000 the base is not short, so the pulse limit of 4500 applies. A request of 11000
  // makes it short again, and the tenth is 4000.
  struct Case {
    int32_t stock;
    int32_t requested;
    int32_t loaded;
  };
  // A port of size 9 moves 4500 a pulse into an oiler.
  for (Case c : {Case{25000, 0, 2500}, Case{40000, 9000, 4500}, Case{40000, 11000, 4000}}) {
    // Rebuilds the world, so that ship 1 and the stock start fresh in each case.
    SetUp();
    AddShip(1, TANKER_CLASS, BASE);
    int16_t taskForce = DockedForce({1});
    gLocations[BASE].fuel = c.stock;
    gLocations[BASE].fuelRequested = c.requested;
    gLocations[taskForce].carrier = LOAD_ORDER_FUEL;

    LoadTaskForceFuel(taskForce);

    EXPECT_EQ(gShips[1].cargoFuel, c.loaded) << c.stock << " / " << c.requested;
    EXPECT_EQ(gLocations[BASE].fuel, c.stock - c.loaded);
    EXPECT_EQ(gLocations[taskForce].fuelAboard, c.loaded);
    // The pulse is charged in proportion to the limit, rounded down: 2500 of 4500 costs 555, 4000
    // costs 888, and the full 4500 costs 1000.
    EXPECT_EQ(gShips[1].tenderLoad, c.loaded * 1000 / 4500);
  }
}

TEST_F(BulkCargoTest, ACargoShipHasNoRoomForOil) {
  AddShip(1, FREIGHTER_CLASS, BASE);
  DockedForce({1});
  gLocations[BASE].oil = 5000;
  // True means that the ship can take no more, not that anything was loaded. The two checks below
  // confirm that ship and base are unchanged.
  EXPECT_TRUE(LoadShipOil(1, 4500));  // reported full
  EXPECT_EQ(gShips[1].cargoOil, 0);
  EXPECT_EQ(gLocations[BASE].oil, 5000);

  AddShip(2, TANKER_CLASS, BASE);
  int16_t tankers = DockedForce({2});
  // The order names resources, but the type of ship decides what is loaded. The 5000 oil left
  // untouched above is what this tanker draws on.
  gLocations[tankers].carrier = LOAD_ORDER_RESOURCES;
  gLocations[BASE].resource = 100000;
  LoadTaskForceResources(tankers);  // oilers of a resource convoy bring oil
  EXPECT_EQ(gShips[2].cargoOil, 1800);
  EXPECT_EQ(gShips[2].cargoResources, 0);
}

TEST_F(BulkCargoTest, AFastConvoyLoadsWhatTheBaseHasLeftAndTakesItHome) {
  struct Case {
    // The loader and the fields it touches are held as pointers, so one test body covers both oil
    // and resources. The run flag and the stock belong to location rows, the cargo to a ship.
    void (*load)(int16_t taskForce);
    int16_t order;
    int32_t Location::*stock;
    uint8_t Location::*run;
    uint16_t Ship::*cargo;
    int16_t holder;  // the oiler holds only oil, the freighter only resources
  };
  // Both ships sail in each case, but only the holder can carry the cargo in question, so it takes
  // the whole stock.
  for (Case c : {Case{LoadTaskForceOil, LOAD_ORDER_OIL, &Location::oil, &Location::oilRun, &Ship::cargoOil, 1},
                 Case{LoadTaskForceResources, LOAD_ORDER_RESOURCES, &Location::resource, &Location::resourceRun,
                      &Ship::cargoResources, 2}}) {
    SetUp();
    AddShip(1, TANKER_CLASS, BASE);
    AddShip(2, FREIGHTER_CLASS, BASE);
    int16_t taskForce = DockedForce({1, 2});
    Location& force = gLocations[taskForce];
    force.mission = TF_MISSION_FAST_TRANSPORT;
    force.carrier = c.order;
    // No base 301 is placed in this test. The number only has to turn up again as the destination.
    force.homeBase = 301;
    force.*c.run = 1;
    // Two ships at 200 each would need 400, so 300 counts as short. The holder still empties the
    // base, and with 300 aboard against 0 left the convoy is sent home.
    gLocations[BASE].*c.stock = 300;  // less than 200 a ship

    c.load(taskForce);

    EXPECT_EQ(gShips[c.holder].*c.cargo, 300) << c.order;
    EXPECT_EQ(gLocations[BASE].*c.stock, 0);
    EXPECT_EQ(force.carrier, 0) << "the order lapses";
    EXPECT_EQ(force.destination, 301) << "holding more than the base has left, it goes home";
    EXPECT_EQ(force.*c.run, 0);
  }
}

TEST_F(BulkCargoTest, LoadingTheFullPulseLimitTakesTheWholePulse) {
  // At this port size a ship loads 500 supplies in a pulse, so 500 loaded is exactly the limit and
  // costs the full 1000.
  gLocations[BASE].port = 5;
  gLocations[BASE].supply = 40000;
  AddShip(1, FREIGHTER_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  gLocations[taskForce].carrier = LOAD_ORDER_SUPPLIES;

  LoadTaskForceSupplies(taskForce);

  const Ship& ship = gShips[1];
  EXPECT_EQ(ship.cargoSupplies, 500);
  EXPECT_EQ(ship.cargoLoad, 500);
  EXPECT_EQ(ship.tenderLoad, 1000);
  EXPECT_EQ(ship.cargoOrigin, BASE);
  EXPECT_EQ(gLocations[BASE].supply, 39500);
  EXPECT_EQ(gLocations[taskForce].suppliesAboard, 500);
  EXPECT_EQ(gLocations[taskForce].loadedSupplies, 1);
  // The base still has 39500, so the order stands even though the ship's pulse is spent.
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_SUPPLIES);

  // The order lapses once the base runs dry.
  gLocations[BASE].supply = 0;
  // The ship has no working time left from the first call, yet the order must still be dropped,
  // because that depends on the base's stock.
  LoadTaskForceSupplies(taskForce);
  EXPECT_EQ(gLocations[taskForce].carrier, 0);
}

TEST_F(BulkCargoTest, SuppliesLandedWithoutAFriendlyBaseGoToAFriendlyUnit) {
  MakeCoast(30, 30);
  AddShip(1, FREIGHTER_CLASS, BASE);
  int16_t taskForce = FormTaskForce(BASE, {1});
  Location& force = gLocations[taskForce];
  force.x = 30;
  force.y = 30;
  // No base is linked and none stands at 30,30, so the supplies have to go to a unit in the hex.
  force.linkedLocation = 0;
  gShips[1].cargoSupplies = 300;
  // The force keeps its own total beside the ship's cargo. Both start at 300 and must fall
  // together to 100.
  force.suppliesAboard = 300;
  PlaceGroundUnit(900, 30, 30, 0);
  PlaceGroundUnit(901, 30, 30, 1);  // an enemy in the hex gets nothing

  UnloadTaskForceSupplies(taskForce);

  EXPECT_EQ(gLocations[900].supply, 200);  // 200 a pulse over an open beach
  EXPECT_EQ(gLocations[901].supply, 0);
  EXPECT_EQ(gShips[1].cargoSupplies, 100);
  EXPECT_EQ(force.suppliesAboard, 100);
  EXPECT_EQ(gShips[1].tenderLoad, 200);
}

TEST_F(BulkCargoTest, AFastTransportDropsEverythingAndStaysFreeToMove) {
  AddShip(1, FREIGHTER_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  gLocations[taskForce].mission = TF_MISSION_FAST_TRANSPORT;
  // An ordinary unload is charged against the pulse. The fast transport must empty all 1000 in one
  // call and still end with no time used.
  gShips[1].cargoSupplies = 1000;
  gLocations[taskForce].suppliesAboard = 1000;
  MakeCoast(10, 10);

  UnloadTaskForceSupplies(taskForce);

  EXPECT_EQ(gShips[1].cargoSupplies, 0);
  EXPECT_EQ(gShips[1].tenderLoad, 0);
  // Between 800 and 1000 may arrive, so the test allows a loss of up to a fifth in the hurried
  // landing and no gain.
  EXPECT_GE(gLocations[BASE].supply, 800);
  EXPECT_LE(gLocations[BASE].supply, 1000);
}

TEST_F(BulkCargoTest, ASubmarineTransportUnloadsOnlyInTheMorning) {
  AddShip(1, FREIGHTER_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  // The mission sets the rule and not the hull, since the ship here is a freighter. Hour 12 moves
  // nothing and hour 0 lands the full 100.
  gLocations[taskForce].mission = TF_MISSION_SUB_TRANSPORT;
  gShips[1].cargoSupplies = 100;
  gLocations[taskForce].suppliesAboard = 100;
  gCampaignState.hour = 12;
  UnloadTaskForceSupplies(taskForce);
  EXPECT_EQ(gShips[1].cargoSupplies, 100);
  gCampaignState.hour = 0;
  UnloadTaskForceSupplies(taskForce);
  EXPECT_EQ(gShips[1].cargoSupplies, 0);
  EXPECT_EQ(gLocations[BASE].supply, 100);
}

TEST_F(BulkCargoTest, ShipsInPortUnloadEveryCargo) {
  AddShip(1, FREIGHTER_CLASS, BASE);
  Ship& ship = gShips[1];
  ship.cargoSupplies = 100;
  ship.cargoResources = 50;
  ship.cargoFuel = 40;
  // The ship belongs to no task force, so this path must find her through the base she lies in.
  UnloadDockedShipCargo(0);
  EXPECT_EQ(ship.cargoSupplies, 0);
  EXPECT_EQ(ship.cargoResources, 0);
  EXPECT_EQ(ship.cargoFuel, 0);
  EXPECT_EQ(gLocations[BASE].supply, 100);
  EXPECT_EQ(gLocations[BASE].resource, 50);
  EXPECT_EQ(gLocations[BASE].fuel, 40);
  // The load total was not set to match the 190 put aboard above, and it must still finish at 0.
  EXPECT_EQ(ship.cargoLoad, 0);
}

// Compares the combined delivery with five separate unloads for each ship, then repeats it inside
// a day's pass. Any shortcut for idle ships has to leave the same state, notices and dice draws as
// the long way.
TEST_F(BulkCargoTest, ADeliveryDoesToEachShipInPortWhatItsFiveUnloadsDo) {
  constexpr int16_t SQUAD = 10;
  constexpr int16_t UNIT = 900;
  constexpr int16_t ENEMY_BASE = 301;
  ResetAirWorld();
  PlaceAircraftType(1);
  DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
  PlaceBase(ENEMY_BASE, 20, 20, 1, 9, 3);
  // Reading the damage changes it, so a delivery that skipped ships without doing that read would
  // leave 150 and differ from the long way.
  gLocations[BASE].pDamage = 150;  // stored back as 100 by the first unload that reads it
  // A port of size 9: supplies and resources move while the pulse is below 650, fuel
  // below 1000, oil below 4700.
  struct ShipCase {
    const char* what;
    int16_t classId;
    int16_t base;
    int16_t used;
    uint16_t supplies, fuel, oil, load;
  };
  const ShipCase ships[] = {
      {"empty", FREIGHTER_CLASS, BASE, 0, 0, 0, 0, 0},
      {"empty, past the dry limit", FREIGHTER_CLASS, BASE, 700, 0, 0, 0, 0},
      {"empty, pulse used up", FREIGHTER_CLASS, BASE, 1000, 0, 0, 0, 0},
      {"supplies", FREIGHTER_CLASS, BASE, 0, 100, 0, 0, 100},
      {"supplies past the dry limit", FREIGHTER_CLASS, BASE, 700, 100, 0, 0, 100},
      {"fuel", TANKER_CLASS, BASE, 0, 0, 500, 0, 500},
      {"fuel past the dry limit", TANKER_CLASS, BASE, 700, 0, 500, 0, 500},
      {"fuel, pulse used up", TANKER_CLASS, BASE, 1000, 0, 6000, 0, 6000},
      {"oil below its limit", TANKER_CLASS, BASE, 1000, 0, 0, 300, 300},
      {"load not as counted", FREIGHTER_CLASS, BASE, 0, 0, 0, 0, 50},
      {"air group aboard", FREIGHTER_CLASS, BASE, 0, 0, 0, 0, 0},
      {"unit aboard", FREIGHTER_CLASS, BASE, 0, 0, 0, 0, 0},
      {"at an enemy port", FREIGHTER_CLASS, ENEMY_BASE, 0, 100, 0, 0, 100},
  };
  // The cases lie far apart among hundreds of empty ships in the same port, as in a
  // campaign's ports.
  constexpr int16_t SPACING = 50;
  // Case 0 is ship 1, case 1 is ship 51, and case 12 is ship 601. The checks at the end use the
  // same mapping, so the order of the table matters to them.
  const auto caseShip = [](int32_t index) { return static_cast<int16_t>(1 + index * SPACING); };
  for (int16_t id = 1; id <= caseShip(std::size(ships)); ++id) {
    // Numbers that leave a remainder of 1 are kept free for the cases. The rest, up to 650, become
    // 637 empty ships.
    if (id % SPACING != 1) AddShip(id, FREIGHTER_CLASS, BASE);
  }
  for (size_t i = 0; i < std::size(ships); ++i) {
    const ShipCase& c = ships[i];
    Ship& ship = AddShip(caseShip(i), c.classId, c.base);
    ship.tenderLoad = c.used;
    ship.cargoSupplies = c.supplies;
    ship.cargoFuel = c.fuel;
    ship.cargoOil = c.oil;
    ship.cargoLoad = c.load;
  }
  // An air group aboard a ship stores the ship's number plus SHIP_ID_BASE as its location. This is
  // the case with no cargo but an air group aboard.
  PlaceAirGroup(12, {.location = SHIP_ID_BASE + caseShip(10)});
  // The unit is tied to its ship through carryingShip, so she has something to land although her
  // cargo fields are 0.
  PlaceGroundUnit(UNIT, 0, 0, 0).carryingShip = caseShip(11);
  SetUnitElements(UNIT, 1, SQUAD, 5);

  SavedStateCopy start;
  // Taken after the last piece of setup, because each run begins by going back to this copy.
  start.Take();
  const auto run = [&](const std::function<void()>& deliver) { return RunFromStart(start, deliver); };
  const Outcome oneByOne = run([] {
    for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
      const int16_t base = gShips[ship].baseId;
      // Passes over ships at sea and the one in the enemy port, which leaves the ships at BASE
      // that the delivery handles.
      if (!IsBaseId(base) || gLocations[base].side != 0) continue;
      const int32_t port = gLocations[base].port;
      // The calls share the ship's pulse, so their order affects how much each can move. For port
      // 9 the limits are (9 + 4) * 50 = 650 for supplies, resources and troops, and 500 * 9 + 200
      // = 4700 for oil.
      UnloadShipSupplies(ship, (port + 4) * 50);
      UnloadShipFuel(ship);
      UnloadShipResources(ship, (port + 4) * 50);
      UnloadShipOil(ship, 500 * port + 200);
      UnloadShipTroops(ship, (port + 4) * 50);
    }
  });
  const Outcome delivered = run([] { DeliverShipCargo(BASE); });
  // Within the computer's day the ships in port and the units aboard come from the
  // indexes kept through the day.
  const Outcome deliveredInDay = run([] {
    // The pass lives until the end of the lambda, so the delivery runs entirely inside it.
    const ShipPlacePass pass;
    DeliverShipCargo(BASE);
  });

  ExpectSameOutcome(delivered, oneByOne, "delivered");
  ExpectSameOutcome(deliveredInDay, oneByOne, "delivered in the day");
  // The cases above do move something.
  EXPECT_EQ(gShips[caseShip(3)].cargoSupplies, 0);
  // These checks read the world as the last run left it, which is the delivery inside the pass.
  // They guard against runs that agree merely because nothing moved.
  EXPECT_LT(gShips[caseShip(5)].cargoFuel, 500);
  // With 700 of the pulse already used, 100 of the 500 fuel still gets ashore.
  EXPECT_EQ(gShips[caseShip(6)].cargoFuel, 400);
  EXPECT_EQ(gShips[caseShip(9)].cargoLoad, 0);
  EXPECT_EQ(gLocations[UNIT].carryingShip, 0);
  EXPECT_EQ(gLocations[BASE].pDamage, 100);
}

// The first delivery finds nothing to do, and anything remembered from it must not hide what
// changes before the second. Each change is run with and without the day's pass, and the outcomes
// must match.
TEST_F(BulkCargoTest, ADeliveryInTheDayAfterAnIdleOneSeesWhatChangedSince) {
  constexpr int16_t SQUAD = 10;
  constexpr int16_t UNIT = 900;
  constexpr int16_t OTHER_BASE = 301;
  constexpr int16_t ENEMY_BASE = 302;
  DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
  PlaceBase(OTHER_BASE, 15, 15, 0, 1, 3);
  PlaceBase(ENEMY_BASE, 20, 20, 1, 9, 3);
  // Idle ships: empty ones, one whose pulse is past the dry limit of a port of size 1
  // only, one at the second port; and a loaded ship at the enemy's port.
  for (int16_t id = 1; id <= 40; ++id) AddShip(id, FREIGHTER_CLASS, BASE);
  // A port of size 1 has a dry limit of (1 + 4) * 50 = 250 and one of size 9 has 650. So 300 is
  // under the limit now and goes over it when a later change shrinks the port.
  gShips[7].tenderLoad = 300;
  AddShip(41, FREIGHTER_CLASS, OTHER_BASE);
  Ship& enemyLoaded = AddShip(42, FREIGHTER_CLASS, ENEMY_BASE);
  enemyLoaded.cargoSupplies = 100;
  enemyLoaded.cargoLoad = 100;
  PlaceGroundUnit(UNIT, 0, 0, 0);
  SetUnitElements(UNIT, 1, SQUAD, 5);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"supplies put aboard a ship in port", [] {
         gShips[5].cargoSupplies = 100;
         gShips[5].cargoLoad = 100;
       }},
      {"a ship's pulse used past the dry limit", [] { gShips[9].tenderLoad = 700; }},
      {"a ship gone from the port", [] { gShips[11].baseId = 0; }},
      {"a loaded ship placed at the port", [] {
         Ship& ship = AddShip(43, FREIGHTER_CLASS, BASE);
         ship.cargoFuel = 40;
         ship.cargoLoad = 40;
         // A ship newly put in port is announced, so that the place index of a running pass
         // includes her. Boarding a unit is announced in the same way below.
         NoteShipPlaced(43);
       }},
      {"a unit boarding a ship in port", [] {
         gLocations[UNIT].carryingShip = 13;
         NoteUnitBoarded(UNIT);
       }},
      {"the enemy's port taken", [] { gLocations[ENEMY_BASE].side = 0; }},
      {"the port made smaller", [] { gLocations[BASE].port = 1; }},
      {"the port damaged again", [] { gLocations[BASE].pDamage = 150; }},
  };
  SavedStateCopy start;
  start.Take();
  const auto run = [&](const Change& change, bool inDay) {
    return RunFromStart(start, [&] {
      std::optional<ShipPlacePass> pass;
      // The pass is built after the saved world is restored, so its indexes describe that world.
      // It spans both deliveries, which is what lets knowledge from the first reach the second.
      if (inDay) pass.emplace();
      DeliverShipCargo(BASE);
      change.make();
      DeliverShipCargo(BASE);
    });
  };
  // The switch is global and outlives the test, so its old value is kept and put back at the end.
  // The comparisons do not stop the test on failure, so that line is still reached.
  const bool checks = IndexChecksEnabled();
  for (const bool withChecks : {false, true}) {
    SetIndexChecksEnabled(withChecks);
    for (const Change& change : changes) {
      // The run without a pass is the expected side, since it has no day's indexes that could be
      // out of date.
      ExpectSameOutcome(run(change, true), run(change, false), change.what);
    }
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(BulkCargoTest, ASubmarineTradesItsSpareTorpedoesForSupplies) {
  constexpr int16_t TORPEDO = 13;
  DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 5);
  DefineShipClass(3, SHIP_SS, 10, 18, 6000, 1000, 20);
  AddShip(1, 3, BASE);
  gShips[1].devices[0] = TORPEDO;
  gShips[1].deviceCounts[0] = 4;
  // Two of the three loads are given up and one is kept. The trade adds 4 * 2 = 8 to the basic
  // 200, which makes 208.
  gShips[1].ammo[0] = 3;
  int16_t taskForce = DockedForce({1});
  gLocations[taskForce].mission = TF_MISSION_SUB_TRANSPORT;
  gLocations[taskForce].carrier = LOAD_ORDER_SUPPLIES;
  gLocations[BASE].supply = 5000;

  LoadTaskForceSupplies(taskForce);

  EXPECT_EQ(gShips[1].cargoSupplies, 200 + 4 * 2);
  EXPECT_EQ(gShips[1].ammo[0], 1);
  EXPECT_EQ(gShips[1].tenderLoad, 1000);
  EXPECT_EQ(gLocations[BASE].supply, 5000 - 208);
  // The submarine is filled in a single call, so the order ends although the base still has 4792.
  EXPECT_EQ(gLocations[taskForce].carrier, 0);

  // Supplies already aboard stay; the trade tops the hold up to the same room.
  gShips[1].cargoSupplies = 50;
  gShips[1].cargoLoad = 50;
  // The first loading used the whole pulse, so the time is given back along with the torpedoes
  // before loading again.
  gShips[1].tenderLoad = 0;
  gShips[1].ammo[0] = 3;
  // Called directly, because the task force's order has already lapsed. The room is still 208, so
  // 50 aboard leaves 158 to load, and the base falls from 4792 to 4634.
  LoadSubmarineSupplies(1, BASE);
  EXPECT_EQ(gShips[1].cargoSupplies, 208);
  EXPECT_EQ(gLocations[BASE].supply, 5000 - 208 - 158);
}

}  // namespace

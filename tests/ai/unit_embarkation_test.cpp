#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "ai/operations/unit_embarkation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 342;        // the Japanese home port, at (40, 40)
constexpr int16_t ENEMY_PORT = 301;  // an Allied port at (60, 40)
constexpr int16_t TARGET = 400;      // a Japanese base at (40, 60)
constexpr int16_t SQUAD = 30;        // infantry squad, load cost 1
constexpr int16_t TROOP_SHIP = 20;   // AP, capacity 100
constexpr int16_t CARGO_SHIP = 25;   // AK, capacity 1000
constexpr int16_t HQ = 20;

class UnitEmbarkationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    PlaceBase(PORT, 40, 40, SIDE_JAPANESE);
    PlaceBase(ENEMY_PORT, 60, 40, SIDE_ALLIED);
    PlaceBase(TARGET, 40, 60, SIDE_JAPANESE);
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 1);
    DefineShipClass(TROOP_SHIP, SHIP_AP, 10, 14, 6000, 500, 100);
    DefineShipClass(CARGO_SHIP, SHIP_AK, 10, 14, 6000, 500, 1000);
  }

  // A task force at the place made of troop ships 1, 2, ...
  static int16_t TroopForceAt(int16_t place, int ships) {
    for (int16_t s = 1; s <= ships; ++s) AddShip(s, TROOP_SHIP, place);
    int16_t tf = 0;
    if (ships == 1) tf = FormTaskForce(place, {1});
    if (ships == 2) tf = FormTaskForce(place, {1, 2});
    if (ships == 3) tf = FormTaskForce(place, {1, 2, 3});
    return tf;
  }
  // An infantry unit of `squads` squads in the place's hex, bound to the task force.
  static void BoundUnit(int16_t id, int16_t place, int16_t squads, int16_t tf) {
    Location& unit = PlaceGroundUnit(id, gLocations[place].x, gLocations[place].y, gLocations[place].side);
    SetUnitElements(id, 0, SQUAD, squads);
    unit.carrier = tf;
  }
  // The units whose fragments ride on the task force's ships, in the order of its list.
  static std::vector<int16_t> CarriedUnits(int16_t tf) {
    std::vector<int16_t> units;
    ForEachShipOf(tf, [&](int16_t s) {
      const int16_t fragment = gShips[s].cargoUnit;
      units.push_back(fragment >= FIRST_FREE_UNIT_ID ? gLocations[fragment].fragmentOf : 0);
    });
    return units;
  }
};

TEST_F(UnitEmbarkationTest, AUnitTakesShipsUntilItIsAllAboardBeforeTheNextUnitTakesAny) {
  struct Case {
    const char* name;
    int16_t firstSquads;
    std::vector<int16_t> carried;
    bool secondBound;
  };
  // Two units, two empty troop ships of 100: a small first unit leaves the second ship
  // to the next unit; a first unit larger than one ship takes both, and the second unit,
  // left without a ship, is released so that its pick-up can be ordered again.
  const Case cases[] = {{"small units", 20, {900, 901}, true}, {"large first unit", 200, {900, 900}, false}};
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = TroopForceAt(PORT, 2);
    BoundUnit(900, PORT, c.firstSquads, tf);
    BoundUnit(901, PORT, 20, tf);
    ASSERT_EQ(CountUnitsBoundToTaskForce(tf), 2) << c.name;
    ASSERT_EQ(CountEmptyTroopShips(tf), 2) << c.name;
    EmbarkUnitsOnTaskForce(tf);
    EXPECT_EQ(CarriedUnits(tf), c.carried) << c.name;
    EXPECT_EQ(gShips[1].cargoLoad, 1) << c.name;
    EXPECT_EQ(gLocations[gShips[2].cargoUnit].carryingShip, 2) << c.name;
    EXPECT_EQ(gLocations[900].carrier, tf) << c.name;
    EXPECT_EQ(gLocations[901].carrier, c.secondBound ? tf : 0) << c.name;
  }
}

TEST_F(UnitEmbarkationTest, TheLastUnitTakesEveryRemainingShipAndAUnitLeftWithoutOneIsReleased) {
  const int16_t tf = TroopForceAt(PORT, 3);
  BoundUnit(900, PORT, 20, tf);
  BoundUnit(901, PORT, 20, tf);
  EmbarkUnitsOnTaskForce(tf);
  EXPECT_EQ(CarriedUnits(tf), (std::vector<int16_t>{900, 901, 901}));

  SetUp();
  const int16_t one = TroopForceAt(PORT, 1);
  BoundUnit(900, PORT, 20, one);
  BoundUnit(901, PORT, 20, one);
  EmbarkUnitsOnTaskForce(one);
  EXPECT_EQ(CarriedUnits(one), (std::vector<int16_t>{900}));
  EXPECT_EQ(gLocations[901].carrier, 0);
}

TEST_F(UnitEmbarkationTest, AUnitWithNothingToCarryTakesNoShipYetCountsSoTheLastLoadedUnitTakesTheRest) {
  const int16_t tf = TroopForceAt(PORT, 2);
  BoundUnit(900, PORT, 0, tf);  // no elements: a load cost of 0
  BoundUnit(901, PORT, 20, tf);
  EmbarkUnitsOnTaskForce(tf);
  EXPECT_EQ(CarriedUnits(tf), (std::vector<int16_t>{901, 901}));
  EXPECT_EQ(gLocations[900].carrier, tf) << "keeps its binding";
}

TEST_F(UnitEmbarkationTest, ATaskForceAtAnEnemyBaseEmbarksOnlyAsFastTransportOrBarges) {
  struct Case {
    uint8_t mission;
    uint8_t kind;
    bool embarks;
  };
  for (const Case& c : {Case{TF_MISSION_TRANSPORT, 0, false}, Case{TF_MISSION_FAST_TRANSPORT, 0, true},
                        Case{TF_MISSION_TRANSPORT, TF_KIND_BARGE, true}}) {
    SetUp();
    const int16_t tf = TroopForceAt(PORT, 1);
    gLocations[tf].x = 60;  // now lying at the enemy port
    gLocations[tf].linkedLocation = 0;
    gLocations[tf].mission = c.mission;
    gLocations[tf].missionKind = c.kind;
    BoundUnit(900, ENEMY_PORT, 20, tf);
    gLocations[900].side = SIDE_JAPANESE;
    EmbarkUnitsOnTaskForce(tf);
    EXPECT_EQ(gShips[1].cargoUnit != 0, c.embarks) << int(c.mission) << " " << int(c.kind);
  }
}

TEST_F(UnitEmbarkationTest, UnitsOfShoreBoundHeadquartersLoseTheirBindingAndNeverBoard) {
  const int16_t tf = TroopForceAt(PORT, 2);
  BoundUnit(900, PORT, 20, tf);
  gLocations[900].hq = 6;
  BoundUnit(901, PORT, 20, 7999);  // bound to another task force altogether
  gLocations[901].hq = 6;
  EmbarkUnitsOnTaskForce(tf);
  EXPECT_EQ(gLocations[900].carrier, 0);
  EXPECT_EQ(gLocations[901].carrier, 0);
  EXPECT_EQ(CarriedUnits(tf), (std::vector<int16_t>{0, 0}));
}

TEST_F(UnitEmbarkationTest, TroopShipsJoinFromThePortForAUnitOnlyUntilItsLoadIsCovered) {
  struct Case {
    const char* what;
    int32_t capacity;
    std::vector<int16_t> joined;
  };
  // A unit of 20 squads and no heavy equipment asks for troop room only: the cargo ship
  // lying first in port serves no need, and one troop ship of 100 covers it.
  for (const Case& c : {Case{"no room aboard", 0, {4}}, Case{"room enough aboard", 1000, {}}}) {
    SetUp();
    const int16_t tf = TroopForceAt(PORT, 1);
    gLocations[tf].cargoCapacity = c.capacity;
    gLocations[PORT].portTroopLift = 5000;
    AddShip(3, TROOP_SHIP, PORT);
    AddShip(4, TROOP_SHIP, PORT);
    AddShip(2, CARGO_SHIP, PORT);  // the port's list runs from the ship docked last
    PlaceGroundUnit(900, 40, 40, SIDE_JAPANESE);
    SetUnitElements(900, 0, SQUAD, 20);

    AddTransportShipsForUnit(tf, 900);

    std::vector<int16_t> joined;
    for (int16_t ship = 2; ship <= 4; ++ship) {
      if (gShips[ship].taskForceId == tf) joined.push_back(ship);
    }
    EXPECT_EQ(joined, c.joined) << c.what;
    const int32_t lift = static_cast<int32_t>(c.joined.size()) * 100;
    EXPECT_EQ(gLocations[tf].cargoCapacity, c.capacity + lift) << c.what;
    EXPECT_EQ(gLocations[PORT].portTroopLift, 5000 - lift) << c.what;
  }
}

TEST_F(UnitEmbarkationTest, SupplyTransportsJoinFromThePortUntilTheirRoomCoversTheShortfall) {
  for (int16_t s = 10; s < 18; ++s) AddShip(s, CARGO_SHIP, PORT);
  AddShip(1, TROOP_SHIP, PORT);
  const int16_t tf = FormTaskForce(PORT, {1});
  const int32_t before = gLocations[tf].cargoCapacity;
  // No target: room 0, limit 5000, so six ships of 1000 join.
  AddTransportShipsForSupply(tf, 0);
  int joined = 0;
  for (int16_t s = 10; s < 18; ++s) joined += gShips[s].taskForceId == tf;
  EXPECT_EQ(joined, 6);
  EXPECT_EQ(gLocations[tf].cargoCapacity - before, 6000);

  // With a target whose shortfall the task force already covers, none joins.
  gLocations[TARGET].suppliesRequired = 100;
  gLocations[TARGET].supply = 5000;
  AddTransportShipsForSupply(tf, TARGET);
  joined = 0;
  for (int16_t s = 10; s < 18; ++s) joined += gShips[s].taskForceId == tf;
  EXPECT_EQ(joined, 6);
}

TEST_F(UnitEmbarkationTest, StagingInfantryAtTheHomePortGoesAboardAsCargoWithItsLine) {
  NoticeRecorder notices;
  gComputerSide = AI_PLAYS_BOTH;
  Location& hq = PlaceHeadquarters(HQ, 40, 60, SIDE_JAPANESE, 2, 5);
  hq.nationality = 1;  // home port 342
  hq.hqBase = TARGET;
  gLocations[TARGET].hq = HQ;
  gLocations[PORT].portTroopLift = 5000;
  const int16_t tf = TroopForceAt(PORT, 1);
  gLocations[tf].cargoCapacity = 100000;  // room enough: no ship need join
  Location& unit = PlaceGroundUnit(950, 40, 40, SIDE_JAPANESE);
  std::snprintf(unit.name, sizeof unit.name, "%s", "Kure 5th SNLF");
  SetUnitElements(950, 0, SQUAD, 20);
  unit.hq = HQ;
  Location& held = PlaceGroundUnit(951, 40, 40, SIDE_JAPANESE);
  held.hq = HQ;
  held.assignedBase = PORT;  // held for the port's defence
  LoadHqUnitsAsCargo(tf, PORT, TARGET);
  // Loading starts at once: the small unit boards the troop ship whole.
  EXPECT_EQ(unit.carryingShip, 1);
  EXPECT_EQ(gShips[1].cargoUnit, 950);
  EXPECT_EQ(held.carrier, 0);
  bool announced = false;
  for (const std::string& line : notices.Notices()) {
    announced |= line.find("transporting Kure 5th SNLF") != std::string::npos &&
                 line.find(" to ") != std::string::npos;
  }
  EXPECT_TRUE(announced);
}

TEST_F(UnitEmbarkationTest, ACargoRunCountsAsUnderWayWhenLoadedOrLoading) {
  struct Case {
    int32_t supplies;
    int16_t loadMark;
    uint8_t kind;
    bool underWay;
  };
  const Case cases[] = {
      {1000, 0, TF_KIND_CARGO, true},
      {999, 0, TF_KIND_CARGO, false},
      {999, 950, TF_KIND_CARGO, true},               // loading a unit
      {999, LOAD_ORDER_SUPPLIES, TF_KIND_CARGO, true},  // loading supplies
      {999, LOAD_ORDER_UNLOAD, TF_KIND_CARGO, false},   // an unload mark is no load
      {5000, 0, TF_KIND_TANKER, false},              // not formed as cargo
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = TroopForceAt(PORT, 1);
    Location& force = gLocations[tf];
    force.destination = TARGET;
    force.missionKind = c.kind;
    force.suppliesAboard = c.supplies;
    force.carrier = c.loadMark;
    EXPECT_EQ(FindLoadedCargoTaskForceFor(TARGET), c.underWay) << c.supplies << " " << c.loadMark;
  }
}

}  // namespace

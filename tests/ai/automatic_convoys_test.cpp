/*
 * Checks the convoys that FormConvoysAtBases raises for one side from the pool ships in its ports.
 * A test stocks a port, gives bases a need or a surplus, makes one call and scans the task force
 * rows for the result. Bases in need are served first; without any, the home port fetches oil or
 * resources, or else sends supplies to the producing base.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/operations/automatic_convoys.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HOME = 342;
constexpr int16_t ALLIED_EAST = 852;
constexpr int16_t ALLIED_WEST = 473;
constexpr int16_t NEEDY = 310;
constexpr int16_t CARGO_CLASS = 25;
constexpr int16_t TANKER_CLASS = 30;

class AutomaticConvoysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    // The computer plays neither side here, yet the convoys still come out with computerControl
    // set.
    gComputerSide = AI_PLAYS_NONE;
    gActiveAiModule = 0;
    gConvoyFormationMode = 0;
    DefineShipClass(CARGO_CLASS, SHIP_AK, 10, 14, 6000, 500, 1000);
    DefineShipClass(TANKER_CLASS, SHIP_TK, 10, 14, 6000, 500, 1000);
  }
  void TearDown() override { gConvoyFormationMode = 0; }

  // A port with `ships` pool ships of the class, numbered from firstShip.
  static Location& PoolPort(int16_t id, int16_t x, int16_t y, int16_t side, int16_t classId, int16_t firstShip,
                            int ships) {
    Location& port = PlaceBase(id, x, y, side, 9);
    port.supply = 100000;
    // Ids run on from firstShip, so the ranges used in one world must not overlap, as with 3000
    // and 3100 for two ships each.
    for (int16_t s = firstShip; s < firstShip + ships; ++s) AddShip(s, classId, id).convoyPool = 1;
    return port;
  }
  // Pool membership does not depend on the need: a base with a need of 0 can still be the source
  // of a haul.
  static Location& NeedyBase(int16_t id, int16_t x, int16_t y, int16_t side, int32_t need) {
    Location& base = PlaceBase(id, x, y, side);
    base.inConvoyPool = 1;
    base.suppliesRequired = need;
    return base;
  }
  // The list is in row order. The first test takes entry 0 as the convoy to the neediest base,
  // which relies on lower rows being filled first.
  static std::vector<int16_t> Convoys() {
    std::vector<int16_t> list;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].type == LOC_TYPE_TASK_FORCE) list.push_back(tf);
    }
    return list;
  }
};

TEST_F(AutomaticConvoysTest, SupplyConvoysGoToTheNeediestBasesTwoAtMost) {
  // Each convoy asks for twice its destination's need in lift: 3000 or less here.
  PoolPort(HOME, 40, 40, SIDE_JAPANESE, CARGO_CLASS, 10, 12);
  NeedyBase(NEEDY, 40, 60, SIDE_JAPANESE, 1500);
  NeedyBase(311, 60, 40, SIDE_JAPANESE, 1200);
  NeedyBase(312, 60, 60, SIDE_JAPANESE, 1000);
  FormConvoysAtBases(SIDE_JAPANESE);
  EXPECT_EQ(gConvoyFormationMode, 0);
  const std::vector<int16_t> convoys = Convoys();
  ASSERT_EQ(convoys.size(), 2u);
  const Location& first = gLocations[convoys[0]];
  EXPECT_EQ(first.destination, NEEDY);
  EXPECT_EQ(first.orderedDestination, NEEDY);
  EXPECT_EQ(first.homeBase, HOME);
  EXPECT_EQ(first.disbandBase, HOME);
  EXPECT_EQ(first.carrier, LOAD_ORDER_SUPPLIES);
  EXPECT_EQ(first.unloadAtDestination, 1);
  EXPECT_EQ(first.computerControl, 1);
  EXPECT_EQ(first.inConvoyPool, 1);
  EXPECT_EQ(first.hasOrderedDestination, 1);
  EXPECT_GE(first.refuelAt, 1);
  // Bases 311 and 312 both want supplies as well; which of them gets the second convoy is left
  // open.
  EXPECT_NE(gLocations[convoys[1]].destination, NEEDY);
}

TEST_F(AutomaticConvoysTest, AlliedConvoysFormAtThePortOfTheDestinationsHalf) {
  struct Case {
    int16_t x;
    int16_t y;
    int16_t port;
  };
  // A high column or a high row is enough for port 852, as 60,10 and 20,95 show, while 20,30 is
  // low in both and goes to 473. The ports hold equal ships and stock, so the destination's place
  // decides.
  for (const Case& c : {Case{60, 10, ALLIED_EAST}, Case{20, 95, ALLIED_EAST}, Case{20, 30, ALLIED_WEST}}) {
    SetUp();
    PoolPort(ALLIED_EAST, 120, 120, SIDE_ALLIED, CARGO_CLASS, 3000, 2);
    PoolPort(ALLIED_WEST, 10, 10, SIDE_ALLIED, CARGO_CLASS, 3100, 2);
    NeedyBase(600, c.x, c.y, SIDE_ALLIED, 9000);
    FormConvoysAtBases(SIDE_ALLIED);
    const std::vector<int16_t> convoys = Convoys();
    ASSERT_EQ(convoys.size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(gLocations[convoys[0]].homeBase, c.port) << c.x << "," << c.y;
    EXPECT_EQ(gLocations[convoys[0]].destination, 600);
  }
}

TEST_F(AutomaticConvoysTest, WithNoBaseInNeedTheHomePortFetchesOilOrResources) {
  struct Case {
    int32_t turn;
    int32_t oilSurplus;
    int32_t resourceSurplus;
    uint8_t kind;  // 0: a supply convoy to the producing base
  };
  // Equal surpluses send tankers on turn 5 and cargo ships on turn 6. With 1000 oil and 2000
  // resources no haul is made, and supplies go out instead.
  const Case cases[] = {
      {5, 3000, 10000, TF_KIND_TANKER},
      {6, 3000, 10000, TF_KIND_CARGO},
      {6, 1000, 2000, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PoolPort(HOME, 40, 40, SIDE_JAPANESE, CARGO_CLASS, 10, 3);
    for (int16_t s = 20; s < 23; ++s) AddShip(s, TANKER_CLASS, HOME).convoyPool = 1;
    Location& source = NeedyBase(NEEDY, 40, 60, SIDE_JAPANESE, 0);
    source.oil = c.oilSurplus;
    source.resource = c.resourceSurplus;
    gCampaignState.turn = c.turn;
    FormConvoysAtBases(SIDE_JAPANESE);
    const std::vector<int16_t> convoys = Convoys();
    ASSERT_EQ(convoys.size(), 1u) << c.turn;
    const Location& convoy = gLocations[convoys[0]];
    EXPECT_EQ(convoy.destination, NEEDY) << c.turn;
    if (c.kind == 0) {
      EXPECT_EQ(convoy.carrier, LOAD_ORDER_SUPPLIES);
      EXPECT_EQ(convoy.oilRun + convoy.resourceRun, 0);
      continue;
    }
    EXPECT_EQ(convoy.missionKind, c.kind) << c.turn;
    EXPECT_EQ(convoy.oilRun, c.kind == TF_KIND_TANKER ? 1 : 0) << c.turn;
    EXPECT_EQ(convoy.resourceRun, c.kind == TF_KIND_CARGO ? 1 : 0) << c.turn;
    // A haul is ordered back to its home port, with the source as its present destination, whereas
    // a supply convoy names the needy base in both fields.
    EXPECT_EQ(convoy.homeBase, HOME);
    EXPECT_EQ(convoy.orderedDestination, HOME);
  }
}

}  // namespace

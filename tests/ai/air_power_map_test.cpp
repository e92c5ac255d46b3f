#include <gtest/gtest.h>

#include <cstring>

#include "ai/operations/air_power_map.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t JAPANESE_BASE = 300;  // (50, 50)
constexpr int16_t ALLIED_BASE = 310;    // (53, 50), three hexes east
constexpr int16_t JAPANESE_HQ = 20;
constexpr int16_t ALLIED_HQ = 21;
constexpr int16_t FIGHTER_TYPE = 100;
constexpr int16_t BOMBER_TYPE = 101;
constexpr int16_t GROUP = 1;

int16_t PowerAt(int32_t x, int32_t y, int16_t side) { return gAirPowerMap[(x * MAP_SIZE + y) * 2 + side]; }

class AirPowerMapTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    std::memset(gAirPowerMap, 0, sizeof(gAirPowerMap));
    PlaceHeadquarters(JAPANESE_HQ, 40, 40, 0, 1, 5);
    PlaceHeadquarters(ALLIED_HQ, 70, 70, 1, 1, 5);
    Base(JAPANESE_BASE, 50, 50, 0, JAPANESE_HQ);
    Base(ALLIED_BASE, 53, 50, 1, ALLIED_HQ);
    Type(FIGHTER_TYPE, KIND_FIGHTER, 12);
    Type(BOMBER_TYPE, KIND_LEVEL_BOMBER, 60);
  }

  static Location& Base(int16_t id, int16_t x, int16_t y, int16_t side, int16_t hq) {
    Location& base = PlaceBase(id, x, y, side);
    base.hq = hq;
    base.supply = 1000;
    return base;
  }
  static void Type(int16_t id, uint8_t kind, int16_t range) {
    AircraftTypeFields fields;
    fields.kind = kind;
    fields.range = range;
    PlaceAircraftType(id, fields);
  }
  static AirGroup& Group(int16_t id, int16_t side, int16_t location, int16_t type, uint8_t ready) {
    AirGroupFields fields;
    fields.side = side;
    fields.location = location;
    fields.aircraftType = static_cast<uint8_t>(type);
    PlaceAirGroup(id, fields);
    gAirGroups[id].readyCount = ready;
    return gAirGroups[id];
  }
};

TEST_F(AirPowerMapTest, SpreadGivesEachHexItsShareByDistanceAndStopsBelowOne) {
  struct Case {
    int32_t amount;
    int32_t radius;
  };
  for (const Case c : {Case{12, 3}, Case{2, 5}, Case{60, 12}, Case{7, 0}}) {
    std::memset(gAirPowerMap, 0, sizeof(gAirPowerMap));
    SpreadAirPower(60, 61, 1, c.amount, c.radius);
    const int32_t rings = std::min(c.radius, 8);
    for (int32_t x = 40; x <= 80; ++x) {
      for (int32_t y = 40; y <= 80; ++y) {
        const int32_t d = HexDistanceXY(60, 61, x, y);
        const int32_t expected = d == 0 ? c.amount : (d <= rings ? c.amount / d : 0);
        ASSERT_EQ(PowerAt(x, y, 1), expected) << "amount " << c.amount << " radius " << c.radius << " at " << x << ","
                                              << y;
        ASSERT_EQ(PowerAt(x, y, 0), 0);
      }
    }
  }
}

TEST_F(AirPowerMapTest, SpreadAtTheMapEdgeWritesTheHexesOnTheMapAsAnywhereElse) {
  // Rings walk off the map and back on; only the hexes on it are written.
  SpreadAirPower(2, 1, 0, 40, 6);
  for (int32_t x = 0; x <= 12; ++x) {
    for (int32_t y = 0; y <= 12; ++y) {
      const int32_t d = HexDistanceXY(2, 1, x, y);
      ASSERT_EQ(PowerAt(x, y, 0), d == 0 ? 40 : (d <= 6 ? 40 / d : 0)) << x << "," << y;
    }
  }
  SpreadAirPower(MAP_SIZE - 1, MAP_SIZE - 1, 1, 40, 8);
  EXPECT_EQ(PowerAt(MAP_SIZE - 1, MAP_SIZE - 1, 1), 40);
  EXPECT_EQ(PowerAt(MAP_SIZE - 2, MAP_SIZE - 1, 1), 40);
}

TEST_F(AirPowerMapTest, ShortRangedGroupsStayInTheirHexAndScoutsAndTransportsAddNothing) {
  Type(102, KIND_FIGHTER, 2);
  Group(GROUP, 0, JAPANESE_BASE, 102, 9);
  AddAirGroupToPowerMap(GROUP);
  EXPECT_EQ(PowerAt(50, 50, 0), 9);
  EXPECT_EQ(PowerAt(51, 50, 0), 0);
  EXPECT_EQ(PowerAt(49, 50, 0), 0);

  std::memset(gAirPowerMap, 0, sizeof(gAirPowerMap));
  for (uint8_t kind : {KIND_RECON, KIND_TRANSPORT}) {
    Type(103, kind, 30);
    Group(GROUP, 0, JAPANESE_BASE, 103, 9);
    AddAirGroupToPowerMap(GROUP);
  }
  EXPECT_EQ(PowerAt(50, 50, 0), 0);
}

TEST_F(AirPowerMapTest, RebuildStoresEachPlacesAirBalanceAndItsOwnPresence) {
  // Ten fighters at the Japanese base, reach 4: worth 10 x 3, doubled at home; at the
  // Allied base three hexes off, beyond half their reach, half of 30.
  Group(GROUP, 0, JAPANESE_BASE, FIGHTER_TYPE, 10);
  gAirPowerMap[(100 * MAP_SIZE + 100) * 2] = 77;  // left over from yesterday

  RebuildAirPowerMap();

  EXPECT_EQ(gLocations[JAPANESE_BASE].airBalance, 60);
  EXPECT_EQ(gLocations[ALLIED_BASE].airBalance, -15);
  EXPECT_EQ(PowerAt(100, 100, 0), 0);
  // The group's 10 and the base's own 5 at home; 10 / 3 and 5 / 3 three hexes off.
  EXPECT_EQ(PowerAt(50, 50, 0), 15);
  EXPECT_EQ(PowerAt(53, 50, 0), 4);
  EXPECT_EQ(PowerAt(53, 50, 1), 5);
}

TEST_F(AirPowerMapTest, AirPowerBeyondSixteenBitsHoldsAtTheLimitInsteadOfWrapping) {
  // 130 full bomber groups: 33,150 planes over their hex and 132,600 points of power.
  for (int16_t id = 1; id <= 130; ++id) Group(id, 0, JAPANESE_BASE, BOMBER_TYPE, 255);

  RebuildAirPowerMap();

  EXPECT_EQ(FriendlyAirPowerAt(JAPANESE_HQ, JAPANESE_BASE), INT16_MAX);
  EXPECT_EQ(gLocations[JAPANESE_BASE].airBalance, INT16_MAX);
  EXPECT_EQ(gLocations[ALLIED_BASE].airBalance, INT16_MIN + 1);
  EXPECT_EQ(PowerAt(50, 50, 0), INT16_MAX);
}

TEST_F(AirPowerMapTest, RebuildCountsAGroupAnywhereWithinItsReachWhateverTheRowsAndColumnsBetween) {
  // Ten fighters (reach 4) at a second Japanese base: 30 within 2 hexes, 15 at 3 or 4,
  // nothing beyond, whichever rows and columns lie between.
  constexpr int16_t OTHER_BASE = 301;
  struct Offset {
    int16_t dx;
    int16_t dy;
  };
  for (const Offset o : {Offset{0, 4}, Offset{0, 5}, Offset{0, -4}, Offset{0, -5}, Offset{4, 0}, Offset{-5, 0},
                         Offset{2, 3}, Offset{3, -3}, Offset{1, 1}, Offset{-2, 4}}) {
    Base(OTHER_BASE, static_cast<int16_t>(50 + o.dx), static_cast<int16_t>(50 + o.dy), 0, JAPANESE_HQ);
    Group(GROUP, 0, OTHER_BASE, FIGHTER_TYPE, 10);
    const int32_t d = HexDistanceXY(50 + o.dx, 50 + o.dy, 50, 50);
    const int16_t expected = d > 4 ? 0 : d > 2 ? 15 : 30;

    RebuildAirPowerMap();

    EXPECT_EQ(gLocations[JAPANESE_BASE].airBalance, expected) << o.dx << "," << o.dy << " at distance " << d;
  }
}

TEST_F(AirPowerMapTest, PowerOfAGroupFollowsItsBasesSupplyAndDamage) {
  struct Case {
    int32_t supply;
    int32_t needed;
    int16_t damage;
    int16_t friendly;  // at its own base: 10 fighters x 3, doubled
  };
  for (const Case c : {Case{1000, 0, 0, 60}, Case{0, 0, 0, 0}, Case{50, 100, 0, 30}, Case{1000, 0, 50, 15},
                       Case{1000, 0, 90, 0}, Case{50, 100, 60, 7}}) {
    Location& base = gLocations[JAPANESE_BASE];
    base.supply = c.supply;
    base.suppliesRequired = c.needed;
    base.rDamage = c.damage;
    Group(GROUP, 0, JAPANESE_BASE, FIGHTER_TYPE, 10);
    EXPECT_EQ(FriendlyAirPowerAt(JAPANESE_HQ, JAPANESE_BASE), c.friendly) << c.supply << " " << c.damage;
    EXPECT_EQ(EnemyAirPowerAt(JAPANESE_HQ, JAPANESE_BASE), 0);
  }
}

TEST_F(AirPowerMapTest, EnemyPowerDoublesAtHomeOnlyForTheHeaviestWeight) {
  // Float fighters weigh 2: doubled at home for their own side, not for the enemy's.
  Type(104, KIND_FLOAT_FIGHTER, 12);
  Group(GROUP, 0, JAPANESE_BASE, 104, 10);
  EXPECT_EQ(FriendlyAirPowerAt(JAPANESE_HQ, JAPANESE_BASE), 40);
  EXPECT_EQ(EnemyAirPowerAt(ALLIED_HQ, JAPANESE_BASE), 20);
  // No headquarters: nobody's power counts.
  EXPECT_EQ(FriendlyAirPowerAt(0, JAPANESE_BASE), 0);
}

TEST_F(AirPowerMapTest, CarrierGroupsCountOnlyWhileTheirShipCanFlyThem) {
  PlaceShip(5, 5, 1, 40);  // a carrier of 40 planes
  const int16_t taskForce = FormTaskForce(JAPANESE_BASE, {5});
  ASSERT_GT(taskForce, 0);
  gLocations[taskForce].hq = JAPANESE_HQ;
  Ship& ship = gShips[5];
  struct Case {
    const char* what;
    int16_t type;
    int16_t damage;
    int32_t arrival;
    bool counts;
  };
  for (const Case c : {Case{"fit", 10, 0, 0, true}, Case{"land model", 30, 0, 0, false},
                       Case{"crippled", 10, 51, 0, false}, Case{"not arrived", 10, 0, 3, false}}) {
    Type(c.type, KIND_FIGHTER, 12);
    Group(GROUP, 0, SHIP_ID_BASE + 5, c.type, 10);
    ship.damage = c.damage;
    ship.arrivalTurn = c.arrival;
    // Against the Allied base a carrier group brings half of its strength.
    EXPECT_EQ(EnemyAirPowerAt(ALLIED_HQ, ALLIED_BASE), c.counts ? 7 : 0) << c.what;
    EXPECT_EQ(FriendlyAirPowerAt(JAPANESE_HQ, taskForce), c.counts ? 60 : 0) << c.what;
  }
}

TEST_F(AirPowerMapTest, AnEnemyGroupThreatensUnlessStrongCapOrOurOwnAirCoversIt) {
  // Allied bombers (reach 60 / 4 = 15) at the Allied base threaten the Japanese base.
  Group(GROUP, 1, ALLIED_BASE, BOMBER_TYPE, 12);
  EXPECT_TRUE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
  EXPECT_TRUE(IsLocationInEnemyAirRange(JAPANESE_BASE));
  // The Allied side is not threatened by its own bombers.
  EXPECT_FALSE(IsUnderEnemyAirThreat(ALLIED_BASE, ALLIED_HQ));

  // Thirty fighters over the base are cover enough.
  gLocations[JAPANESE_BASE].planesByKind[KIND_FIGHTER] = 30;
  EXPECT_FALSE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
  EXPECT_FALSE(IsLocationInEnemyAirRange(JAPANESE_BASE));
  gLocations[JAPANESE_BASE].planesByKind[KIND_FIGHTER] = 0;

  // Japanese fighters at a base holding the air within reach of the bombers' base.
  Group(2, 0, JAPANESE_BASE, FIGHTER_TYPE, 10);
  gLocations[JAPANESE_BASE].airBalance = 5;
  EXPECT_TRUE(CanFriendlyAirReach(ALLIED_BASE, JAPANESE_HQ));
  EXPECT_FALSE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
  EXPECT_FALSE(IsLocationInEnemyAirRange(JAPANESE_BASE));
  // Losing the air over their base, they cover nothing.
  gLocations[JAPANESE_BASE].airBalance = 0;
  EXPECT_FALSE(CanFriendlyAirReach(ALLIED_BASE, JAPANESE_HQ));
  EXPECT_TRUE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
}

TEST_F(AirPowerMapTest, ThreatReachIsCappedAndAHardHitBaseLaunchesNothing) {
  // Bombers of reach 15 eleven hexes off: inside the threat cap of 15, outside the
  // range cap of 7.
  Base(ALLIED_BASE, 61, 50, 1, ALLIED_HQ);
  Group(GROUP, 1, ALLIED_BASE, BOMBER_TYPE, 12);
  ASSERT_EQ(LocationDistance(ALLIED_BASE, JAPANESE_BASE), 11);
  EXPECT_TRUE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
  EXPECT_FALSE(IsLocationInEnemyAirRange(JAPANESE_BASE));
  gLocations[ALLIED_BASE].rDamage = 60;
  EXPECT_FALSE(IsUnderEnemyAirThreat(JAPANESE_BASE, JAPANESE_HQ));
}

TEST_F(AirPowerMapTest, TaskForceSevenThousandIsNeverExemptedByItsFighters) {
  PlaceShip(5, 5, 1, 40);
  const int16_t taskForce = FormTaskForce(JAPANESE_BASE, {5});
  ASSERT_GT(taskForce, FIRST_TF_ID);
  Group(GROUP, 1, ALLIED_BASE, BOMBER_TYPE, 12);
  gLocations[taskForce].planesByKind[KIND_FIGHTER] = 40;
  gLocations[FIRST_TF_ID] = gLocations[taskForce];
  EXPECT_TRUE(IsUnderEnemyAirThreat(FIRST_TF_ID, JAPANESE_HQ));
  EXPECT_FALSE(IsUnderEnemyAirThreat(taskForce, JAPANESE_HQ));
}

}  // namespace

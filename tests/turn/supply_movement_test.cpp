#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/supply_movement.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/hex_map.h"
#include "world/location.h"

namespace {

class SupplyMovementTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    // Land with good roads: each hex along the road costs 5 of the range's 100.
    HexMapBuilder map;
    map.LandRect(5, 5, 80, 30);
    for (int x = 5; x <= 80; ++x) {
      for (int y = 5; y <= 30; ++y) map.Road(x, y, 2);
    }
    map.BuildInto(gHexMap);
  }

  static Location& Depot(int16_t id, int16_t x, int32_t supply) {
    Location& base = PlaceBase(id, x, 15, 1);
    base.supply = supply;
    return base;
  }
  static Location& NeedyUnit(int16_t id, int16_t x, int32_t need) {
    Location& unit = PlaceGroundUnit(id, x, 15, 1);
    unit.suppliesRequired = need;
    return unit;
  }
};

TEST_F(SupplyMovementTest, UnitsReceiveTheirShortfallLessTheLossOnTheWay) {
  struct Case {
    int16_t turn;
    int32_t nearExpected;
    int32_t farExpected;  // 12 hexes out: range 40, 88 per cent arrives
  };
  for (const Case& c : {Case{1, 110, 0}, Case{4, 110, 110 * 88 / 100}, Case{11, 110, 110 * 88 / 100}}) {
    SCOPED_TRACE(c.turn);
    gCampaignState.turn = c.turn;
    Depot(300, 20, 10000);
    NeedyUnit(900, 20, 100).supply = 0;
    NeedyUnit(901, 32, 100).supply = 0;

    MoveSupply();

    EXPECT_EQ(gLocations[900].supply, c.nearExpected);
    EXPECT_EQ(gLocations[901].supply, c.farExpected);
    EXPECT_EQ(gLocations[300].supply, 10000 - 110 - (c.farExpected > 0 ? 110 : 0));
  }
}

TEST_F(SupplyMovementTest, ABaseWithOnlyItsNeedAndAMarginSendsNothing) {
  Location& depot = Depot(300, 20, 0);
  depot.suppliesRequired = 100;
  depot.areaSupplyDemand = 40;
  depot.supply = 100 + 40 + 9;
  NeedyUnit(900, 20, 100);

  MoveSupply();

  EXPECT_EQ(depot.supply, 149);
  EXPECT_EQ(gLocations[900].supply, 0);
}

TEST_F(SupplyMovementTest, TheMainDepotAsksForItsReserveAndIsNotHeldBackByTheSendersOwn) {
  PlaceHeadquarters(20, 20, 15, 0, 1, 3);
  Location& sender = PlaceBase(300, 20, 15, 0);
  sender.supply = 630000;
  sender.hq = 20;  // in its own headquarters' hex: keeps 25,000 back from others
  Location& depot = PlaceBase(344, 20, 15, 0);

  MoveSupply();

  // Want = 2 x (2 x (0 + 10 + 150,000)), plus 10,000 for a rich sender.
  EXPECT_EQ(depot.supply, 2 * (2 * 150010) + 10000);
  EXPECT_EQ(sender.supply, 630000 - 610040);
}

TEST_F(SupplyMovementTest, ANearlyEmptyUnitInTheSendersHexLiftsItsReserveForTheRestOfItsTurn) {
  struct Case {
    int32_t firstHeld;
    int32_t firstExpected;
    int32_t secondExpected;
  };
  // The sender keeps 25,000 for its headquarters and holds only 20,000: with the reserve
  // nothing leaves. A unit below four fifths of its need drops the reserve, and it stays
  // dropped for the units after it.
  for (const Case& c : {Case{0, 1010, 1010}, Case{900, 900, 900}}) {
    SCOPED_TRACE(c.firstHeld);
    PlaceHeadquarters(20, 20, 15, 1, 1, 3);
    Location& sender = Depot(300, 20, 20000);
    sender.hq = 20;
    NeedyUnit(900, 20, 1000).supply = c.firstHeld;
    NeedyUnit(901, 20, 1000).supply = 900;

    MoveSupply();

    EXPECT_EQ(gLocations[900].supply, c.firstExpected);
    EXPECT_EQ(gLocations[901].supply, c.secondExpected);
  }
}

TEST_F(SupplyMovementTest, TheFeederHandsItsSurplusToTheMainDepotEveryThirdDay) {
  struct Case {
    int16_t turn;
    int32_t depotHeld;
    int32_t feederExpected;
    int32_t depotExpected;
  };
  constexpr int32_t kFull = INT32_MAX - 10;
  for (const Case& c : {Case{4, 1000, 49999, 1000 + 10001}, Case{5, 1000, 60000, 1000},
                        Case{1, kFull, 49999, INT32_MAX}}) {
    SCOPED_TRACE(c.turn);
    gCampaignState.turn = c.turn;
    Location& depot = PlaceBase(344, 20, 15, 0);
    depot.supply = c.depotHeld;
    Location& feeder = PlaceBase(351, 40, 15, 0);
    feeder.supply = 60000;

    MoveSupply();

    EXPECT_EQ(feeder.supply, c.feederExpected);
    EXPECT_EQ(depot.supply, c.depotExpected);
  }
}

TEST_F(SupplyMovementTest, ARichFuelDepotSendsThirtyTimesTheShortfall) {
  gCampaignState.turn = 3;  // odd turns reach range 49
  Location& sender = PlaceBase(300, 20, 15, 1);
  sender.fuel = 600000;
  sender.fuelRequested = 1000;
  Location& needy = PlaceBase(301, 21, 15, 1);
  needy.fuelRequested = 2000;
  Location& enemy = PlaceBase(302, 22, 15, 0);
  enemy.fuelRequested = 2000;

  MoveFuel();

  EXPECT_EQ(needy.fuel, 3 * 2000 * 30 * 99 / 100);
  EXPECT_EQ(sender.fuel, 600000 - 3 * 2000 * 30);
  EXPECT_EQ(enemy.fuel, 0);
}

TEST_F(SupplyMovementTest, NeighbouringPortsTradeOilWhateverTheRange) {
  // Open sea: the range fill reaches no neighbour, so only the neighbouring port qualifies.
  std::memset(gHexMap, 0, sizeof(HexCell) * MAP_CELL_COUNT);
  Location& sender = PlaceBase(300, 100, 100, 1, 3);
  sender.oil = 10000;
  Location& neighbour = PlaceBase(301, 101, 100, 1, 3);
  neighbour.oilRequested = 3000;  // keeps what it gets: not rich enough to send on
  Location& farther = PlaceBase(302, 102, 100, 1, 3);
  farther.oilRequested = 1000;
  Location& smallPort = PlaceBase(303, 99, 100, 1, 2);
  smallPort.oilRequested = 1000;

  MoveOil();

  // Want 2 x 6,000 is more than the sender holds: a quarter of it, plus 25; 80 per
  // cent arrives.
  EXPECT_EQ(neighbour.oil, 3025 * 80 / 100);
  EXPECT_EQ(sender.oil, 10000 - 3025);
  EXPECT_EQ(farther.oil, 0);
  EXPECT_EQ(smallPort.oil, 0);
  EXPECT_TRUE(AreAdjacentPorts(300, 301));
  EXPECT_FALSE(AreAdjacentPorts(300, 303));
}

TEST_F(SupplyMovementTest, FixedResourceLinksShipWhateverTheReceiverAsksFor) {
  Location& sender = PlaceBase(356, 20, 15, 0, 3);
  sender.resource = 10000;
  Location& linked = PlaceBase(228, 20, 15, 0, 3);
  Location& other = PlaceBase(229, 20, 15, 0, 3);

  MoveResources();

  // Port stock 1,000 a port size: want 2 x 3,000, plus 25; whole within the hex.
  EXPECT_EQ(linked.resource, 6025);
  EXPECT_EQ(other.resource, 0);
  EXPECT_EQ(sender.resource, 10000 - 6025);
}

TEST_F(SupplyMovementTest, IndustryReserveIsTheLargestFactorySlot) {
  DefineDevice(30, 14, 10);  // factory machine
  DefineDevice(31, 3, 10);
  PlaceBase(300, 20, 15, 0);
  SetUnitElements(300, 0, 30, 3, 1);
  SetUnitElements(300, 1, 31, 99, 0);
  EXPECT_EQ(GetIndustryReserve(300), 400);
  SetUnitElements(300, 2, 1010, 100, 60);
  EXPECT_EQ(GetIndustryReserve(300), 15000);
  EXPECT_EQ(GetIndustryReserve(-4), 0);
}

}  // namespace

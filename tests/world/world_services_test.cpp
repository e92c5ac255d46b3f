/*
 * Checks the rules that act on the world tables: dice order, assault values, loss points, mines
 * and their records, ship chains, reinforcement bases, theatres and repair rolls. A test sets up
 * global rows, calls one service and reads the same globals back, so the fixture resets them and
 * places two bases first. Minefields involve three things that must agree: the records,
 * gMinefieldCount as one past the highest record in use, and the strength total per hex. Where an
 * exact roll matters, the dice are seeded or scripted, and a script is cleared again at the end of
 * its test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/carrier_aircraft.h"
#include "world/dice.h"
#include "world/fixed_base_scenario.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/location_theatre.h"
#include "world/loss_points.h"
#include "world/minefield_records.h"
#include "world/mines.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/soviet_coast.h"
#include "world/world_constants.h"
#include "world/world_upkeep.h"

namespace {

// Both bases belong to side 1 and lie ten hexes apart. Their last arguments, 8 and 9, fall on
// either side of the port size at which mines can be reloaded without a tender.
class WorldServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    PlaceBase(300, 20, 20, 1, 8);
    PlaceBase(301, 30, 20, 1, 9);
  }

  // Puts `count` of the device in the ship's weapon slot with `ammo` loads each.
  static void ArmSlot(Ship& ship, int slot, uint8_t device, uint8_t count, uint8_t ammo) {
    ship.devices[slot] = device;
    ship.deviceCounts[slot] = count;
    ship.ammo[slot] = ammo;
  }

  // Counts by walking the links, not by comparing each ship's baseId, so a broken chain shows up
  // as a wrong length.
  static int16_t ChainLength(int16_t location) {
    int16_t count = 0;
    ForEachShipOf(location, [&](int16_t) { ++count; });
    return count;
  }
};

TEST_F(WorldServicesTest, ComparedDiceAreDrawnFirstArgumentFirst) {
  // Drawn the other way round, every answer below would flip.
  for (uint32_t seed = 1; seed <= 40; seed += 2) {
    // A second generator with the same seed foretells the two draws. gRandom2 is seeded again
    // before each roll, since a roll uses up both numbers.
    RandomGen copy;
    copy.SeedRandom(seed);
    int32_t first = static_cast<int32_t>(copy.GetRandomBelow(1000));
    int32_t second = static_cast<int32_t>(copy.GetRandomBelow(1000));
    // Equal draws give the same answer in either order and so prove nothing.
    if (first == second) continue;
    gRandom2.SeedRandom(seed);
    EXPECT_EQ(RollAbove(1000, 1000), first > second) << seed;
    gRandom2.SeedRandom(seed);
    EXPECT_EQ(RollBelow(1000, 1000), first < second) << seed;
  }
}

TEST_F(WorldServicesTest, AssaultValueCountsArmourAndWellArmedSquads) {
  DefineDevice(50, 22, 10);                 // armour
  DefineDevice(51, 23, 5).antiSoft = 12;    // squads that count
  DefineDevice(52, 23, 5).antiSoft = 8;     // squads that do not
  PlaceGroundUnit(1000, 20, 20, 1).fatigue = 30;
  SetUnitElements(1000, 0, 50, 10);
  // At fatigue 30 a tenth is lost: 10 armour count as 9, and the 20 squads added below as 18.
  EXPECT_EQ(CalcUnitAssaultValue(1000), 9);
  EXPECT_EQ(gLocations[1000].assault, 9);
  SetUnitElements(1000, 1, 51, 20);
  SetUnitElements(1000, 2, 52, 40);
  // The 40 squads with antiSoft 8 add nothing, while those with 12 count; the limit lies between
  // the two.
  EXPECT_EQ(CalcUnitAssaultValue(1000), 9 + 18);
  EXPECT_EQ(CalcUnitAssaultValue(-4), 0);
}

TEST_F(WorldServicesTest, LossPointsAreWeighedByNationality) {
  // Five points are reported each time, so the expected results stand for factors of 0, 4, 1 and
  // 2.
  struct Case {
    uint8_t nationality;
    int32_t points;
  } cases[] = {{3, 0}, {4, 20}, {12, 5}, {1, 10}};
  for (const Case& c : cases) {
    // Both totals accumulate, so they start from 0 again for each nationality.
    gCampaignState.armyLossPoints[1] = 0;
    gCampaignState.turnArmyLossPoints[1] = 0;
    gLocations[300].nationality = c.nationality;
    AddSidePoints(300, 5);
    EXPECT_EQ(gCampaignState.armyLossPoints[1], c.points) << int(c.nationality);
    EXPECT_EQ(gCampaignState.turnArmyLossPoints[1], c.points);
  }
}

TEST_F(WorldServicesTest, MinesAreReloadedOnlyAtALargePortOrATender) {
  DefineDevice(60, 21, 10);  // mine
  ShipClass& layer = DefineShipClass(5, 17, 15, 30);
  layer.devices[0] = 60;
  layer.ammo[0] = 4;
  Ship& ship = AddShip(1, 5, 300);
  ArmSlot(ship, 0, 60, 2, 0);
  ship.nationality = 4;

  ReloadShipMines(1);
  EXPECT_EQ(ship.ammo[0], 0) << "a port of 8 without a tender cannot reload";

  DefineShipClass(6, 47, 10, 15);
  AddShip(3001, 6, 300).nationality = 4;
  // The tender is found by place and side; it serves here although the port is still only 8.
  EXPECT_TRUE(HasMineTenderAt(300, 1));
  ReloadShipMines(1);
  EXPECT_EQ(ship.ammo[0], 4);

  gShips[3001].damage = 60;
  // Emptied again, as the reload before filled it to the class's 4 and a refusal would not show.
  ship.ammo[0] = 0;
  ReloadShipMines(1);
  EXPECT_EQ(ship.ammo[0], 0) << "a damaged tender does not serve";
  // The ship moves to a base where no tender lies, so the reload below can come from the port
  // alone.
  RemoveShipFromTaskForce(1, 301);
  gShips[1].baseId = 301;
  ReloadShipMines(1);
  EXPECT_EQ(ship.ammo[0], 4) << "a port of 9 reloads by itself";
}

TEST_F(WorldServicesTest, BrokenShipChainsAreRebuilt) {
  DefineShipClass(5, 10, 30, 35);
  AddShip(1, 5, 300);
  AddShip(2, 5, 300);
  AddShip(3, 5, 301);
  EXPECT_EQ(CheckShipLinks(), 0);

  // Cuts off the head only. Ships 1 and 2 still carry baseId 300, and from that the chain can be
  // built again.
  gLocations[300].firstShip = 0;  // ships 1 and 2 are in no chain
  gShips[3].baseId = 0;           // a live ship that lies nowhere
  // The result is 1 when something had to be repaired and 0 when the links were sound; the second
  // call below shows that one pass is enough.
  EXPECT_EQ(CheckShipLinks(), 1);
  EXPECT_EQ(ChainLength(300), 2);
  EXPECT_EQ(ChainLength(301), 0);
  EXPECT_EQ(gShips[3].arrivalTurn, 1) << "it arrives again the next day";
  EXPECT_EQ(CheckShipLinks(), 0);

  gShips[2].nextShip = 2;  // a chain that runs in a circle
  EXPECT_EQ(CheckShipLinks(), 1);
  // The rebuilt chain holds each ship once, so the circle leaves no trace in the count.
  EXPECT_EQ(ChainLength(300), 2);
}

TEST_F(WorldServicesTest, ReinforcementsAppearAtTheFirstHomeBaseStillHeld) {
  // The first index is the order of preference and the second the side. A base that changes sides
  // is passed over, and 0 means that none is left.
  gCampaignState.homeBase[0][1] = 300;
  gCampaignState.homeBase[1][1] = 301;
  EXPECT_EQ(GetReinforcementBase(5), 300);
  gLocations[300].side = 0;
  EXPECT_EQ(GetReinforcementBase(5), 301);
  gLocations[301].side = 0;
  EXPECT_EQ(GetReinforcementBase(5), 0);
}

TEST_F(WorldServicesTest, OnTheWholeMapReinforcementsComeToTheFixedBases) {
  gCampaignState.homeBase[0][1] = 300;
  PlaceBase(851, 40, 40, 1);
  PlaceBase(852, 41, 40, 0);  // lost to the other side
  gCampaignState.mapBottomRight[0] = 149;
  EXPECT_EQ(GetReinforcementBase(5), 851);
  gCampaignState.mapBottomRight[0] = 148;
  // The lower edge alone at 149 is enough to select the fixed bases; with 148 on both axes the
  // scenario's home base is used again.
  gCampaignState.mapBottomRight[1] = 149;
  EXPECT_EQ(GetReinforcementBase(5), 851);
  gCampaignState.mapBottomRight[1] = 148;
  EXPECT_EQ(GetReinforcementBase(5), 300);
}

// A minelayer force sows every loaded mine slot into the hex's fields, one field per
// change of mine, then sets course for its home base one move step poorer.
TEST_F(WorldServicesTest, LayingMinesFillsAFieldPerMineAndSendsTheForceHome) {
  DefineDevice(60, 21, 10);
  DefineDevice(61, 21, 10);
  DefineShipClass(5, 17, 30, 35);
  Ship& first = AddShip(1, 5, 300);
  ArmSlot(first, 0, 60, 2, 3);
  ArmSlot(first, 1, 61, 1, 4);
  Ship& second = AddShip(2, 5, 300);
  ArmSlot(second, 0, 60, 1, 5);
  ArmSlot(second, 2, 61, 3, 0);  // no mines left to lay
  const int16_t tf = FormTaskForce(300, {1, 2});
  gLocations[tf].homeBase = 301;
  // Read before the call, because the test is about the one step added and not about the force's
  // starting value.
  const int32_t moves = gLocations[tf].movesUsed;

  LayMines(tf);
  // Strength is summed per device, since how the mines are spread over records is left open beyond
  // there being at least two. Subtracting 60 turns devices 60 and 61 into indexes 0 and 1.
  int32_t strength[2] = {0, 0};
  int32_t fields = 0;
  for (int i = 1; i < gMinefieldCount; ++i) {
    const Minefield& field = gMinefields[i];
    if (field.mineDevice == 0) continue;
    ++fields;
    EXPECT_EQ(field.x, 20);
    EXPECT_EQ(field.y, 20);
    EXPECT_EQ(field.side, 1);
    strength[field.mineDevice - 60] += field.strength;
  }
  // A slot lays its count times its loads: 2 * 3 from the first ship and 1 * 5 from the second.
  EXPECT_EQ(strength[0], 2 * 3 + 5);
  EXPECT_EQ(strength[1], 4);
  EXPECT_GE(fields, 2);
  EXPECT_EQ(first.ammo[0] + first.ammo[1] + second.ammo[0], 0);
  EXPECT_EQ(gLocations[tf].movesUsed, moves + 1);
  EXPECT_EQ(gLocations[tf].destX, 30) << "bound for its home base";
  EXPECT_GT(gHexMineStrength[HexGridIndex(20, 20)], 0) << "the hex's total is rebuilt";
}

// A Japanese mining flight sows device 122 at an enemy base, half the load when the base
// lies beyond a quarter of the type's range.
TEST_F(WorldServicesTest, AMiningFlightDropsItsLoadAsTheEnemysFieldHalvedWhenFar) {
  ResetAirWorld();
  PlaceAircraftType(3, {.maxLoad = 2000, .range = 40});
  DefineDevice(122, 21, 500);
  // A load of 2000 holds four mines of 500. A quarter of the range of 40 is 10, which still counts
  // as near; at 11 the four become two.
  struct Case {
    int16_t distance;
    int16_t strength;
  } cases[] = {{10, 4}, {11, 2}};
  for (const Case& c : cases) {
    // Without this the first case's field would still occupy record 1, where the second case looks
    // for its own.
    for (Minefield& field : gMinefields) field = Minefield{};
    gMinefieldCount = 1;
    gFlights[5] = Flight{};
    gFlights[5].aircraftType = 3;
    gFlights[5].distance = c.distance;
    gFlights[5].target = 300;
    gFlightIcons[5].side = 0;
    LayAerialMines(5);
    const Minefield& field = gMinefields[1];
    EXPECT_EQ(field.mineDevice, 122) << c.distance;
    EXPECT_EQ(field.side, 0) << "the enemy of the base's side";
    EXPECT_EQ(field.strength, c.strength) << c.distance;
  }
}

// Sixteen-bit and byte fields keep their top values instead of wrapping.
TEST_F(WorldServicesTest, MineStrengthsMineLoadsAndAssaultValuesHoldAtTheTopOfTheirFields) {
  // 40000 does not fit a signed 16-bit strength, whose top is 32767; wrapped, it would turn
  // negative.
  LayMinefieldAtLocation(300, 7, 40000);
  int16_t total = 0;
  for (int i = 1; i < gMinefieldCount; ++i) total = std::max(total, gMinefields[i].strength);
  EXPECT_EQ(total, INT16_MAX);

  DefineDevice(60, 21, 10);
  DefineDevice(61, 16, 10);  // torpedo
  ShipClass& layer = DefineShipClass(5, 10, 30, 35);
  layer.devices[SHIP_MINE_SLOT] = 60;
  Ship& ship = AddShip(1, 5, 301);
  // The two torpedo slots add up to 400, more than the 255 that the mine slot's byte count can
  // hold. The ship lies at base 301, whose port reloads without a tender.
  for (int slot = 0; slot < 2; ++slot) ArmSlot(ship, slot, 61, 200, 0);
  ReloadShipMines(1);
  EXPECT_EQ(ship.devices[SHIP_MINE_SLOT], 60);
  EXPECT_EQ(ship.deviceCounts[SHIP_MINE_SLOT], 255);
  EXPECT_EQ(ship.ammo[SHIP_MINE_SLOT], 2);

  DefineDevice(50, 22, 10);
  PlaceGroundUnit(1000, 20, 20, 1);
  for (int slot = 0; slot < 20; ++slot) SetUnitElements(1000, slot, 50, 30000);
  // The returned value is wide enough for the full 600000; the limit applies to the copy kept in
  // the location.
  EXPECT_EQ(CalcUnitAssaultValue(1000), 20 * 30000);
  EXPECT_EQ(gLocations[1000].assault, INT16_MAX);
}

TEST_F(WorldServicesTest, MinesGoIntoTheFirstFreeOrSpentMinefieldRecord) {
  // The sixth value is the strength: record 1 with 20 is in use, record 2 with 0 may be taken
  // over.
  gMinefields[1] = Minefield{10, 10, 0, 0, 5, 20, {}};
  gMinefields[2] = Minefield{11, 11, 0, 4, 5, 0, {}};  // swept clean
  gMinefieldCount = 3;
  LayMinefieldAtLocation(300, 7, 30);
  const Minefield& laid = gMinefields[2];
  EXPECT_EQ(laid.x, 20);
  EXPECT_EQ(laid.y, 20);
  EXPECT_EQ(laid.side, 1);
  // The old record had a 4 here, which must not pass to the new field.
  EXPECT_EQ(laid.path, 0);
  EXPECT_EQ(laid.mineDevice, 7);
  EXPECT_EQ(laid.strength, 30);
  EXPECT_EQ(gMinefields[1].strength, 20);

  // A record not yet given mines is handed out again; the count follows the highest.
  EXPECT_EQ(AddMinefield(30, 20), 3);
  // The first call left record 3 without mines, so it is still free. A caller has to fill its
  // record before asking for another.
  EXPECT_EQ(AddMinefield(30, 21), 3);
  EXPECT_EQ(gMinefieldCount, 4);
}

TEST_F(WorldServicesTest, AFullMinefieldTableTakesNoMoreMines) {
  for (int i = 1; i < MAX_MINEFIELDS; ++i) gMinefields[i] = Minefield{10, 10, 0, 0, 5, 1, {}};
  // Record 0 is never a field, which lets 0 mean that no record was found.
  EXPECT_EQ(AddMinefield(20, 20), 0);
  LayMinefieldAtLocation(300, 7, 30);
  EXPECT_EQ(gMinefields[MAX_MINEFIELDS - 1].strength, 1);
  EXPECT_EQ(gMinefields[1].x, 10);
}

TEST_F(WorldServicesTest, StrengthenedMinefieldsOfTheSideAreAllWalkedAtTheirNewTotal) {
  gMinefields[1] = Minefield{10, 10, 0, 0, 5, 10, {}};
  gMinefields[2] = Minefield{10, 10, 1, 0, 5, 2, {}};  // the other side's
  gMinefields[3] = Minefield{10, 10, 0, 0, 5, 5, {}};
  gMinefields[4] = Minefield{11, 10, 0, 0, 5, 6, {}};  // the next hex
  gMinefieldCount = 5;
  // The records were written directly, so the totals per hex have to be brought into line before
  // the call.
  RebuildMinefieldGrid();
  ScriptDiceDraws({3, 10});

  StrengthenMinefieldsInHex(10, 10, 0);

  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << "one draw for each of the side's fields";
  ClearScriptedDiceDraws();
  // Each draw is added on top of 10: 10 + 10 + 3 = 23, and for record 3 it is 5 + 10 + 10 = 25.
  EXPECT_EQ(gMinefields[1].strength, 23);
  EXPECT_EQ(gMinefields[2].strength, 2);
  EXPECT_EQ(gMinefields[3].strength, 25);
  EXPECT_EQ(gMinefields[4].strength, 6);
  // Left at the old 17, the total would end the walk at the first field, which now
  // alone holds more.
  EXPECT_EQ(gHexMineStrength[10 * MAP_SIZE + 10], 50);
  // The walk takes in the fields of both sides: 23 + 2 + 25 = 50. Record 4 lies in another hex.
  EXPECT_EQ(FindMinefieldAtHex(10, 10), 1);
  EXPECT_EQ(NextMinefieldAtHex(10, 10, 1), 2);
  EXPECT_EQ(NextMinefieldAtHex(10, 10, 2), 3);
}

TEST_F(WorldServicesTest, CarrierTypesAreFixedRangesOfTheAircraftTable) {
  // The values sit right at the limits: 24 and 25, 75 and 76, 101 and 102, 243 and 244.
  for (int32_t type : {1, 24, 76, 101, 244, 249}) EXPECT_TRUE(IsCarrierCapableType(type)) << type;
  for (int32_t type : {25, 75, 102, 243}) EXPECT_FALSE(IsCarrierCapableType(type)) << type;
}

TEST_F(WorldServicesTest, OnlyTheListedHexesAreTheSovietLandBorder) {
  // (33, 63) below is the listed (63, 33) with its axes swapped, so a mix-up of x and y would
  // show.
  for (auto [x, y] : {std::pair{63, 33}, {52, 1}, {48, 9}, {83, 31}}) EXPECT_TRUE(IsSovietBorderHex(x, y));
  // Coast hexes are another list.
  for (auto [x, y] : {std::pair{64, 33}, {33, 63}, {83, 32}, {0, 0}}) EXPECT_FALSE(IsSovietBorderHex(x, y));
  EXPECT_TRUE(IsSovietCoastHex(83, 32));
}

TEST_F(WorldServicesTest, TheAlliedSideCountsTheatresFromEight) {
  PlaceBase(302, 80, 20, 0);  // the northern box, 1
  EXPECT_EQ(GetLocationTheatreForSide(302, SIDE_JAPANESE), 1);
  EXPECT_EQ(GetLocationTheatreForSide(302, SIDE_ALLIED), 8);
  // The call without a side takes it from gAiActingSide.
  gAiActingSide = SIDE_ALLIED;
  EXPECT_EQ(GetLocationTheatre(302), 8);
  EXPECT_EQ(GetLocationTheatreForSide(MAX_LOCATIONS, SIDE_ALLIED), 0);
}

TEST_F(WorldServicesTest, TheatreBoxesMeetAtTheirEdges) {
  struct Case { int32_t x, y; int16_t box; };
  // Neighbouring hexes pin down the edges: from (72, 37) in box 1, one step in x leads to box 7
  // and one step in y to box 2.
  const Case cases[] = {{72, 37, 1}, {71, 37, 7}, {72, 38, 2}, {56, 37, 7}, {55, 41, 6},
                        {55, 42, 4}, {36, 50, 5}, {37, 50, 4}, {86, 107, 2}, {86, 108, 3},
                        {51, 81, 3}, {50, 95, 4}, {49, 90, 3}, {49, 89, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetHexTheatreBox(c.x, c.y), c.box) << "hex (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(WorldServicesTest, RepairYardTimeFollowsTheClassDurability) {
  DefineShipClass(5, 10, 30, 35).durability = 20;
  DefineShipClass(6, 4, 25, 28).durability = 90;
  // These rolls use real dice, so only their range is checked: 10 to 11 for durability 20, and 13
  // to 28 for 90.
  for (int i = 0; i < 20; ++i) {
    int32_t light = RollShipClassValue(5);
    EXPECT_GE(light, 10);
    EXPECT_LE(light, 10 + 1);
    int32_t battleship = RollShipClassValue(6);
    EXPECT_GE(battleship, 16 - 3);
    EXPECT_LE(battleship, 16 - 2 + 14);
  }
  // The blank class 0 answers like a light ship; ids outside the table draw nothing.
  ScriptDiceDraws({3, 3, 3});
  EXPECT_EQ(RollShipClassValue(0), 15);
  EXPECT_EQ(RollShipClassValue(-1), 0);
  EXPECT_EQ(RollShipClassValue(MAX_SHIP_CLASSES), 0);
  // Class 0 used one of the three draws; both ids outside the table returned before rolling.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 2);
  ClearScriptedDiceDraws();
}

}  // namespace

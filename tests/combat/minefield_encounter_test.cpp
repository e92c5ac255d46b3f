#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/minefield_encounter.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

// Task forces of side 0 in open sea at (50, 50), where one minefield lies.
class MinefieldTest : public NavalTest {
 protected:
  static constexpr int16_t MINESWEEPER = 5;
  static constexpr int16_t MINE = 40;

  void SetUp() override {
    NavalTest::SetUp();
    DefineShipClass(MINESWEEPER, SHIP_MSW, 12, 17);
    Device& mine = DefineDevice(MINE, DEVICE_TYPE_MINE, 0);
    mine.effect = 50;
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  static Minefield& LayField(int16_t side, int16_t strength) {
    Minefield& field = gMinefields[1];
    field = Minefield{};
    field.x = 50;
    field.y = 50;
    field.side = side;
    field.mineDevice = MINE;
    field.strength = strength;
    gMinefieldCount = 2;
    RebuildMinefieldGrid();
    return field;
  }
  // The event lines for the task force, in order.
  static std::vector<std::string> Events(const NoticeRecorder& log) {
    std::vector<std::string> events;
    for (const std::string& line : log.Notices()) {
      if (line.rfind("event", 0) == 0) events.push_back(line);
    }
    return events;
  }
};

TEST_F(MinefieldTest, AnEnemyMineHitsAShipThroughTheShipHitRoutine) {
  const int16_t tf = SeaTaskForce(0, 50, 50, TRANSPORT, 100, 1);
  const Minefield& field = LayField(1, 100);
  // Met (12-sided die 0), found by chance (1 in 20, then 1 in 10), then the ship's
  // evasion 0 against half of a mine draw of 99.
  ScriptDiceDraws({0, 1, 1, 0, 99});
  ResolveMinefieldEncounter(tf);
  EXPECT_EQ(gShips[100].heaviestHit, MINE);
  // A hit shows where the field lies.
  EXPECT_EQ(field.path, 1);
}

TEST_F(MinefieldTest, TheFirstSweeperFindsAndClearsAPathAtTheCostOfOneMoveStep) {
  NoticeRecorder log;
  const int16_t tf = SeaTaskForce(0, 50, 50, MINESWEEPER, 200, 2);
  const Minefield& field = LayField(1, 100);
  // Met and found as above; neither sweeper strays onto a mine.
  ScriptDiceDraws({0, 1, 1, 0, 0});
  ResolveMinefieldEncounter(tf);
  EXPECT_EQ(field.path, 3);
  EXPECT_EQ(field.strength, 100 - 1 - 3);
  EXPECT_EQ(gLocations[tf].movesUsed, 1);
  const std::vector<std::string> events = Events(log);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[0].find("detects minefield !!!"), std::string::npos);
  EXPECT_NE(events[1].find("clears a path through minefield !!!"), std::string::npos);
  EXPECT_NE(events[2].find("widens path through minefield"), std::string::npos);
}

TEST_F(MinefieldTest, SweepersHalveTheirOwnSidesField) {
  NoticeRecorder log;
  const int16_t tf = SeaTaskForce(0, 50, 50, MINESWEEPER, 200, 2);
  const Minefield& field = LayField(0, 100);
  // Met (60 of 100), and no stray into its mines (100 of 25000 against 0 hexes moved).
  ScriptDiceDraws({60, 100});
  ResolveMinefieldEncounter(tf);
  EXPECT_EQ(field.strength, 50);
  EXPECT_EQ(gLocations[tf].movesUsed, 1);
  EXPECT_EQ(Events(log).size(), 1u);
}

TEST_F(MinefieldTest, AFieldSweptBelowZeroMinesHitsNoShip) {
  const int16_t tf = SeaTaskForce(0, 50, 50, TRANSPORT, 100, 20);
  SeaTaskForce(0, 50, 50, MINESWEEPER, 200, 1);
  RemoveShipFromTaskForce(200, tf);
  ASSERT_EQ(gShips[200].taskForceId, tf);
  Minefield& field = LayField(1, 1);
  field.path = 2;
  // Unscripted draws: the sweeper widens the path and leaves the field at -2 mines,
  // then twenty transports cross what is left of it.
  ResolveMinefieldEncounter(tf);
  EXPECT_EQ(field.strength, -2);
  for (int16_t ship = 100; ship < 120; ++ship) EXPECT_EQ(gShips[ship].heaviestHit, 0) << ship;
}

TEST_F(MinefieldTest, AHexWithoutMinesDrawsNothing) {
  const int16_t tf = SeaTaskForce(0, 50, 52, TRANSPORT, 100, 1);
  LayField(1, 100);
  ScriptDiceDraws({0});
  ResolveMinefieldEncounter(tf);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1);
  EXPECT_EQ(gShips[100].heaviestHit, 0);
}

}  // namespace

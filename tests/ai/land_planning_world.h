#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "ai/planning/land_commitment.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/world_constants.h"

// Land-planning tests run on a block of land (1-60 × 1-60) laid with good roads, so a
// fill from a hex with 100 points leaves 100 − 2k points k hexes along a row. The
// Japanese headquarters HQ stands at (10, 10) with its units' base FROM, strongly held
// far behind the front; the enemy base TARGET lies 10 hexes east. The computer plays
// both sides.
class LandPlanningTest : public ::testing::Test {
 protected:
  static constexpr int16_t HQ = 20;
  static constexpr int16_t THEATRE = 5;
  static constexpr int16_t FROM = 300;    // (10, 10)
  static constexpr int16_t TARGET = 400;  // (20, 10)

  void SetUp() override {
    ResetWorld();
    HexMapBuilder map;
    map.LandRect(1, 1, 60, 60);
    for (int x = 1; x <= 60; ++x) {
      for (int y = 1; y <= 60; ++y) map.Road(x, y, 3);
    }
    map.BuildInto(gHexMap);
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gMarchThreshold = 74;
    PlaceHeadquarters(HQ, 10, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5).hqPlan = THEATRE;
    Location& from = PlaceBase(FROM, 10, 10, SIDE_JAPANESE);
    from.garrisonValue = 1000;
    from.rearDepth = 10;
    PlaceBase(TARGET, 20, 10, SIDE_ALLIED);
  }
  void TearDown() override {
    gActiveAiModule = 0;
    gMarchThreshold = 74;
  }

  // A seasoned, supplied, rested infantry unit of the headquarters on row 10.
  static Location& Unit(int16_t id, int16_t x, int16_t assault, int16_t side = SIDE_JAPANESE) {
    Location& u = PlaceGroundUnit(id, x, 10, side);
    u.hq = HQ;
    u.assault = assault;
    u.experience = 60;
    u.supply = 100;
    u.suppliesRequired = 100;
    return u;
  }
  static bool IsOrderedTo(int16_t unit, int16_t place) {
    const Location& u = gLocations[unit];
    return u.destination == place && u.destX == gLocations[place].x && u.destY == gLocations[place].y;
  }
};

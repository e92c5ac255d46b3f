#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

// A theatre headquarters on an open map with its supply and stage bases: command location
// 20 plans theatre 2, whose list (while preparing) opens 342, 217, 223, 224, 226, 348 ...
// Only the bases a test places are in play. The computer plays both sides, turn 12.
class TheatreHqTest : public ::testing::Test {
 protected:
  static constexpr int16_t HQ = 20;
  static constexpr int16_t THEATRE = 2;
  static constexpr int16_t SUPPLY = 342;  // list entry 0
  static constexpr int16_t STAGE = 217;   // entry 1
  static constexpr int16_t HOME = 223;    // entry 2
  static constexpr int16_t FIRST = 224;   // entry 3
  static constexpr int16_t SECOND = 226;  // entry 4
  static constexpr int16_t THIRD = 348;   // entry 5
  static constexpr int16_t ENEMY = 400;   // on no list

  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gCampaignState.turn = 12;
    SetCampaignDate(3, 43);
    gHqPlans[THEATRE].state = PLAN_PREPARING;
    Location& hq = PlaceHeadquarters(HQ, 50, 50, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    hq.hqPlan = THEATRE;
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGE;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    Base(SUPPLY, 50, 50);
    Base(STAGE, 55, 50);
    PlaceBase(ENEMY, 90, 90, SIDE_ALLIED);
  }
  void TearDown() override { gActiveAiModule = 0; }

  // A base of the headquarters' side that it runs.
  static Location& Base(int16_t id, int16_t x, int16_t y, int16_t side = SIDE_JAPANESE) {
    Location& row = PlaceBase(id, x, y, side);
    row.hq = HQ;
    return row;
  }
  // A base that lacks nothing: supplied, supported and with every role unit.
  static Location& SoundBase(int16_t id, int16_t x, int16_t y, int16_t side = SIDE_JAPANESE) {
    Location& row = Base(id, x, y, side);
    row.rearDepth = 3;
    row.aviationSupportTotal = 1;
    row.engineerUnit = 1000;
    row.garrisonUnit = 1000;
    row.aaUnit = 1000;
    row.defenceUnit = 1000;
    return row;
  }
  // A ground unit of the side standing at the location with the assault value.
  static Location& Troops(int16_t id, int16_t at, int16_t side, int16_t assault) {
    const Location& place = gLocations[at];
    Location& u = PlaceGroundUnit(id, place.x, place.y, side);
    u.assault = assault;
    u.strength() = assault;
    return u;
  }
};

#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

// The invasion tests' world, on the open-sea map: the Japanese headquarters HQ with its
// supply base SUPPLY and a separate stage base STAGE, both ports that get amphibious
// shipping when a test adds it; the Allied base TARGET lies 10 hexes east of SUPPLY.
class InvasionTest : public NavalTest {
 protected:
  static constexpr int16_t HQ = 20;
  static constexpr int16_t HOME = 223;
  static constexpr int16_t SUPPLY = 300;
  static constexpr int16_t STAGE = 301;
  static constexpr int16_t TARGET = 400;
  static constexpr int16_t LST = 30;
  static constexpr int16_t PATROL = 31;
  static constexpr int16_t SQUAD = 40;  // one assault point and one load point each

  void SetUp() override {
    NavalTest::SetUp();
    gCampaignState.turn = 5;  // turn % 3 != 1: no quick troop moves
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gCoverTarget = 0;
    gFormationMinCapacity = 0;
    gFormationMinEndurance = 0;
    DefineShipClass(LST, SHIP_LST, 10, 12, 6000, 1000, 100);
    DefineShipClass(PATROL, SHIP_PC, 12, 18, 6000, 1000, 0);
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 1).antiSoft = 20;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    PlaceBase(HOME, 10, 10, SIDE_JAPANESE);
    Location& hq = PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGE;
    hq.target = TARGET;
    hq.hq = HQ;  // a top command: it reports to itself
    PlaceBase(SUPPLY, 40, 40, SIDE_JAPANESE).hq = HQ;
    PlaceBase(STAGE, 44, 40, SIDE_JAPANESE).hq = HQ;
    PlaceBase(TARGET, 50, 40, SIDE_ALLIED).garrisonValue = 50;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gActiveAiModule = 0;
  }

  // Two landing ships and a patrol boat lying at the base.
  static void AddAmphibiousShipping(int16_t base, int16_t firstShip) {
    AddShip(firstShip, LST, base);
    AddShip(static_cast<int16_t>(firstShip + 1), LST, base);
    AddShip(static_cast<int16_t>(firstShip + 2), PATROL, base);
  }
  // A seasoned infantry unit of the headquarters at the base's hex, aimed at TARGET.
  static Location& Infantry(int16_t id, int16_t base, int16_t assault = 200) {
    const Location& b = gLocations[base];
    Location& u = PlaceGroundUnit(id, b.x, b.y, SIDE_JAPANESE);
    u.hq = HQ;
    u.assault = assault;
    SetUnitElements(id, 0, SQUAD, assault);  // the daily refresh counts the squads again
    u.experience = 60;
    u.target = TARGET;
    return u;
  }
};

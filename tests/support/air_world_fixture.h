#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/platform_sinks.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/ship.h"
#include "world/world_constants.h"

// A small air world: empty tables, fixed seeds, a settable clock, no computer side,
// mid-1942.
class AirWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    SetCampaignDate(6, 42);
    gCampaignState.day = 1;
    gCampaignState.turn = 5;
    gRandom.SeedRandom(1234);
    gRandom2.SeedRandom(99);
  }

  // A ship (nowhere) of its own class of the type and capacity.
  static void PlaceShip(int16_t ship, int16_t classId, uint8_t type, int16_t capacity, const char* name = "Enterprise") {
    DefineShipClass(classId, type, 15, 30, 6000, 1000, capacity);
    AddShip(ship, classId, 0);
    memset(gShips[ship].name, 0, sizeof(gShips[ship].name));
    memcpy(gShips[ship].name, name, strnlen(name, sizeof(gShips[ship].name)));
  }

  static std::string PilotName(int32_t pilot) { return std::string(gPilot[pilot].name, strnlen(gPilot[pilot].name, 22)); }
  static std::string LeaderName(int32_t leader) {
    return std::string(gLeaders[leader].name, strnlen(gLeaders[leader].name, 20));
  }

  ScopedTestClock clock_{1000};
};

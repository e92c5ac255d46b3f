// The computer's air tests' world: one Japanese headquarters with its airfields, aircraft types and air groups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "ai/planning/planning_services.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"

// The Japanese are the computer side; their headquarters HQ runs the bases and groups
// the helpers place.
class ComputerAirWorldTest : public AirWorldTest {
 protected:
  static constexpr int16_t HQ = 20;

  // The air world with the headquarters at (x, y).
  void SetUpHeadquarters(int16_t x, int16_t y) {
    AirWorldTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    PlaceHeadquarters(HQ, x, y, SIDE_JAPANESE, 1, 5).hq = HQ;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_NONE;
    gActiveAiModule = 0;
  }

  // A developed, well-supplied airfield of the headquarters, rearDepth hexes behind the front.
  static Location& PlaceAirfield(int16_t id, int16_t x, int16_t y, int16_t rearDepth) {
    Location& base = PlaceBase(id, x, y, SIDE_JAPANESE, 3, 5);
    base.hq = HQ;
    base.aviationSupportTotal = 200;
    base.supply = 50000;
    base.rearDepth = rearDepth;
    return base;
  }
  static void Type(int16_t id, uint8_t kind, int16_t range, int16_t maxLoad = 1000) {
    PlaceAircraftType(id, {.kind = kind, .maxLoad = maxLoad, .range = range});
  }
  // A group of the headquarters with ready planes at the place; the place's tally counts them.
  static AirGroup& PlaceHqGroup(int16_t id, int16_t type, int16_t place, int planes, uint8_t nationality) {
    AirGroupFields fields;
    fields.side = SIDE_JAPANESE;
    fields.aircraftType = static_cast<uint8_t>(type);
    fields.location = place;
    fields.nationality = nationality;
    fields.maxPlanesOverride = 20;
    PlaceAirGroup(id, fields);
    for (int i = 0; i < planes; ++i) AddGroupPlane(id, 6);
    AirGroup& group = gAirGroups[id];
    group.hq = HQ;
    group.readyCount = static_cast<uint8_t>(planes);
    group.totalCount = static_cast<uint8_t>(planes);
    gLocations[place].planesByKind[gAircraftTypes[type].kind] += static_cast<int16_t>(planes);
    gLocations[place].planeCount += static_cast<int16_t>(planes);
    return group;
  }
};

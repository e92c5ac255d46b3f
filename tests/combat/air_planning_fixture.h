#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/flight.h"
#include "world/location.h"

// An air world for strike planning: an empty flight table in the morning phase, three
// aircraft types (a fighter, a dive bomber, a level bomber) and helpers that place
// crewed groups.
class AirPlanningTest : public AirWorldTest {
 protected:
  static constexpr uint8_t FIGHTER = 1;
  static constexpr uint8_t DIVE_BOMBER = 2;
  static constexpr uint8_t LEVEL_BOMBER = 3;

  void SetUp() override {
    AirWorldTest::SetUp();
    memset(gFlights, 0, sizeof(gFlights));
    memset(gFlightIcons, 0, sizeof(gFlightIcons));
    gFlightSlotCount = 0;
    gFlightFreeHead = 0;
    gStrikeLeadFlight = 0;
    gAirPhase = 1;
    PlaceAircraftType(FIGHTER, {.name = "Wildcat", .kind = KIND_FIGHTER, .cruiseSpeed = 200, .range = 30});
    PlaceAircraftType(DIVE_BOMBER, {.name = "Dauntless", .kind = KIND_DIVE_BOMBER, .cruiseSpeed = 200, .range = 36});
    PlaceAircraftType(LEVEL_BOMBER, {.name = "Fortress", .kind = KIND_LEVEL_BOMBER, .cruiseSpeed = 200, .range = 60});
    gAircraftTypes[FIGHTER].durability = 30;
    gAircraftTypes[FIGHTER].climbRate = 1000;
    gAircraftTypes[DIVE_BOMBER].durability = 30;
    gAircraftTypes[LEVEL_BOMBER].durability = 40;
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // A group of the side at the place with `planes` crewed ready planes, flying the
  // mission; strikes reach 40 hexes and the group may hold 8 planes.
  static AirGroup& PlaceGroup(int16_t id, int16_t place, int planes, int16_t mission, uint8_t aircraftType,
                              int16_t side = 1) {
    PlaceAirGroup(id, {.name = "VB-6", .side = side, .aircraftType = aircraftType, .location = place,
                       .experience = 99, .morale = 99, .maxPlanesOverride = 8});
    AirGroup& group = gAirGroups[id];
    group.mission = mission;
    group.strikeRange = 40;
    group.altitude = 10000;
    for (int i = 0; i < planes; ++i) SeatPilot(AddGroupPilot(id, {.experience = 70}), AddGroupPlane(id));
    CountAirGroupPlanes(id);
    return group;
  }

  // A well-supplied base.
  static Location& Base(int16_t id, int16_t x, int16_t y, int16_t side, int16_t airfield = 3) {
    Location& base = PlaceBase(id, x, y, side, 3, airfield);
    base.supply = 10000;
    return base;
  }

  // The flights in use that the group flies.
  static std::vector<int32_t> FlightsOf(int16_t group) {
    std::vector<int32_t> flights;
    for (int32_t id = 1; id < gFlightSlotCount; ++id) {
      if (gFlights[id].inUse != 0 && gFlights[id].airGroup == group && gFlights[id].planeCount > 0) {
        flights.push_back(id);
      }
    }
    return flights;
  }

  NoticeRecorder notices_;
};

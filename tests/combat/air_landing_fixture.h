#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/pilot_tables.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

// An Allied fighter group (1, "VF-2") at base 300 (hex 10,10) and a carrier (ship 40,
// "Enterprise") in its own task force at the same hex; flights are made by hand with
// planes in the air, each with a pilot of experience 50.
class AirLandingTest : public AirWorldTest {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t CARRIER = 40;
  static constexpr int16_t GROUP = 1;
  static constexpr uint8_t DURABILITY = 30;

  void SetUp() override {
    AirWorldTest::SetUp();
    std::memset(gFlights, 0, sizeof(gFlights));
    gFlightSlotCount = 0;
    gFlightFreeHead = 0;
    gAirPhase = 2;
    gViewingSide = SIDE_ALLIED;
    PlaceField(BASE, 10, 10, 4, "Midway");
    PlaceAircraftType(1, {.kind = KIND_FIGHTER, .range = 12});
    gAircraftTypes[1].durability = DURABILITY;
    PlaceShip(CARRIER, 1, SHIP_CV, 90);
    carrierForce_ = FormTaskForce(BASE, {CARRIER});
    PlaceAirGroup(GROUP, {.location = BASE});
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // A friendly base with an airfield, supplied and supported, undamaged.
  static Location& PlaceField(int16_t id, int16_t x, int16_t y, int16_t airfield, const char* name) {
    Location& base = PlaceBase(id, x, y, SIDE_ALLIED, 3, airfield);
    std::memset(base.name, 0, sizeof(base.name));
    std::memcpy(base.name, name, std::strlen(name));
    base.supply = 100;
    base.aviationSupportTotal = 10;
    return base;
  }

  // A flight of the group with `planes` planes in the air, each seated with a new pilot.
  static int32_t LaunchFlight(int16_t group, int planes, int16_t distance, int16_t mission = FLIGHT_KIND_STRIKE,
                              int16_t target = 0) {
    int32_t flight = TakeFlightSlot();
    Flight& row = gFlights[flight];
    row.airGroup = group;
    row.distance = distance;
    row.mission = mission;
    row.target = target;
    row.destX = 20;
    row.destY = 10;
    for (int i = 0; i < planes; ++i) {
      int32_t plane = AddGroupPlane(group, PLANE_FLYING);
      gPlane[plane].flight = static_cast<int16_t>(flight);
      SeatPilot(AddGroupPilot(group), plane);
      ++row.planeCount;
    }
    CountAirGroupPlanes(group);
    return flight;
  }

  // Plane ids of a flight, in id order.
  static std::vector<int32_t> PlanesOf(int32_t flight) {
    std::vector<int32_t> planes;
    for (int32_t id = 1; id < gPlaneCount; ++id) {
      if (gPlane[id].flight == flight && gPlane[id].state != PLANE_FREE) planes.push_back(id);
    }
    return planes;
  }

  int16_t carrierForce_ = 0;
  NoticeRecorder notices_;
};

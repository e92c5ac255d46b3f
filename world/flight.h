#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_FLIGHTS = 2000;

// One air mission in progress, in gFlights.
struct Flight {
  int16_t airGroup;
  uint8_t reserved2[2];
  int16_t target;
  uint8_t reserved6[2];
  int16_t aircraftType;
  int16_t planeCount;
  uint8_t reserved12[10];
  int16_t mission;
  int16_t distance;                          // hexes to the target, at least 1
  uint8_t reserved26[4];
  int16_t leadFlight;
  int16_t radarDevice;
  uint8_t reserved34[14];
  int32_t destX;
  int32_t destY;
  uint8_t reserved56[74];
  uint8_t radarDetection;
  uint8_t reserved131[3];
  uint16_t altitude;
  int16_t lossTally;                         // +4 per plane lost
  uint8_t reserved138[10];
  int16_t speed;                             // the type's cruise speed
  uint8_t reserved150[17];
  uint8_t holdCourse;                        // set: the flight does not abort
  uint8_t reserved168[16];
  int32_t bestPilotSkill;
  uint16_t firstPlane;
  uint16_t nextFree;
  int16_t inUse;
  uint8_t reserved194[170];
};
static_assert(sizeof(Flight) == 364);
static_assert(std::is_trivially_copyable_v<Flight> && std::is_standard_layout_v<Flight>);
static_assert(offsetof(Flight, airGroup) == 0);
static_assert(offsetof(Flight, target) == 4);
static_assert(offsetof(Flight, aircraftType) == 8);
static_assert(offsetof(Flight, planeCount) == 10);
static_assert(offsetof(Flight, mission) == 22);
static_assert(offsetof(Flight, distance) == 24);
static_assert(offsetof(Flight, leadFlight) == 30);
static_assert(offsetof(Flight, radarDevice) == 32);
static_assert(offsetof(Flight, destX) == 48);
static_assert(offsetof(Flight, destY) == 52);
static_assert(offsetof(Flight, radarDetection) == 130);
static_assert(offsetof(Flight, altitude) == 134);
static_assert(offsetof(Flight, lossTally) == 136);
static_assert(offsetof(Flight, speed) == 148);
static_assert(offsetof(Flight, holdCourse) == 167);
static_assert(offsetof(Flight, bestPilotSkill) == 184);
static_assert(offsetof(Flight, firstPlane) == 188);
static_assert(offsetof(Flight, nextFree) == 190);
static_assert(offsetof(Flight, inUse) == 192);

extern Flight gFlights[MAX_FLIGHTS];
extern int32_t gFlightCount;      // flights in the air
extern int32_t gFlightSlotCount;  // one past the highest flight id in use
extern int32_t gFlightFreeHead;   // first free flight, linked through Flight.nextFree

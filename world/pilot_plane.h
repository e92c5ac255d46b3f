#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Pilot and plane ids run 1 to 29,999; id 0 means none.
constexpr int MAX_PILOTS = 30000;
constexpr int MAX_PLANES = 30000;

// One pilot of gPilot.
struct Pilot {
  char name[22];
  uint8_t nationality;
  uint8_t reserved23[5];
  int32_t plane;                             // -1: went down with the plane
  int16_t airGroup;
  int16_t experiencePoints;
  int16_t fatiguePoints;
  int16_t kills;
  int16_t missions;
  uint8_t side;
  uint8_t rank;
  uint8_t experience;
  uint8_t fatigue;
  uint8_t fate;                              // 0 empty, 1 on duty, 2 wounded, 3 captured, 4 killed
  uint8_t wound;
  int32_t availableTurn;
  int32_t leader;                            // free-list link while the record is free
  uint8_t serviceNationality;
  uint8_t reserved57[1];
  uint16_t nextPilot;
  uint8_t reserved60[52];
};
static_assert(sizeof(Pilot) == 112);
static_assert(std::is_trivially_copyable_v<Pilot> && std::is_standard_layout_v<Pilot>);
static_assert(offsetof(Pilot, name) == 0);
static_assert(offsetof(Pilot, nationality) == 22);
static_assert(offsetof(Pilot, plane) == 28);
static_assert(offsetof(Pilot, airGroup) == 32);
static_assert(offsetof(Pilot, experiencePoints) == 34);
static_assert(offsetof(Pilot, fatiguePoints) == 36);
static_assert(offsetof(Pilot, kills) == 38);
static_assert(offsetof(Pilot, missions) == 40);
static_assert(offsetof(Pilot, side) == 42);
static_assert(offsetof(Pilot, rank) == 43);
static_assert(offsetof(Pilot, experience) == 44);
static_assert(offsetof(Pilot, fatigue) == 45);
static_assert(offsetof(Pilot, fate) == 46);
static_assert(offsetof(Pilot, wound) == 47);
static_assert(offsetof(Pilot, availableTurn) == 48);
static_assert(offsetof(Pilot, leader) == 52);
static_assert(offsetof(Pilot, serviceNationality) == 56);
static_assert(offsetof(Pilot, nextPilot) == 58);

// One airframe of gPlane.
struct Plane {
  uint16_t aircraftType;
  uint8_t reserved2[2];
  int32_t pilot;
  int16_t flight;
  int16_t airGroup;
  uint8_t loadout[10];
  uint8_t loadoutCount[10];
  uint8_t loadoutMount[10];
  uint8_t reserved42[2];
  int32_t endurance;
  int32_t extraEndurance;
  uint8_t state;                             // 0 free, 1 and 4 repair, 2 reserve, 5-8 and 10 ready, 9 flying
  uint8_t damage;
  uint16_t nextFree;                         // free list, or the flight's plane chain
  int32_t lastAttacker;
  int16_t engagements;
  uint16_t nextPlane;
  uint8_t reserved64[120];
};
static_assert(sizeof(Plane) == 184);
static_assert(std::is_trivially_copyable_v<Plane> && std::is_standard_layout_v<Plane>);
static_assert(offsetof(Plane, aircraftType) == 0);
static_assert(offsetof(Plane, pilot) == 4);
static_assert(offsetof(Plane, flight) == 8);
static_assert(offsetof(Plane, airGroup) == 10);
static_assert(offsetof(Plane, loadout) == 12);
static_assert(offsetof(Plane, loadoutCount) == 22);
static_assert(offsetof(Plane, loadoutMount) == 32);
static_assert(offsetof(Plane, endurance) == 44);
static_assert(offsetof(Plane, extraEndurance) == 48);
static_assert(offsetof(Plane, state) == 52);
static_assert(offsetof(Plane, damage) == 53);
static_assert(offsetof(Plane, nextFree) == 54);
static_assert(offsetof(Plane, lastAttacker) == 56);
static_assert(offsetof(Plane, engagements) == 60);
static_assert(offsetof(Plane, nextPlane) == 62);

// Both tables live in the engine's memory pool (null until taken).
extern Pilot* gPilot;
extern Plane* gPlane;
extern int32_t gPilotCount;     // one past the highest pilot id that may be live
extern int32_t gPilotFreeHead;  // first free pilot, linked through Pilot.leader
extern int32_t gPlaneCount;     // one past the highest plane id that may be live
extern int32_t gPlaneFreeHead;  // first free plane, linked through Plane.nextFree

// Take gPlane and gPilot, zeroed, from the memory pool (once each, at start-up); false
// when the pool cannot give the table. They are never given back singly: they go with
// the pool.
bool AllocatePlaneTable();
bool AllocatePilotTable();

#pragma once

#include <cstdint>

// Every air group owns its planes and pilots through two chains that run through
// gPlane and gPilot (AirGroup.firstPlane / Plane.nextPlane, AirGroup.firstPilot /
// Pilot.nextPilot). New members go to the head, so a chain lists newest first.

// Plane states (Plane.state).
constexpr uint8_t PLANE_FREE = 0;
constexpr uint8_t PLANE_REPAIRING = 1;
constexpr uint8_t PLANE_RESERVE = 2;
constexpr uint8_t PLANE_REPAIRING_B = 4;
constexpr uint8_t PLANE_READY = 6;
constexpr uint8_t PLANE_FLYING = 9;

// Callers list members into arrays of this many ids.
constexpr int32_t AIR_GROUP_LIST_CAPACITY = 256;

// Moves the plane (pilot) from its group's chain to the head of the new group's
// chain; group 0 takes it out of every group. Nothing changes when it is already in
// that group.
void SetPlaneAirGroup(int32_t plane, int16_t airGroup);
void SetPilotAirGroup(int32_t pilot, int16_t airGroup);

// Writes the group's planes (pilots) in chain order; at most capacity ids. Returns
// the number written, 0 for a group id outside 1-2999.
int32_t ListAirGroupPlanes(int16_t airGroup, int32_t* out, int32_t capacity);
int32_t ListAirGroupPilots(int16_t airGroup, int32_t* out, int32_t capacity);

// Recounts the plane counters of one group (creating its planes first when that
// has not happened yet), or of every group with -1; 0 only clears the counters.
void CountAirGroupPlanes(int16_t airGroup);

// The full recount (-1) reads every plane. While a PlaneCountPass is open its first
// full recount remembers what each plane added to which group, and later ones settle
// only the planes noted since through NotePlaneChanged. So while a pass is open every
// change of a plane's state or group, and every plane made or deleted, is noted by
// the code that makes it (SetPlaneAirGroup, CreatePlane and DeletePlane do it
// themselves). Outside a pass nothing is kept. With the index checks on
// (world/index_checks.h) each recount from the memo is compared with a scan.
class PlaneCountPass {
 public:
  PlaneCountPass();
  ~PlaneCountPass();
  PlaneCountPass(const PlaneCountPass&) = delete;
  PlaneCountPass& operator=(const PlaneCountPass&) = delete;

 private:
  bool owner_ = false;
};

// After a change of the plane's state or group.
void NotePlaneChanged(int32_t plane);

// Averages over the group's serving on-duty pilots: fatigue (0 with none) and
// experience (the group's own experience with none).
int16_t GetAirGroupAvgFatigue(int16_t airGroup);
int16_t GetAirGroupAvgExperience(int16_t airGroup);

// Gives the plane the best available pilot of the group (skill over fatigue, then
// fewest missions); a reserve pilot only when no serving one is free, a pilot from
// the pool when the group has none. A plane nobody can fly keeps its pilot.
void ReassignPlanePilot(int16_t airGroup, int32_t plane);
// The same choice by fewest missions alone, keeping the current pilot linked.
void RotatePlanePilot(int16_t airGroup, int32_t plane);

// Changes up to `count` of the group's planes in state `from` to state `to`, in chain
// order: a plane made ready gets a pilot, any other loses its pilot, state 0 deletes
// it. The group's counters are the caller's. Returns the number changed.
int32_t ChangeAirGroupPlaneState(int16_t airGroup, uint8_t from, uint8_t to, int32_t count);

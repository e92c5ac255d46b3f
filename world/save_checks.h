#pragma once
#include <cstdint>
#include <string>

#include "ai/planning/hq_plan.h"
#include "world/air_group.h"
#include "world/flight.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/ship.h"

// The game tables as a loaded file would leave them: for every block the file held,
// its staged copy; for the others the live memory.
struct SaveStateView {
  const Location* locations = nullptr;
  const Ship* ships = nullptr;
  const AirGroup* airGroups = nullptr;
  const Leader* leaders = nullptr;
  const Pilot* pilots = nullptr;
  const Plane* planes = nullptr;
  const Flight* flights = nullptr;
  const HqPlan* hqPlans = nullptr;
  int32_t mapIconCount = 0;
  int32_t planeCount = 0;
  int32_t flightCount = 0;
  int32_t mapPickCount = 0;
  int32_t pilotCount = 0;
  int32_t block24Count = 0;
  int32_t block51 = 0;
  int32_t pilotFreeHead = 0;
  int32_t planeFreeHead = 0;
  int32_t flightFreeHead = 0;
  int32_t flightSlotCount = 0;
  int16_t minefieldCount = 0;
  int16_t mapKind = 0;
};

// Empty when every counter, free-list head and link, chain link and record id that
// the game uses as an index lies within its table and no chain or free list loops;
// otherwise a line naming the first value found out of range.
std::string FindSaveStateFault(const SaveStateView& view);

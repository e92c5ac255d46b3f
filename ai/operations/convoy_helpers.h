#pragma once
#include <cstdint>

#include "ai/operations/task_force_formation.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"

// Small helpers the convoy and reinforcement orders share.

// The row of a location id; for an id that names no location an all-zero row, so that
// row 0 is never read as data.
inline const Location& LocationOrNone(int32_t id) {
  static const Location none{};
  return IsLocationId(id) ? gLocations[id] : none;
}

// Forms a task force for the formation code at the base; the new task force, or 0.
inline int16_t FormTaskForceAt(int16_t code, int16_t base) {
  gSelectedTaskForce = 0;
  if (!IsLocationId(base) || !FormTaskForceForMission(code, base)) return 0;
  const int16_t formed = gSelectedTaskForce;
  return IsTaskForceId(formed) && gLocations[formed].type == LOC_TYPE_TASK_FORCE ? formed : 0;
}

// The full unit-type name of a unit for an order line.
inline const char* UnitTypeNameOf(int16_t unit) {
  const uint16_t type = gLocations[unit].unitType;
  return type < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[type] : "";
}

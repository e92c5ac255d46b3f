#include "world/hex_unit_list.h"

#include <cstring>
#include <span>

#include "world/air_group.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/selection.h"

namespace {

constexpr int32_t LIST_CAPACITY = 100;
// The orders-map modes above this one are picks, which keep the player's selection.
constexpr int32_t LAST_SELECTING_PICK_MODE = 4;

// Appends to a list of the hex, dropping what does not fit.
void Append(int32_t (&list)[LIST_CAPACITY], int32_t& count, int32_t id) {
  if (count < LIST_CAPACITY) list[count++] = id;
}

bool IsBaseType(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD;
}

bool IsListedBase(const HexContents& contents, int32_t location) {
  for (int32_t k = 0; k < contents.baseCount; ++k) {
    if (contents.bases[k] == location) return true;
  }
  return false;
}

}  // namespace

void ListUnitsInHex(int32_t x, int32_t y, int32_t side, HexContents& contents, int32_t select) {
  std::memset(&contents, 0, sizeof contents);
  contents.x = x;
  contents.y = y;
  // Row 0 is met first, as a scan of the table meets it, then the rows of the hex.
  const std::span<const int16_t> rows = LocationsMaybeAt(x, y);
  for (size_t k = 0; k <= rows.size(); ++k) {
    const int32_t id = k == 0 ? 0 : rows[k - 1];
    const Location& row = gLocations[id];
    if (row.x != x || row.y != y || (side < 2 && row.side != side)) continue;
    if (IsBaseType(row.type)) {
      Append(contents.bases, contents.baseCount, id);
      if (row.port > 0) Append(contents.ports, contents.portCount, id);
      if (row.airfield > 0) Append(contents.airfields, contents.airfieldCount, id);
      // A base with weapons of its own shows among the hex's other units too.
      if (row.devices[0] != 0 && row.deviceCounts[0] != 0) {
        Append(contents.otherUnits, contents.otherUnitCount, id);
      }
    } else if (row.type == 13 || row.type == 14) {
      Append(contents.otherUnits, contents.otherUnitCount, id);
    } else if (row.type == LOC_TYPE_RADAR_SITE || IsGroundUnitType(row.type)) {
      Append(contents.groundUnits, contents.groundUnitCount, id);
    } else if (row.type == LOC_TYPE_TASK_FORCE) {
      Append(contents.taskForces, contents.taskForceCount, id);
    }
    // Secondary airfields and unknown types are not listed.
  }
  for (int32_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    if (IsListedBase(contents, gAirGroups[group].locationId)) {
      Append(contents.airGroups, contents.airGroupCount, group);
    }
  }

  if (select == 0 || gMapPickMode > LAST_SELECTING_PICK_MODE) return;
  auto first = [](const int32_t (&list)[LIST_CAPACITY], int32_t count) {
    return static_cast<int16_t>(count > 0 ? list[0] : 0);
  };
  gSelectedTaskForce = first(contents.taskForces, contents.taskForceCount);
  gSelectedBase = first(contents.bases, contents.baseCount);
  gPanelBase = gSelectedBase;
  gSelectedAirGroup = first(contents.airGroups, contents.airGroupCount);
  gSelectedUnit = first(contents.groundUnits, contents.groundUnitCount);
}

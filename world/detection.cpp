#include "world/detection.h"

#include <algorithm>

#include "world/dice.h"
#include "world/intel_estimates.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/preferences.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {
constexpr int32_t MAX_DETECTION = 10;
// A task force on a submarine mission (or a later code) that drops out of sight by more
// than this is largely forgotten.
constexpr int32_t LARGE_DROP = 5;

bool IsAlwaysShown(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD;
}

// ChangeDetectionLevel with the rows of the location's hex looked up in `occupancy`, or
// found by a scan of the table without one.
void ChangeDetectionLevelWith(int16_t id, int16_t delta, const HexOccupancy* occupancy) {
  if (!IsLocationValid(id)) return;
  Location& location = gLocations[id];
  MapIcon& icon = gMapIcons[id];
  if (location.detectionLevel == 0 && (occupancy ? IsEnemyInHex(id, *occupancy) : IsEnemyInHex(id))) {
    location.detectionLevel = 1;
  }
  icon.side = location.side;

  const int32_t before = location.detectionLevel;
  int32_t level = std::max(0, before + delta);
  if (level == 0 && RollRandom(25) < location.peakDetectionLevel) --location.peakDetectionLevel;
  if (id >= FIRST_TF_ID && location.mission >= TF_MISSION_SUB_PATROL && before - level > LARGE_DROP) {
    location.peakDetectionLevel /= 5;
  }
  level = std::min(level, MAX_DETECTION);
  if (gPreferences.fogOfWar == 0) level = std::max(level, 1);
  location.detectionLevel = static_cast<uint8_t>(level);
  location.peakDetectionLevel = std::max(location.peakDetectionLevel, location.detectionLevel);

  if (level > 0) {
    icon.hidden = 0;
  } else if (icon.hidden == 0 && !IsAlwaysShown(location.type)) {
    if (id >= FIRST_TF_ID || location.peakDetectionLevel == 0) icon.hidden = 1;
  }
  UpdateUnitIntelEstimate(id);
}

}  // namespace

void ChangeDetectionLevel(int16_t id, int16_t delta) { ChangeDetectionLevelWith(id, delta, nullptr); }

void ChangeDetectionLevel(int16_t id, int16_t delta, const HexOccupancy& occupancy) {
  ChangeDetectionLevelWith(id, delta, &occupancy);
}

#include "world/air_group_order_copy.h"

#include <algorithm>

#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {

// The last group row is never changed by a copy.
constexpr int16_t LAST_COPY_TARGET = MAX_AIR_GROUPS - 2;
constexpr int32_t SCOPE_HEX = 1;
constexpr int32_t SCOPE_BASE = 2;
constexpr int32_t SCOPE_TASK_FORCE = 3;

bool InScope(int16_t sourcePlace, int16_t place, int32_t scope) {
  if (place < 1) return false;
  switch (scope) {
    case SCOPE_HEX:
      return IsSameHex(sourcePlace, place);
    case SCOPE_BASE:
      return place == sourcePlace && place < FIRST_TF_ID;
    case SCOPE_TASK_FORCE:
      return place == sourcePlace && place >= FIRST_TF_ID;
    default:
      return false;
  }
}

// Orders pass only between groups of one side run by the same hand: the player's, or
// the same computer theatre's.
bool SameOrderClass(const AirGroup& a, const AirGroup& b) {
  return a.side == b.side && a.computerControl == b.computerControl;
}

template <typename Matches>
void CopyOrders(int16_t group, int32_t scope, bool capAltitude, Matches matches) {
  const AircraftType* sourceType = IsAirGroupId(group) ? FindAircraftType(gAirGroups[group].aircraftType) : nullptr;
  if (sourceType == nullptr) return;
  const AirGroup& source = gAirGroups[group];
  const int16_t sourcePlace = GetAirGroupLocation(group);
  if (sourcePlace < 1) return;
  for (int16_t id = 1; id <= LAST_COPY_TARGET; ++id) {
    if (id == group) continue;
    AirGroup& other = gAirGroups[id];
    const AircraftType* type = FindAircraftType(other.aircraftType);
    if (type == nullptr || !matches(*sourceType, *type) || !SameOrderClass(source, other)) continue;
    if (!InScope(sourcePlace, GetAirGroupLocation(id), scope)) continue;
    other.mission = source.mission;
    other.secondaryMission = source.secondaryMission;
    other.target = source.target;
    other.missionTarget = source.missionTarget;
    other.industrySlot = source.industrySlot;
    other.industryTarget = source.industryTarget;
    other.searchPercent = source.searchPercent;
    other.altitude = source.altitude;
    // A strike reaches no further than the receiving type's extended radius.
    other.strikeRange = static_cast<int16_t>(std::min<int32_t>(source.strikeRange, type->range / 3));
    if (capAltitude && type->maxAltitude > 0 && other.altitude > type->maxAltitude) other.altitude = type->maxAltitude;
  }
}

}  // namespace

void SetOrdersForAllOfKind(int16_t group, int32_t scope) {
  // Another type of the kind may not fly as high as the source.
  CopyOrders(group, scope, true,
             [](const AircraftType& source, const AircraftType& type) { return type.kind == source.kind; });
}

void SetOrdersForAllOfType(int16_t group, int32_t scope) {
  CopyOrders(group, scope, false, [](const AircraftType& source, const AircraftType& type) { return &type == &source; });
}

#include "world/air_group_morale.h"

#include <algorithm>

#include "world/record_ids.h"

void LowerAirGroupMorale(int16_t group, int32_t amount) {
  if (!IsAirGroupId(group)) return;
  AirGroup& row = gAirGroups[group];
  int32_t morale = row.morale;
  morale -= std::min(amount, morale);
  row.morale = static_cast<uint8_t>(std::max(morale, 10));
}

void RaiseAirGroupMorale(int16_t group, int32_t amount) {
  if (!IsAirGroupId(group)) return;
  AirGroup& row = gAirGroups[group];
  // A negative amount stops at 0 rather than wrapping the byte to a high morale.
  row.morale = static_cast<uint8_t>(std::clamp(row.morale + amount, 0, 99));
}

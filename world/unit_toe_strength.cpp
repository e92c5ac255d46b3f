/*
 * Sums a unit's devices and those of every row whose parentUnit names it, then divides by a
 * requirement taken from the unit's own slots alone. Both public functions run ToePercent and
 * differ only in whether disabled devices count.
 */
#include "world/unit_toe_strength.h"

#include "world/device.h"
#include "world/location.h"
#include "world/record_ids.h"

namespace {

// The TOE number of a slot: the template's when the unit holds the template's device
// there or one of the same type, else the unit's own.
int32_t RequiredInSlot(const Location& unit, int32_t slot) {
  const int32_t formation = unit.formation;
  if (formation >= 1 && formation < MAX_LOCATIONS) {
    const Location& toe = gLocations[formation];
    const int16_t own = unit.devices[slot], theirs = toe.devices[slot];
    const bool sameType = IsDeviceId(own) && IsDeviceId(theirs) && gDevices[own].type == gDevices[theirs].type;
    // Equal ids include two empty slots, which also take the template's count.
    if (own == theirs || sameType) return toe.deviceCounts[slot];
  }
  return unit.toeCounts[slot];
}

int32_t ToePercent(int16_t unit, bool withDisabled) {
  if (unit < 1 || !IsLocationRow(unit)) return 0;
  const Location& row = gLocations[unit];
  int64_t present = 0, required = 0;
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    required += RequiredInSlot(row, slot);
    present += row.deviceCounts[slot] + (withDisabled ? row.disabledCounts[slot] : 0);
  }
  // Sub-units add to present but not to required, so the result can pass 100.
  for (int32_t id = 1; id < MAX_LOCATIONS; ++id) {
    if (id == unit || gLocations[id].parentUnit != unit) continue;
    for (int32_t slot = 0; slot < TOE_SLOTS; ++slot)
      present += gLocations[id].deviceCounts[slot] + (withDisabled ? gLocations[id].disabledCounts[slot] : 0);
  }
  // Multiplying first keeps the fraction: 60 own and 30 divided devices against 120 give 9000 /
  // 120 = 75.
  return static_cast<int32_t>(required > 0 ? 100 * present / required : 100 * present);
}

}  // namespace

int32_t GetUnitToeReadyPercent(int16_t unit) { return ToePercent(unit, false); }

int32_t GetUnitToePercent(int16_t unit) { return ToePercent(unit, true); }

/*
 * Turns a ground unit's element slots into two stored totals, load strength and squad count, and
 * weighs the squad counts of one side in a hex into an effective strength. The hex sum reads the
 * stored assault, not the slots, so changed slots show there only after the unit is recomputed.
 */
#include "world/ground_strength.h"

#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location_queries.h"
#include "world/record_ids.h"

int32_t ComputeGroundUnitStrength(int16_t unitId) {
  if (unitId < 1 || unitId >= MAX_LOCATIONS) return 0;
  Location& unit = gLocations[unitId];
  double load = 0;
  int32_t squads = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit.devices[slot];
    if (device == 0 || !IsDeviceId(device)) continue;
    const Device& row = gDevices[device];
    int32_t count = unit.deviceCounts[slot];
    int32_t disabled = unit.disabledCounts[slot];
    // The total is cut to a whole number after each slot, so odd halves are lost slot by slot: 3
    // ready and 1 disabled at load cost 5 add 17, not 17.5.
    load = static_cast<int32_t>(load + count * row.loadCost + 0.5 * disabled * row.loadCost);
    if (device >= 200 && (row.type == DEVICE_TYPE_AFV || row.type == DEVICE_TYPE_SQUAD)) {
      squads += count;
    }
  }
  unit.assault = static_cast<int16_t>(squads);
  unit.strength() = static_cast<int32_t>(load);
  return unit.strength();
}

int32_t SumHexGroundStrength(int16_t place) {
  if (place < 1 || place >= MAX_LOCATIONS) return 0;
  int16_t side = gLocations[place].side;
  int32_t sum = 0;
  for (int16_t unitId = 1; unitId < FIRST_TF_ID; ++unitId) {
    const Location& unit = gLocations[unitId];
    if (unit.side != side || !IsSameHex(unitId, place)) continue;
    // Multiplying before dividing keeps precision: assault 100 at disruption 50 gives 51 * 100 /
    // 101 = 50.
    int32_t value = (101 - unit.disruption()) * unit.assault / 101;
    if (IsInCorpsHqRange(unitId) && IsInCommandHqDoubleRange(unitId)) {
      value *= 2;
    } else if (IsInCommandOrCorpsHqRange(unitId)) {
      value = static_cast<int32_t>(value * 1.1);
    }
    // The doublings stack, so a value of 50 doubled for command, experience, readiness and fatigue
    // ends at 800.
    if (RollRandom(20) + 60 < unit.experience) value *= 2;
    if (unit.readiness > 80) value *= 2;
    if (unit.fatigue < 40) value *= 2;
    sum += value;
  }
  return sum;
}

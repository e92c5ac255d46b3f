#include "combat/banzai_charge.h"

#include "world/dice.h"
#include "world/headquarters.h"
#include "world/location_queries.h"
#include "world/record_ids.h"

int32_t ResolveBanzaiCharge(int16_t unit) {
  if (unit < 1 || unit >= MAX_LOCATIONS) return 0;
  int32_t total = 0;
  for (int16_t enemy = 1; enemy < FIRST_TF_ID; ++enemy) {
    if (!IsGroundUnitType(gLocations[enemy].type)) continue;
    if (!IsSameHex(enemy, unit) || IsSameSide(enemy, unit) != SIDE_DIFFERENT) continue;
    // Each enemy unit throws in a random share of its combat value.
    total += RollRandom(CalcUnitCombatValue(enemy) + 1);
  }
  return total;
}

/*
 * Takes up the pending replenish request of each base and rearms the ships there that qualify.
 */
#include "world/base_rearming.h"

#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_rearming.h"

void RearmShipsAtBases() {
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    Location& port = gLocations[base];
    if (port.replenishTarget <= 0) continue;
    // Cleared before the ships are visited, so the request is used up even when no ship qualifies.
    port.replenishTarget = 0;
    // A port of 3 gives (3 + 2) * 50 = 250, so a ship with tenderLoad 250 is passed over.
    int32_t busyLimit = (port.port + 2) * 50;
    ForEachShipOf(base, [&](int16_t ship) {
      if (gShips[ship].baseId != base || gShips[ship].tenderLoad >= busyLimit) return;
      if (port.supply > 10 * GetShipRearmSupplyCost(ship)) RearmShipAtBase(ship, base);
    });
  }
}

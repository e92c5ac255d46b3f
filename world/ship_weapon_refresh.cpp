#include "world/ship_weapon_refresh.h"

#include "world/record_ids.h"
#include "world/ship.h"

// The class's fuel comes too, and the slots' damage marks go with the old weapons.
void RefreshShipWeaponsFromClass(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return;
  Ship& row = gShips[ship];
  row.fuel = shipClass->fuel;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    row.devices[slot] = shipClass->devices[slot];
    row.deviceCounts[slot] = shipClass->mounts[slot];
    row.slotFacing[slot] = shipClass->slotFacing[slot];
    row.ammo[slot] = shipClass->ammo[slot];
    row.slotTurrets[slot] = shipClass->slotTurrets[slot];
    row.ammoLarge[slot] = shipClass->ammoLarge[slot];
    row.slotDamaged[slot] = 0;
  }
}

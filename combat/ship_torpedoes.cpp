#include "combat/ship_torpedoes.h"

#include "world/device.h"
#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {
// Weapons sit in the first slots; the rest hold aircraft and equipment.
constexpr int WEAPON_SLOTS = 10;

// The sum of the ammunition counts over the ship's weapon slots of the device type.
template <typename Ammo>
int32_t SumWeaponSlots(const Ship& row, const Ammo& ammo, int16_t deviceType) {
  int32_t rounds = 0;
  for (int slot = 0; slot < WEAPON_SLOTS; ++slot) {
    const int32_t device = row.devices[slot];
    if (IsDeviceId(device) && gDevices[device].type == deviceType) rounds += ammo[slot];
  }
  return rounds;
}
}  // namespace

int32_t CountShipTorpedoes(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  return SumWeaponSlots(gShips[ship], gShips[ship].ammo, DEVICE_TYPE_TORPEDO);
}

int32_t CountShipTorpedoCapacity(int16_t ship) {
  if (!IsShipId(ship) || !IsShipClassId(gShips[ship].classId)) return 0;
  return SumWeaponSlots(gShips[ship], gShipClasses[gShips[ship].classId].ammo, DEVICE_TYPE_TORPEDO);
}

int32_t CountShipMines(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  return SumWeaponSlots(gShips[ship], gShips[ship].ammo, DEVICE_TYPE_MINE);
}

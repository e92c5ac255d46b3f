#include "combat/ship_torpedoes.h"

#include "world/device.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {
constexpr int16_t DEVICE_TORPEDO = 16;
// Torpedo tubes sit in the first weapon slots; the rest hold guns, mines and aircraft.
constexpr int TORPEDO_SLOTS = 10;

// The sum of the ammunition counts over the ship's torpedo slots.
template <typename Ammo>
int32_t SumTorpedoSlots(const Ship& row, const Ammo& ammo) {
  int32_t torpedoes = 0;
  for (int slot = 0; slot < TORPEDO_SLOTS; ++slot) {
    const int32_t device = row.devices[slot];
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TORPEDO) torpedoes += ammo[slot];
  }
  return torpedoes;
}
}  // namespace

int32_t CountShipTorpedoes(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  return SumTorpedoSlots(gShips[ship], gShips[ship].ammo);
}

int32_t CountShipTorpedoCapacity(int16_t ship) {
  if (!IsShipId(ship) || !IsShipClassId(gShips[ship].classId)) return 0;
  return SumTorpedoSlots(gShips[ship], gShipClasses[gShips[ship].classId].ammo);
}

#include "combat/ship_torpedoes.h"

#include "world/device.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {
constexpr int16_t DEVICE_TORPEDO = 16;
// Torpedo tubes sit in the first weapon slots; the rest hold guns, mines and aircraft.
constexpr int TORPEDO_SLOTS = 10;
}  // namespace

int32_t CountShipTorpedoes(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  int32_t torpedoes = 0;
  for (int slot = 0; slot < TORPEDO_SLOTS; ++slot) {
    const int32_t device = row.devices[slot];
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TORPEDO) torpedoes += row.ammo[slot];
  }
  return torpedoes;
}

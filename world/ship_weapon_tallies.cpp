/*
 * Totals a ship's weapons by kind and averages their ammunition, then combines those figures for a
 * task force. Small tests on the device type choose the slots, and the shared slot loops do the
 * adding, so a new kind needs only a test and a wrapper. The task force tally calls the same ship
 * functions, which keeps its totals in step with the single-ship figures. Nothing here changes a
 * record.
 */
#include "world/ship_weapon_tallies.h"

#include <initializer_list>

#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"

namespace {

using SlotTest = bool (*)(int16_t deviceType);

// A dual-purpose gun passes both this test and IsAntiAir, so gun and anti-air strengths overlap
// and should not be added together.
bool IsGun(int16_t type) { return type == DEVICE_TYPE_NAVAL_GUN || type == DEVICE_TYPE_DP_GUN; }
bool IsAntiAir(int16_t type) { return type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN; }
bool IsTorpedo(int16_t type) { return type == DEVICE_TYPE_TORPEDO; }
bool IsAsw(int16_t type) { return type == DEVICE_TYPE_ASW; }
bool IsAnyGun(int16_t type) { return IsGun(type) || type == DEVICE_TYPE_AA_GUN; }

// The device of a slot, or null for an empty slot or an id beyond the table.
const Device* SlotDevice(const Ship& ship, int slot) {
  int16_t id = ship.devices[slot];
  return IsDeviceId(id) ? &gDevices[id] : nullptr;
}

// Sum of what each matching slot adds, kept in 16 bits as the screens always have.
template <typename SlotValue>
int16_t SumSlots(int16_t shipId, SlotTest matches, SlotValue value) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  int16_t sum = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const Device* device = SlotDevice(ship, slot);
    if (device == nullptr || !matches(device->type)) continue;
    // The cast comes after every slot, so a total beyond 16 bits wraps instead of stopping at the
    // limit.
    sum = static_cast<int16_t>(sum + value(*device, ship.deviceCounts[slot]));
  }
  return sum;
}

int16_t SumEffect(int16_t ship, SlotTest matches) {
  return SumSlots(ship, matches, [](const Device& device, uint8_t count) {
    return static_cast<int16_t>(device.effect * count);
  });
}

int16_t SumCount(int16_t ship, SlotTest matches) {
  return SumSlots(ship, matches, [](const Device&, uint8_t count) { return static_cast<int16_t>(count); });
}

// This is the plain mean of the slot percentages, not weighted by mounts or rounds: slots at 1 of
// 3 and 5 of 5 give 33 and 100, so 66. Slots whose class ammunition is 0 are left out, which also
// avoids dividing by zero. With no slot to count the result is 0, the same as for empty magazines.
int16_t AmmoPercent(int16_t shipId, SlotTest matches) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (shipClass == nullptr) return 0;
  const Ship& ship = gShips[shipId];
  int32_t sum = 0;
  int32_t slots = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const Device* device = SlotDevice(ship, slot);
    if (device == nullptr || !matches(device->type) || shipClass->ammo[slot] == 0) continue;
    // Single precision, truncated per slot, so a part-filled slot rounds as it always has.
    float share = static_cast<float>(ship.ammo[slot]) / static_cast<float>(shipClass->ammo[slot]) * 100.0f;
    sum += static_cast<int32_t>(share);
    ++slots;
  }
  return slots == 0 ? 0 : static_cast<int16_t>(sum / slots);
}

// Adds one ship's strength and ammunition share to a task force's tally of a kind.
void AddShipKind(TaskForceWeaponKind& kind, int32_t strength, int16_t ammoPercent, int32_t& ammoSum) {
  // A ship without strength in this kind is not a carrier, so its 0 percent does not pull the
  // average down.
  kind.total += strength;
  if (strength <= 0) return;
  ammoSum += ammoPercent;
  ++kind.carriers;
}

// Only carriers share the average: ships at 100 and 50 beside an unarmed one give 75.
void Average(TaskForceWeaponKind& kind, int32_t ammoSum) {
  kind.ammoPercent = kind.carriers == 0 ? 0 : static_cast<int16_t>(ammoSum / kind.carriers);
}

}  // namespace

// The division follows the sum, so small guns add up: two slots of 3 give 6 / 4 = 1. A total below
// 4 gives 0, and the ship then is no gun carrier in the task force tally.
int16_t GetShipGunStrength(int16_t ship) { return static_cast<int16_t>(SumEffect(ship, IsGun) / 4); }
int16_t GetShipAntiAirStrength(int16_t ship) { return static_cast<int16_t>(SumEffect(ship, IsAntiAir) / 2); }
int16_t CountShipTorpedoTubes(int16_t ship) { return SumCount(ship, IsTorpedo); }
int16_t CountShipAswWeapons(int16_t ship) { return SumCount(ship, IsAsw); }
int16_t GetShipGunAmmoPercent(int16_t ship) { return AmmoPercent(ship, IsGun); }
int16_t GetShipAntiAirAmmoPercent(int16_t ship) { return AmmoPercent(ship, IsAntiAir); }
int16_t GetShipTorpedoAmmoPercent(int16_t ship) { return AmmoPercent(ship, IsTorpedo); }
int16_t GetShipAswAmmoPercent(int16_t ship) { return AmmoPercent(ship, IsAsw); }

// Anti-air guns compete here too, unlike in the gun strength. The result is a device id; equal
// penetration keeps the earlier slot, and a gun with penetration 0 is never chosen.
int16_t GetShipBestGun(int16_t shipId) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  int16_t best = 0;
  int16_t bestPenetration = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const Device* device = SlotDevice(ship, slot);
    if (device == nullptr || !IsAnyGun(device->type) || device->penetration <= bestPenetration) continue;
    best = ship.devices[slot];
    bestPenetration = device->penetration;
  }
  return best;
}

int16_t GetTaskForceEndurance(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  // Summed wider than a ship's field: three long-legged ships in 16 bits wrap to a
  // negative sum, and the panel would show a fleet with full bunkers at 0.
  int32_t sum = 0;
  int32_t ships = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // A ship in the chain whose own record names another task force is left out of both the sum
    // and the count.
    if (gShips[ship].taskForceId != taskForce) return;
    sum += gShips[ship].endurance;
    ++ships;
  });
  if (ships == 0) return 0;
  int32_t average = sum / ships;
  return average < 0 ? 0 : static_cast<int16_t>(average);
}

// The ammunition sums stay outside the tally until the chain has been walked, because the averages
// need the final carrier counts. The ship count includes unarmed ships.
TaskForceWeapons SumTaskForceWeapons(int16_t taskForce) {
  TaskForceWeapons tally{};
  if (!IsTaskForceId(taskForce)) return tally;
  int32_t gunAmmo = 0;
  int32_t antiAirAmmo = 0;
  int32_t torpedoAmmo = 0;
  int32_t aswAmmo = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    ++tally.ships;
    AddShipKind(tally.guns, GetShipGunStrength(ship), GetShipGunAmmoPercent(ship), gunAmmo);
    AddShipKind(tally.antiAir, GetShipAntiAirStrength(ship), GetShipAntiAirAmmoPercent(ship), antiAirAmmo);
    AddShipKind(tally.torpedoes, CountShipTorpedoTubes(ship), GetShipTorpedoAmmoPercent(ship), torpedoAmmo);
    AddShipKind(tally.asw, CountShipAswWeapons(ship), GetShipAswAmmoPercent(ship), aswAmmo);
  });
  Average(tally.guns, gunAmmo);
  Average(tally.antiAir, antiAirAmmo);
  Average(tally.torpedoes, torpedoAmmo);
  Average(tally.asw, aswAmmo);
  return tally;
}

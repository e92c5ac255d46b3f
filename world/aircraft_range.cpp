/*
 * Converts between endurance and distance for aircraft types, and fills and trims the weapon slots
 * of single planes. SetPlaneLoadout comes first, since it overwrites the slots and the endurance;
 * ChoosePlaneLoadout then edits those slots in place for the mission. CalcPlaneDropTankFuel
 * derives extraEndurance from whatever the slots hold at that moment, so it has to run again after
 * they change. FitPlaneLoadoutToLimit reads both endurance fields and trades bomb weight for
 * endurance. Records are checked before use, and a bad plane id changes nothing.
 */
#include "world/aircraft_range.h"

#include <algorithm>
#include <cstring>

#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"

namespace {

constexpr uint8_t MOUNT_SINGLE = 11;
constexpr uint8_t MOUNT_PAIRS = 12;

// Record 0 passes, and the null test covers calls made while no plane array exists.
bool IsPlaneRecord(int32_t plane) { return plane >= 0 && plane < MAX_PLANES && gPlane != nullptr; }

const Device* DeviceOf(int32_t id) { return IsDeviceId(id) ? &gDevices[id] : nullptr; }
int16_t DeviceType(int32_t id) { return IsDeviceId(id) ? gDevices[id].type : 0; }
bool IsBomb(int32_t id) {
  int16_t type = DeviceType(id);
  return type == DEVICE_TYPE_GP_BOMB || type == DEVICE_TYPE_INCENDIARY;
}

bool IsOneOf(int32_t value, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace

// Returns a distance, assuming a climb to 10000 flown at half speed. With climb rate 1000 and
// cruise speed 210, the climb takes 10 and speed is 180 * 100 / 60 = 300, in hundredths. Endurance
// 100 then gives 90 * 300 / 100 = 270 for the cruise plus 10 * 300 / 200 = 15 for the climb, 285
// in all.
uint32_t GetAircraftSpeedAtAltitude(int32_t aircraftType, int32_t endurance) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr) return 0;
  uint32_t climb = type->climbRate > 0 ? 10000u / static_cast<uint32_t>(type->climbRate) : 0;
  // A type slower than the 30-knot allowance flies nowhere, where the unsigned sum would
  // wrap round to an enormous distance.
  uint32_t speed = static_cast<uint32_t>(std::max(type->cruiseSpeed - 30, 0)) * 100 / 60;
  // An endurance shorter than the climb flies only the climb's distance.
  uint32_t cruise = endurance > static_cast<int32_t>(climb) ? static_cast<uint32_t>(endurance) - climb : 0;
  return cruise * speed / 100 + climb * speed / 200;
}

// Works the other way from GetAircraftSpeedAtAltitude, but takes the 30 off for three bomber kinds
// only. A dive bomber with climb rate 1000 and cruise speed 210, sent 285 at altitude 10000, needs
// 10 + (285 - 15) * 100 / 300 = 100. Integer division rounds down at each step, so the two
// functions need not match exactly.
int32_t CalcAircraftPerformance(int32_t aircraftType, int32_t distance, int32_t altitude) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr) return 0;
  int32_t climb = type->climbRate > 0 ? altitude / type->climbRate : 0;
  int32_t allowance = IsOneOf(type->kind, {KIND_FIGHTER_BOMBER, KIND_DIVE_BOMBER, KIND_LEVEL_BOMBER}) ? 30 : 0;
  int32_t speed = (type->cruiseSpeed - allowance) * 100 / 60;
  // No speed left after the allowance: the climb is all it can fly (and no division by 0).
  if (speed <= 0) return climb;
  int32_t climbDistance = climb * speed / 200;
  return distance >= climbDistance ? climb + (distance - climbDistance) * 100 / speed : climb;
}

// Reads the type's default slots, not what a plane carries now. A base endurance of 300 with two
// tanks of effect 60 gives 420.
int16_t GetAircraftEndurance(int32_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr) return 0;
  int16_t endurance = type->endurance;
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const Device* device = DeviceOf(type->slotDevices[slot]);
    if (device == nullptr || type->slotCounts[slot] == 0 || device->type != DEVICE_TYPE_DROP_TANK) continue;
    endurance = static_cast<int16_t>(endurance + static_cast<int16_t>(device->effect * type->slotCounts[slot]));
  }
  return endurance;
}

int32_t GetAircraftGunValue(int32_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr) return 0;
  int32_t value = 0;
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const Device* device = DeviceOf(type->slotDevices[slot]);
    if (device == nullptr || type->slotCounts[slot] == 0 || device->type != DEVICE_TYPE_AIRCRAFT_CANNON) continue;
    value += static_cast<int16_t>(device->effect * type->slotCounts[slot]);
  }
  return value;
}

// Overwrites the old figure, so repeated calls do not pile up fuel. The tanks stay out of
// plane.endurance because FitPlaneLoadoutToLimit adds the two fields together.
void CalcPlaneDropTankFuel(int32_t planeId) {
  if (!IsPlaneRecord(planeId)) return;
  Plane& plane = gPlane[planeId];
  int32_t fuel = 0;
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const Device* device = DeviceOf(plane.loadout[slot]);
    if (device == nullptr || plane.loadoutCount[slot] == 0 || device->type != DEVICE_TYPE_DROP_TANK) continue;
    fuel += plane.loadoutCount[slot] * device->effect;
  }
  plane.extraEndurance = fuel;
}

// A valid group's settings win even when the type is unknown. With neither a group nor a type, the
// slots keep their old contents and the endurance becomes 0. Any endurance earlier gained by
// shedding bombs is lost here, while extraEndurance is left as it was.
void SetPlaneLoadout(int32_t planeId, int16_t airGroup, int32_t aircraftType) {
  if (!IsPlaneRecord(planeId)) return;
  Plane& plane = gPlane[planeId];
  const AircraftType* type = FindAircraftType(aircraftType);
  if (airGroup > 0 && IsAirGroupId(airGroup)) {
    const AirGroup& group = gAirGroups[airGroup];
    memcpy(plane.loadout, group.weaponDevices, sizeof(plane.loadout));
    memcpy(plane.loadoutCount, group.weaponCounts, sizeof(plane.loadoutCount));
    memcpy(plane.loadoutMount, group.weaponMounts, sizeof(plane.loadoutMount));
  } else if (type != nullptr) {
    memcpy(plane.loadout, type->slotDevices, sizeof(plane.loadout));
    memcpy(plane.loadoutCount, type->slotCounts, sizeof(plane.loadoutCount));
    memcpy(plane.loadoutMount, type->slotMounts, sizeof(plane.loadoutMount));
  }
  plane.endurance = type != nullptr ? type->endurance : 0;
}

// Works through the slots in order and stops after the first one that brings the plane up to the
// limit, so earlier slots give up their load before later ones.
uint32_t FitPlaneLoadoutToLimit(int32_t planeId, uint32_t limit) {
  if (!IsPlaneRecord(planeId)) return 0;
  Plane& plane = gPlane[planeId];
  // The 64-bit sum cannot overflow and compares correctly with the unsigned limit.
  auto reach = [&] { return static_cast<int64_t>(plane.endurance) + plane.extraEndurance; };
  auto isShort = [&] { return reach() < static_cast<int64_t>(limit); };
  // Both values carry over between slots. Until a paired bomb slot is met, two single-mounted
  // bombs must stay; afterwards the floor is 0, because the paired slot keeps bombs aboard.
  int32_t pairTally = 0;
  int32_t singleFloor = 2;
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    uint8_t& device = plane.loadout[slot];
    uint8_t& count = plane.loadoutCount[slot];
    uint8_t mount = plane.loadoutMount[slot];
    int32_t weight = IsDeviceId(device) ? gDevices[device].loadCost : 0;
    // Each bomb shed earns a tenth of its load cost: 500 gives 50. Callers must make sure count is
    // above 0, or the byte would wrap to 255.
    auto drop = [&] {
      --count;
      plane.endurance += weight / 10;
    };
    bool bombs = IsBomb(device);
    const Device* lighter = device > 1 ? DeviceOf(device - 1) : nullptr;
    if (pairTally > 0 && bombs && count > 0 && mount == MOUNT_PAIRS) {
      pairTally += count;
      // Bombs leave in pairs to keep the load even: 6 goes to 5 and then 4, while an odd 3 loses
      // just one. The second drop runs only on an odd count, so it cannot go below 0.
      while (isShort() && count > 0) {
        drop();
        if (count % 2 == 1) drop();
      }
    } else if (count >= 1 && count <= 2 && bombs && lighter != nullptr && lighter->type == gDevices[device].type &&
               lighter->loadCost == weight / 2) {
      // An empty slot is left alone: it carries no weight to lighten, so swapping its
      // device would give endurance for nothing and lower the single-station floor.
      --device;
      // Weight was read before the device changed, so this credits half of the heavier bomb's
      // tenth: 500 gives 25.
      plane.endurance += weight / 10 / 2;
      if (mount == MOUNT_PAIRS) {
        pairTally = count;
        singleFloor = 0;
      }
    } else if (count > singleFloor && bombs && mount == MOUNT_SINGLE) {
      while (isShort() && count > singleFloor) drop();
    } else if (DeviceType(device) == DEVICE_TYPE_TORPEDO) {
      // The torpedo gives way to two bombs, and a third of its tenth is credited: a load cost of
      // 1800 gives 60.
      device = plane.aircraftType <= 49 ? 165 : 160;
      count = 2;
      plane.endurance += weight / 10 / 3;
    } else if (bombs && mount == MOUNT_PAIRS && count > 0) {
      // The first paired slot keeps at least two bombs; later paired slots may be emptied by the
      // branch at the top.
      pairTally = count;
      singleFloor = 0;
      while (count > 2 && isShort()) {
        drop();
        if (count % 2 == 1) drop();
      }
    }
    if (!isShort()) return limit;
  }
  // Reached when every slot has been tried and the plane is still short; a negative sum is
  // reported as 0.
  return static_cast<uint32_t>(std::clamp<int64_t>(reach(), 0, limit));
}

// Expects slots already filled by SetPlaneLoadout. For each slot the first matching case wins, so
// the order of the cases is part of the rules. Draws sit inside short-circuited conditions: moving
// a test across a roll changes how many numbers are drawn, and so every later result.
void ChoosePlaneLoadout(int32_t planeId, int32_t distance, int16_t target, RandomGen* dice) {
  if (!IsPlaneRecord(planeId)) return;
  Plane& plane = gPlane[planeId];
  const AircraftType* type = FindAircraftType(plane.aircraftType);
  if (type == nullptr) return;
  // A plane of no group (the data sheets' scratch plane) loads as a group with no
  // orders would.
  static const AirGroup NO_GROUP{};
  if (plane.airGroup != 0 && !IsAirGroupId(plane.airGroup)) return;
  const AirGroup& group = plane.airGroup == 0 ? NO_GROUP : gAirGroups[plane.airGroup];
  auto roll = [dice](int32_t n) {
    return dice != nullptr ? static_cast<int32_t>(dice->GetRandomBelow(static_cast<uint32_t>(n))) : RollRandom(n);
  };
  Flight* flight = plane.flight >= 1 && plane.flight < MAX_FLIGHTS ? &gFlights[plane.flight] : nullptr;
  int32_t quarterRange = type->range / 4;
  bool near = distance <= quarterRange;
  int16_t side = group.side;
  const AircraftType* groupType = FindAircraftType(group.aircraftType);
  int32_t groupKind = groupType != nullptr ? groupType->kind : -1;
  int32_t experience = plane.pilot >= 1 && plane.pilot < MAX_PILOTS && gPilot != nullptr ? gPilot[plane.pilot].experience : 0;
  const Location* targetRow = target >= 1 && target < MAX_LOCATIONS ? &gLocations[target] : nullptr;
  bool taskForceTarget = targetRow != nullptr && targetRow->type == LOC_TYPE_TASK_FORCE;
  auto anyMission = [&](std::initializer_list<int32_t> set) {
    return IsOneOf(group.mission, set) || IsOneOf(group.secondaryMission, set);
  };

  bool naval = taskForceTarget;
  if (!naval && targetRow != nullptr && targetRow->type == LOC_TYPE_BASE) {
    // With port 4 the draw is below 20, so 3 ships or fewer never pass and 23 or more always pass
    // this first test. The missions are tested last, after the draws have been made.
    naval = roll(targetRow->port * 5) + 3 < targetRow->shipCount && roll(100) > 66 &&
            !anyMission({1, 4, 13});
  }
  if (!naval && target == 0 && flight != nullptr) {
    naval = flight->mission == FLIGHT_KIND_STANDING && group.mission != 9;
  }
  // True from September 1942 onwards.
  bool lateWar = gCampaignState.year >= 43 || (gCampaignState.year == 42 && gCampaignState.month > 8);

  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    uint8_t& device = plane.loadout[slot];
    uint8_t& count = plane.loadoutCount[slot];
    int16_t kind = DeviceType(device);
    if (taskForceTarget && side == SIDE_ALLIED && count >= 3 && groupKind == KIND_LEVEL_BOMBER && near &&
        kind == DEVICE_TYPE_GP_BOMB && device == 203 && roll(100) < 25 && experience > 69) {
      // Eight bombs become two of device 210 if the home place has supply to spare from 1943 on,
      // otherwise four of device 204.
      int16_t home = GetAirGroupLocation(plane.airGroup);
      bool homeSupplied = home >= 1 && home < MAX_LOCATIONS && gLocations[home].supply > gLocations[home].suppliesRequired;
      if (gCampaignState.year >= 43 && homeSupplied && gDevices[210].penetration > 70) {
        device = 210;
        count = static_cast<uint8_t>(count / 4);
      } else {
        device = 204;
        count = static_cast<uint8_t>(count / 2);
      }
    } else if (taskForceTarget && side == SIDE_ALLIED && near && kind == DEVICE_TYPE_GP_BOMB && device == 204 &&
               roll(100) < 25 && gDevices[198].penetration > 70 && experience > 69 && lateWar) {
      device = 198;
    } else if (device == 213) {
      if (flight != nullptr && flight->mission == FLIGHT_KIND_ATOMIC) {
        count = 1;
      } else if (plane.aircraftType == 124 && experience > 69 && roll(100) < 25) {
        device = 206;
        count = 1;
      } else {
        device = 203;
        count = 20;
      }
    } else if (!naval && device == 197) {
      device = 208;
      count = near ? 4 : 2;
    } else if (naval && near && flight != nullptr && flight->altitude > 100) {
      // Low-level naval attackers keep their load; far targets are handled below,
      // and this target is near.
    } else if (kind == DEVICE_TYPE_TORPEDO) {
      if (side == SIDE_ALLIED) device = 203;
      else device = near && group.mission != 1 && group.secondaryMission != 1 ? 209 : 208;
      // Tests the device just chosen: 209 is carried singly, 208 and 203 in twos when the distance
      // is under three eighths of the range. A range of 40 gives 30 > distance * 2, so up to 14.
      count = quarterRange * 3 > distance * 2 && device != 209 ? 2 : 1;
      // The altitude belongs to the whole flight, so the first plane to lose its torpedo moves its
      // companions too.
      if (flight != nullptr && flight->altitude == TORPEDO_HEIGHT) flight->altitude = static_cast<uint16_t>(group.altitude);
    } else if (!near && kind == DEVICE_TYPE_GP_BOMB) {
      if (groupKind == KIND_DIVE_BOMBER) {
        if (plane.aircraftType > 76) {
          device = 203;
          count = 1;
        } else if (device == 200) {
          device = 0;
          count = 0;
        }
      } else if (count >= 2) {
        count = static_cast<uint8_t>(count / 2);
      } else if (IsOneOf(device, {200, 202, 203, 204, 205, 208})) {
        --device;
      } else {
        count = static_cast<uint8_t>(count / 2);
      }
    }
  }
}

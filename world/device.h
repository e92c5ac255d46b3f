/*
 * Fixes the 232-byte layout of a device record and declares the table of them that is indexed by
 * device id. The assertions after the struct pin its size and field offsets, so moving or resizing
 * a field stops the build instead of shifting the data.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_DEVICES = 1000;

// One weapon or piece of equipment of gDevices.
struct Device {
  // A name that fills all 20 bytes has no terminator, so print it with a bounded format such as
  // %.20s.
  char name[20];
  uint8_t reserved20[6];
  int16_t type;                              // device type 0-29
  int16_t loadCost;                          // above 900: not for sale
  int16_t range;
  int16_t effect;
  int16_t penetration;
  int16_t accuracy;
  int16_t extraA;
  int16_t extraB;
  uint8_t reserved42[4];
  int16_t dudRate;
  int16_t ceiling;
  int16_t armor;
  int16_t antiArmor;
  int16_t antiSoft;
  int16_t upgrade;
  int16_t productionRate;
  int16_t availableYear;
  int16_t availableMonth;
  int32_t pool;
  // Pads the record from offset 68 to 232; a new field has to be carved out of these bytes to keep
  // the size.
  uint8_t reserved68[164];
};
static_assert(sizeof(Device) == 232);
// Trivial copying lets records be moved as raw bytes, and standard layout is what makes the
// offsetof checks below valid.
static_assert(std::is_trivially_copyable_v<Device> && std::is_standard_layout_v<Device>);
static_assert(offsetof(Device, name) == 0);
static_assert(offsetof(Device, type) == 26);
static_assert(offsetof(Device, loadCost) == 28);
static_assert(offsetof(Device, range) == 30);
static_assert(offsetof(Device, effect) == 32);
static_assert(offsetof(Device, penetration) == 34);
static_assert(offsetof(Device, accuracy) == 36);
static_assert(offsetof(Device, extraA) == 38);
static_assert(offsetof(Device, extraB) == 40);
static_assert(offsetof(Device, dudRate) == 46);
static_assert(offsetof(Device, ceiling) == 48);
static_assert(offsetof(Device, armor) == 50);
static_assert(offsetof(Device, antiArmor) == 52);
static_assert(offsetof(Device, antiSoft) == 54);
static_assert(offsetof(Device, upgrade) == 56);
static_assert(offsetof(Device, productionRate) == 58);
static_assert(offsetof(Device, availableYear) == 60);
static_assert(offsetof(Device, availableMonth) == 62);
static_assert(offsetof(Device, pool) == 64);

extern Device gDevices[MAX_DEVICES];

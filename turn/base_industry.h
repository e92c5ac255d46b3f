#pragma once

#include <cstdint>

// Industry devices of a base's element slots, and the national pools named after them.
constexpr int16_t DEVICE_OIL_CENTRE = 518;
constexpr int16_t DEVICE_RESOURCE_CENTRE = 519;
constexpr int16_t DEVICE_MANPOWER = 520;
constexpr int16_t DEVICE_HEAVY_INDUSTRY = 521;
constexpr int16_t DEVICE_NAVAL_SHIPYARD = 522;
constexpr int16_t DEVICE_MERCHANT_SHIPYARD = 523;
constexpr int16_t DEVICE_REPAIR_YARD = 524;
constexpr int16_t DEVICE_ARMAMENT = 525;
constexpr int16_t DEVICE_VEHICLES = 526;
constexpr int16_t FIRST_ENGINE_DEVICE = 237;
constexpr int16_t LAST_ENGINE_DEVICE = 246;
// A slot device above this is an aircraft factory of type device - 1000.
constexpr int16_t AIRCRAFT_FACTORY_BASE = 1000;

// The daily production: schedules into the national pools, the difficulty bonus of
// the computer's Japanese side, then every base's industry.
void ProduceNationalPools();
void ProduceAircraftPools();
void ProduceDevicePools();
void TrimAircraftPools();
void RunBaseIndustry(int16_t base);

// Whether a device or aircraft type is in service by the campaign date.
bool IsDeviceAvailable(int16_t device);
bool IsAircraftTypeAvailable(int16_t aircraftType);

// Changing a slot's product (industry screen).
bool CanChangeProduction(int16_t base, int32_t slot, int16_t item);
void SetProductionItem(int16_t base, int32_t slot, int16_t item);
// Expanding a slot (industry screen, computer opponent).
bool CanRunProductionSlot(int16_t base, int32_t slot);
void RunProductionSlot(int16_t base, int32_t slot);

// Adds count units of a device to the side's pool, paid from the industry pools.
void BuyDeviceUnits(int16_t device, int32_t count, int16_t side);

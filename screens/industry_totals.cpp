/*
 * Adds up factories, aircraft assembly and stocks by walking the location table afresh on each
 * call; nothing is kept between calls. The industry tally makes two passes over a base's slots:
 * one sorts factories by item code for the viewed side, the other picks out aircraft lines by the
 * player's types. Assembly lines in turn yield the engines they need. The stock tally is a
 * separate walk that also takes in locations other than bases.
 */
#include "screens/industry_totals.h"

#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/location.h"
#include "world/record_ids.h"

namespace {

constexpr int32_t LAST_JAPANESE_AIRCRAFT_TYPE = 75;
constexpr int32_t FIRST_ALLIED_ASSEMBLY_TYPE = 77;
constexpr int32_t ENGINE_SLOT = 9;
// Stocks of supply are kept by every location below the task forces.
constexpr int16_t LAST_SUPPLY_LOCATION = 6999;

bool IsOnMap(const Location& row) { return row.x > 0 && row.y > 0; }

// Only real devices are looked up: slot items above the device table are aircraft types.
bool IsVehicleItem(int16_t item) {
  // The id test must come first, as it guards the index into gDevices.
  return item == DEVICE_VEHICLES || (IsDeviceId(item) && gDevices[item].type == DEVICE_TYPE_AFV);
}

void AddFactories(IndustryTotals& totals, int16_t item, int32_t working, int16_t playerSide) {
  switch (item) {
    case DEVICE_MANPOWER: totals.manpower += working; break;
    case DEVICE_HEAVY_INDUSTRY: totals.heavyIndustry += working; break;
    case DEVICE_RESOURCE_CENTRE: totals.resources += working; break;
    case DEVICE_OIL_CENTRE: totals.oil += working; break;
    case DEVICE_NAVAL_SHIPYARD: totals.navalShipyard += working; break;
    case DEVICE_MERCHANT_SHIPYARD: totals.merchantShipyard += working; break;
    case DEVICE_REPAIR_YARD: totals.shipyardRepair += working; break;
    case DEVICE_ARMAMENT: totals.armament += working; break;
    default: break;
  }
  // Vehicles and engines are recognised by device type or code range, not by a single code, so
  // they are tested apart from the switch.
  if (IsVehicleItem(item)) totals.vehicles += working;
  if (playerSide == 0 && item >= FIRST_ENGINE_DEVICE && item <= LAST_ENGINE_DEVICE) totals.aircraftEngines += working;
}

// The type indexes typeAssembly unchecked; the caller has passed it through IsSideAircraftType.
void AddAircraftAssembly(IndustryTotals& totals, int32_t type, int32_t working, int16_t playerSide) {
  totals.typeAssembly[type] += working;
  // Research lines count in typeAssembly but leave here, so they add no engine need.
  if (IsAircraftTypeInResearch(type)) {
    totals.aircraftResearch += working;
    return;
  }
  totals.aircraftProduction += working;
  if (playerSide != 0) return;
  const AircraftType& row = gAircraftTypes[type];
  const int32_t engine = row.slotDevices[ENGINE_SLOT];
  // Four working lines of a type with 2 engines add 8 to that engine's need.
  if (engine >= FIRST_ENGINE_DEVICE && engine <= LAST_ENGINE_DEVICE)
    totals.engineNeed[engine - FIRST_ENGINE_DEVICE] += row.slotCounts[ENGINE_SLOT] * working;
}

}  // namespace

bool HoldsIndustry(int16_t base, int16_t side) {
  if (!IsBaseId(base)) return false;
  const Location& row = gLocations[base];
  // Disabled factories count too, so a base whose first slot is wholly damaged still holds
  // industry.
  return row.side == side && row.devices[0] != 0 && row.deviceCounts[0] + row.disabledCounts[0] > 0;
}

bool IsIndustryBase(int16_t base, int16_t side) { return HoldsIndustry(base, side) && IsOnMap(gLocations[base]); }

// Type 76 belongs to neither range and is not counted for any side.
bool IsSideAircraftType(int32_t type, int16_t side) {
  if (side == 0) return type >= 1 && type <= LAST_JAPANESE_AIRCRAFT_TYPE;
  return type >= FIRST_ALLIED_ASSEMBLY_TYPE && type < MAX_AIRCRAFT_TYPES;
}

bool IsAircraftTypeInResearch(int32_t aircraftType) {
  return IsAircraftTypeId(aircraftType) && !IsAircraftTypeAvailable(static_cast<int16_t>(aircraftType));
}

IndustryTotals TallyIndustryTotals(int16_t viewSide, int16_t playerSide, int16_t shownBase) {
  IndustryTotals totals{};
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (IsIndustryBase(base, viewSide)) {
      for (int32_t k = 0; k < TOE_SLOTS; ++k) {
        const int16_t item = row.devices[k];
        const int32_t working = row.deviceCounts[k];
        // A slot with only disabled factories goes on: it adds 0 working but its disabled engines
        // are still summed.
        if (item == 0 || working + row.disabledCounts[k] == 0) continue;
        AddFactories(totals, item, working, playerSide);
        if (playerSide == 0 && item >= FIRST_ENGINE_DEVICE && item <= LAST_ENGINE_DEVICE) {
          totals.engineWorking[item - FIRST_ENGINE_DEVICE] += working;
          totals.engineDisabled[item - FIRST_ENGINE_DEVICE] += row.disabledCounts[k];
        }
        if (item == DEVICE_REPAIR_YARD && base == shownBase) totals.shownBaseRepairs = true;
      }
    }
    // Assembly has its own test because a base with an empty first slot may still hold aircraft
    // lines in later ones.
    if (!IsOnMap(row)) continue;
    for (int32_t k = 0; k < TOE_SLOTS; ++k) {
      // Items up to AIRCRAFT_FACTORY_BASE give a type of 0 or less, which IsSideAircraftType
      // rejects for either side.
      const int32_t type = row.devices[k] - AIRCRAFT_FACTORY_BASE;
      if (row.deviceCounts[k] > 0 && IsSideAircraftType(type, playerSide))
        AddAircraftAssembly(totals, type, row.deviceCounts[k], playerSide);
    }
  }
  return totals;
}

SideStocks TallySideStocks(int16_t side) {
  SideStocks stocks{};
  for (int16_t id = 1; id <= LAST_SUPPLY_LOCATION; ++id) {
    const Location& row = gLocations[id];
    // An arrival turn of 1 or more means the location is still to come.
    if (!IsOnMap(row) || row.side != side || row.arrivalTurn >= 1) continue;
    stocks.supply += row.supply;
    if (!IsBaseId(id)) continue;
    stocks.fuel += row.fuel;
    stocks.resources += row.resource;
    stocks.oil += row.oil;
  }
  return stocks;
}
